#pragma once

#include <QStringList>

namespace db {
class Dialect;
}

namespace materia_prima {

// The statements of the report's datasets, written once and rendered for a dialect. The
// slaughter figures carry the purchase lines of AbateAnaliticoSql inline.
//
// Filters follow two conventions: "zero means all" compares a column with the parameter, or
// with itself when the parameter is 0 (so a row whose column is empty never passes), and
// "E means all states" compares the state with the upper-cased parameter, or with its own
// upper-case form when that is "E".
class DatasetSql
{
public:
    // P_EMPRESA, P_PERIODO, P_USUARIO: the page header, one row.
    static QStringList relatorio(const db::Dialect& d);
    // Slaughter by sex and species.
    static QStringList abate(const db::Dialect& d);
    // Raw-material purchases by product.
    static QStringList compras(const db::Dialect& d);
    // Slaughter and purchase values by payment term, the longest term first.
    static QStringList valorPorPrazo(const db::Dialect& d);
    // One dummy row that fixes the columns of the in-memory summary by payment term.
    static QStringList resumoPorPrazoPagamento(const db::Dialect& d);
    // Every slaughter line and raw-material reception, with totals by sex and overall.
    static QStringList analitico(const db::Dialect& d);
    // The payment-term ranges, by VALOR_INICIAL.
    static QStringList prazoPagamento(const db::Dialect& d);
    // Block that stores the five default ranges and commits.
    static QStringList prazosPadrao(const db::Dialect& d);
};

} // namespace materia_prima
