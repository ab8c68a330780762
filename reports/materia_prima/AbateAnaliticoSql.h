#pragma once

#include <QStringList>

namespace db {
class Dialect;
}

namespace materia_prima {

// The slaughter purchase lines, the row set the ERP knows as the view
// ORVEX_PEC.V_RELACAO_ABATE_ANALITICO: one row per priced line of a slaughter lot that
// belongs to a non-cancelled settlement, with its gross value, ICMS, share of the order's
// freight and commission, and the resulting cost.
//
// The report never reads the view: every query that needs the lines carries this select
// inline, so that the company (:CODIGO_EMPRESA, 0 = all) and period (:DATA_INICIAL,
// :DATA_FINAL on the lot's DATA) filters act inside it and the order-level sums are taken
// over the lines that pass them.
class AbateAnaliticoSql
{
public:
    // Columns, in this order: SEXO, ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, DATA_ABATE,
    // CODIGO_PECUARISTA, PECUARISTA, CODIGO_CIDADE, CIDADE, CODIGO_EMPRESA, RAZAO_SOCIAL, UF,
    // RASTREADO, PRAZO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, QUANTIDADE, PESO, ARROBA_CABECA,
    // VALOR_UNITARIO, VALOR_COMPRA, KM_NEGOCIADO, VALOR_FRETE, ASSESSOR, COMISSAO, TOTAL,
    // VALOR_CABECA, VALOR_ARROBA, VALOR_KG, VALOR_COMPRA_BRUTO, VALOR_ICMS.
    static QStringList select(const db::Dialect& dialect);
};

} // namespace materia_prima
