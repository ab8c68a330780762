#pragma once

#include <QString>

namespace materia_prima {

// The filters of an analytic run as the screen shows them, printed in the analytic report's
// page header: company and state as their combos display them, the period as typed, the
// supplier, species and municipality as their look-up labels read, and the product.
struct AnaliticoCaptions
{
    QString empresa;
    QString periodo;
    QString fornecedor;
    QString especie;
    QString municipio;
    QString uf;
    QString produtos;
};

} // namespace materia_prima
