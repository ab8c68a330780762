#pragma once

#include <QCoreApplication>
#include <QString>

namespace materia_prima {

// What the report shows for a filter of the analytic style, as the screen's description
// labels and company list show it; used by the screen and by the run without a screen alike.
// The texts that stand for all rows are in the session's language.
class FiltroDescricao
{
    Q_DECLARE_TR_FUNCTIONS(materia_prima::FiltroDescricao)

public:
    enum class Filtro
    {
        Fornecedor,
        Especie,
        Municipio,
        Produto,
    };

    // "<Todos>" ("<Todas>" for the species) for 0; otherwise the description of the row with
    // that code, empty when no row has it.
    static QString descricao(Filtro filtro, double codigo);
    static QString textoParaZero(Filtro filtro);
    // The state list's row for every state, "<Todos>".
    static QString todasUfs();
    // The company list's row for every company, "< Todas >".
    static QString todasEmpresas();

    // A period as the report heads it: "01/03/2024 a 31/03/2024" from its two dates as shown.
    static QString periodo(const QString& dataInicial, const QString& dataFinal);

    // The product line of the analytic header: the label alone for a code of 0 or less,
    // otherwise the code in its shortest text form, " - " and the label.
    static QString produtos(double codigo, const QString& rotulo);

    // The company as the company list shows it: "(07) - NAME" (the code padded to two
    // characters, a longer one cut to its first two), "< Todas >" for 0; empty when unknown.
    static QString empresa(double codigo);
};

} // namespace materia_prima
