#pragma once

#include <QDate>
#include <QString>

namespace materia_prima {

// What the user chooses on the report screen. Codes are 0 for all; an empty state means
// every state.
struct ReportParams
{
    enum class Estilo
    {
        Sintetico,
        Analitico
    };

    double codigoEmpresa = 0;
    // A null date stands for a date field left empty.
    QDate dataInicial;
    QDate dataFinal;
    Estilo estilo = Estilo::Sintetico;
    // Filters of the analytic style.
    double codigoFornecedor = 0;
    double idEspecieGado = 0;
    double cidade = 0;
    QString uf;
    double codigoProduto = 0;
};

} // namespace materia_prima
