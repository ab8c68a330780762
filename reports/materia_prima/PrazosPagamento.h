#pragma once

namespace db {
class Query;
}

namespace materia_prima {

// Stores the payment-term ranges of the grid as the installation's ranges.
class PrazosPagamento
{
public:
    // Posts the row being edited (its check may refuse), then replaces every stored range with
    // the rows of `prazos` (DESCRICAO, VALOR_INICIAL, VALOR_FINAL; an empty bound is stored as
    // 0) in one unit of work, and reopens `prazos` on what was stored. When any statement
    // fails nothing is stored, the stored ranges stay as they were, `prazos` keeps its rows
    // unsaved, and the failure is passed on.
    static void atualiza(db::Query& prazos);
};

} // namespace materia_prima
