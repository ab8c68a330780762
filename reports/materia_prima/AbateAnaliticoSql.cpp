#include "reports/materia_prima/AbateAnaliticoSql.h"

#include "platform/db/Dialect.h"
#include "reports/materia_prima/SqlLines.h"

namespace materia_prima {

namespace {

QString money(const db::Dialect& d, const QString& e)
{
    return d.roundDecimal(e, 2);
}

// Funrural rate f of the line's settlement; only orders without the exemption pay it.
QString funrural(const db::Dialect& d)
{
    return QStringLiteral("CASE WHEN OC.FUNRURAL_LIVRE = 0 THEN %1 ELSE 0 END")
        .arg(d.divide(QStringLiteral("A.ALIQUOTA_FUNRURAL"), QStringLiteral("100")));
}

// Gross value g of the line: arrobas of 15 kg times the price per arroba.
QString bruto(const db::Dialect& d)
{
    return QStringLiteral("%1 * LAP.VALOR_UNITARIO")
        .arg(d.divide(QStringLiteral("LAP.PESO_LIQUIDO"), QStringLiteral("15")));
}

// Commission rate per head or per kilogram, by the order's weighing and the sex.
QString taxaComissao()
{
    return QStringLiteral("CASE WHEN OC.PESO_MORTO = 0"
                          " THEN CASE WHEN EG.SEXO = 'F' THEN TC.VALOR_CABECA_FEMEA_VIVO ELSE "
                          "TC.VALOR_CABECA_MACHO_VIVO END"
                          " ELSE CASE WHEN EG.SEXO = 'F' THEN TC.VALOR_CABECA_FEMEA_MORTO ELSE "
                          "TC.VALOR_CABECA_MACHO_MORTO END"
                          " END");
}

QString percentualPago(const db::Dialect& d)
{
    return QStringLiteral("%1 * LAP.QUANTIDADE")
        .arg(d.divide(QStringLiteral("LAP.VALOR_UNITARIO * TC.PERCENTUAL_PRECO_PAGO"),
                      QStringLiteral("100")));
}

QString kmNegociado(const db::Dialect& d)
{
    return d.firstRowOnly(
        QStringLiteral("SELECT COALESCE(RG.KM_NEGOCIADO, 0) + COALESCE(RG.KM_NEGOCIADO_TERRA, 0)"
                       " FROM ORVEX_PEC.RECEBIMENTO_GADO RG"
                       " WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO"
                       " AND RG.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL"));
}

QString daEmpresa()
{
    return QStringLiteral("OC.CODIGO_EMPRESA = CASE WHEN :CODIGO_EMPRESA = 0 THEN "
                          "OC.CODIGO_EMPRESA ELSE :CODIGO_EMPRESA END");
}

QString doPeriodo()
{
    return QStringLiteral("LA.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL");
}

// The lots of the period drive the join; every other table is reached from them. These are
// the first joins, from the lot to the order of its settlement.
QString lotes()
{
    return QStringLiteral("  FROM ORVEX_PEC.LOTE_ABATE LA");
}

QStringList acertosDosLotes(const db::Dialect& d)
{
    const QString junta = d.joinInOrder();
    return {
        QStringLiteral("  %1 ORVEX_PEC.ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE")
            .arg(junta),
        QStringLiteral("  %1 ORVEX_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO AND A.CANCELADO = 0")
            .arg(junta),
        QStringLiteral("  %1 ORVEX_PEC.ORDEM_COMPRA_GADO OC ON "
                       "OC.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO")
            .arg(junta),
    };
}

// What a line takes from its order and farm as a whole: the longest payment term, the
// distance of the farm's receipt, the freight and heads of the whole order and the
// commission booked for it. The keys are those of the settlements of the period's lots.
// Each sub-select keeps the lines and indentation it has in place in the select list.
db::KeyedSubSelects daOrdem(const db::Dialect& d)
{
    db::KeyedSubSelects set;
    set.alias = QStringLiteral("ORDEM_PROPRIEDADE");
    set.key = QStringList{QStringLiteral("OC.ID_ORDEM_COMPRA_GADO"),
                          QStringLiteral("A.ID_PROPRIEDADE_RURAL")};
    set.keyRows = QStringList{lotes()} + acertosDosLotes(d) +
                  QStringList{QStringLiteral(" WHERE %1").arg(doPeriodo()),
                              QStringLiteral("   AND %1").arg(daEmpresa())};
    set.subSelects = {
        {QStringLiteral("PRAZO"),
         {QStringLiteral("(SELECT MAX(COALESCE(FP.DIAS, 0))"),
          QStringLiteral("          FROM ORVEX_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA FPO"),
          QStringLiteral("          LEFT JOIN ORVEX_MAT.FORMA_PAGAMENTO FP"),
          QStringLiteral("            ON FP.CODIGO_FORMA_PAGAMENTO = FPO.CODIGO_FORMA_PAGAMENTO"),
          QStringLiteral("         WHERE FPO.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO)")}},
        {QStringLiteral("KM_NEGOCIADO"), {QStringLiteral("(%1)").arg(kmNegociado(d))}},
        {QStringLiteral("FRETE_ORDEM"),
         {QStringLiteral("(SELECT SUM(RG.VALOR_FRETE) FROM ORVEX_PEC.RECEBIMENTO_GADO RG"),
          QStringLiteral("         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO)")}},
        {QStringLiteral("CABECAS_ORDEM"),
         {QStringLiteral("(SELECT SUM(LAPO.QUANTIDADE)"),
          QStringLiteral("          FROM ORVEX_PEC.LOTE_ABATE LAO"),
          QStringLiteral("          JOIN ORVEX_PEC.LOTE_ABATE_PRECO LAPO ON LAPO.ID_LOTE_ABATE = "
                         "LAO.ID_LOTE_ABATE"),
          QStringLiteral("         WHERE LAO.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO)")}},
        {QStringLiteral("COMISSAO_ORDEM"),
         {QStringLiteral("(SELECT SUM(CCE.VALOR)"),
          QStringLiteral(
              "                                      FROM ORVEX_VEN.CONTA_CORRENTE_ENTIDADE CCE"),
          QStringLiteral("                                      JOIN ORVEX_PEC.ACERTO AC ON "
                         "AC.ID_ACERTO = CCE.ID_ACERTO"),
          QStringLiteral("                                     WHERE AC.ID_ORDEM_COMPRA_GADO = "
                         "OC.ID_ORDEM_COMPRA_GADO)")}},
    };
    return set;
}

// One order-level sub-select in its place in the select list.
QStringList daOrdemComo(const db::Dialect& d, const db::KeyedSubSelects& ordem,
                        const QString& before, const QString& nome, const QString& after)
{
    return framed(before, d.keyedSubSelect(ordem, nome), after);
}

// The amount the commission is taken on: the order's booked commission, the rate per
// kilogram or per head, or the paid share of the price net of Funrural.
QStringList baseComissao(const db::Dialect& d, const db::KeyedSubSelects& ordem)
{
    QStringList out{QStringLiteral("       CASE TC.METODO_CALCULO")};
    out += daOrdemComo(d, ordem, QStringLiteral("            WHEN 'P' THEN COALESCE("),
                       QStringLiteral("COMISSAO_ORDEM"), QStringLiteral(", 0)"));
    out += QStringList{
        QStringLiteral("            WHEN 'K' THEN (%1) * LAP.PESO_LIQUIDO").arg(taxaComissao()),
        QStringLiteral("            WHEN 'V' THEN (%1) * LAP.QUANTIDADE").arg(taxaComissao()),
        QStringLiteral("            ELSE COALESCE(%1, 0)")
            .arg(money(d, QStringLiteral("%1 - %1 * (%2)").arg(percentualPago(d), funrural(d)))),
        QStringLiteral("       END AS BASE_COMISSAO,"),
    };
    return out;
}

// Gross and net value of the line (net of Funrural for dead-weight orders) and the ICMS rate
// of the settlement's first invoice.
QStringList valoresDaLinha(const db::Dialect& d)
{
    return {
        QStringLiteral(
            "       CASE WHEN LAP.PESO_LIQUIDO = 0 THEN 0 ELSE %1 END AS VALOR_COMPRA_BRUTO,")
            .arg(money(d, bruto(d))),
        QStringLiteral("       CASE WHEN LAP.PESO_LIQUIDO = 0 THEN 0"),
        QStringLiteral("            WHEN OC.PESO_MORTO = 1 THEN %1")
            .arg(money(d, QStringLiteral("%1 - %1 * (%2)").arg(bruto(d), funrural(d)))),
        QStringLiteral("            ELSE %1").arg(money(d, bruto(d))),
        QStringLiteral("       END AS VALOR_LIQUIDO,"),
        QStringLiteral("       ANF.ALIQUOTA_ICMS"),
    };
}

// What each line gives on its own and the order-level amounts that do not depend on the
// filters.
QStringList colunasDaLinha(const db::Dialect& d, const db::KeyedSubSelects& ordem)
{
    const QString coluna = QStringLiteral("       ");
    QStringList out{
        QStringLiteral("SELECT EG.SEXO,"),
        QStringLiteral("       OC.ID_ORDEM_COMPRA_GADO,"),
        QStringLiteral("       EG.ID_ESPECIE_GADO,"),
        QStringLiteral("       LA.DATA AS DATA_ABATE,"),
        QStringLiteral("       F.CODIGO_FORNECEDOR AS CODIGO_PECUARISTA,"),
        QStringLiteral("       F.RAZAO_SOCIAL AS PECUARISTA,"),
        QStringLiteral("       CID.CODIGO AS CODIGO_CIDADE,"),
        QStringLiteral("       CID.DESCRICAO AS CIDADE,"),
        QStringLiteral("       EM.CODIGO_EMPRESA,"),
        QStringLiteral("       EM.RAZAO_SOCIAL,"),
        QStringLiteral("       EST.UF,"),
        QStringLiteral("       CASE WHEN LA.RASTREADO = 0 THEN 'N' ELSE 'S' END AS RASTREADO,"),
    };
    out += daOrdemComo(d, ordem, coluna, QStringLiteral("PRAZO"), QStringLiteral(" AS PRAZO,"));
    out += QStringList{
        QStringLiteral("       0 AS CODIGO_PRODUTO,"),
        QStringLiteral("       CASE WHEN C.SIGLA = 'N' THEN CP.DESCRICAO"),
        QStringLiteral("            ELSE COALESCE(EG.DESCRICAO, '') || ' (' || "
                       "COALESCE(TRIM(C.DESCRICAO), '') || ')'"),
        QStringLiteral("       END AS DESCRICAO_PRODUTO,"),
        QStringLiteral("       LAP.QUANTIDADE,"),
        QStringLiteral("       LAP.PESO_LIQUIDO AS PESO,"),
        QStringLiteral("       LAP.VALOR_UNITARIO,"),
    };
    for (const QString& nome : {QStringLiteral("KM_NEGOCIADO"), QStringLiteral("FRETE_ORDEM"),
                                QStringLiteral("CABECAS_ORDEM")})
        out += daOrdemComo(d, ordem, coluna, nome, QStringLiteral(" AS %1,").arg(nome));
    out += QStringList{
        QStringLiteral("       CASE WHEN OC.PESO_MORTO = 0 THEN 2 ELSE 1 END AS FATOR_FRETE,"),
        QStringLiteral("       SUBSTR(ASSESSOR.NOME, 1, 20) AS ASSESSOR,"),
        QStringLiteral("       TC.METODO_CALCULO,"),
    };
    out += baseComissao(d, ordem);
    out += valoresDaLinha(d);
    return out;
}

// The tables of a line, from its lot to the company: the first invoice of the settlement
// (which names the supplier), the weighing class and species, the farm's place and the
// commission agent.
QStringList tabelasDaLinha(const db::Dialect& d)
{
    const QString junta = d.joinInOrder();
    const QString precos =
        QStringLiteral(
            "  %1 ORVEX_PEC.LOTE_ABATE_PRECO LAP ON LAP.ID_LOTE_ABATE = LA.ID_LOTE_ABATE")
            .arg(junta);
    const QStringList doPreco{
        QStringLiteral("  %1 ORVEX_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = "
                       "LAP.ID_CLASSIFICACAO_PESAGEM")
            .arg(junta),
        QStringLiteral("  LEFT JOIN ORVEX_PEC.TIPIFICACAO_GADO C ON C.ID_TIPIFICACAO_GADO = "
                       "LAP.ID_TIPIFICACAO_GADO"),
        QStringLiteral("  %1 ORVEX_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO")
            .arg(junta),
    };
    QStringList doAcerto{
        QStringLiteral("  %1 ORVEX_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = A.ID_ACERTO")
            .arg(junta),
        QStringLiteral(
            "   AND ANF.ID_ACERTO_NOTA_FISCAL = (SELECT MIN(ANFP.ID_ACERTO_NOTA_FISCAL)"),
        QStringLiteral(
            "                                      FROM ORVEX_PEC.ACERTO_NOTA_FISCAL ANFP"),
        QStringLiteral("                                     WHERE ANFP.ID_ACERTO = A.ID_ACERTO)"),
    };
    const QStringList doLugar{
        QStringLiteral(
            "  %1 ORVEX_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL")
            .arg(junta),
        QStringLiteral("  %1 ORVEX_FIN.CEP CEP ON CEP.CEP = P.CEP").arg(junta),
        QStringLiteral("  %1 ORVEX_FIN.CIDADE CID ON CID.CODIGO = CEP.CODIGO_CIDADE").arg(junta),
        QStringLiteral("  %1 ORVEX_MAT.ESTADO EST ON EST.UF = CID.UF").arg(junta),
        QStringLiteral("  %1 ORVEX_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = "
                       "ANF.SEQUENCIAL_NOTA_ENTRADA")
            .arg(junta),
        QStringLiteral("   AND (NE.TIPO IS NULL OR NE.TIPO = '')"),
        QStringLiteral("  %1 ORVEX_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR")
            .arg(junta),
        QStringLiteral("  LEFT JOIN ORVEX_PEC.ASSESSOR_PECUARIO AP ON AP.ID_ENTIDADE = "
                       "OC.ID_ENTIDADE_ACESSOR"),
        QStringLiteral(
            "  LEFT JOIN ORVEX_VEN.ENTIDADE ASSESSOR ON ASSESSOR.ID_ENTIDADE = AP.ID_ENTIDADE"),
        QStringLiteral(
            "  LEFT JOIN ORVEX_PEC.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = AP.ID_TIPO_COMISSAO"),
        QStringLiteral("  %1 ORVEX_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = OC.CODIGO_EMPRESA")
            .arg(junta),
    };
    QStringList out{lotes()};
    if (junta == QLatin1String("JOIN")) {
        // A planner orders the joins itself: they are written line first.
        out += precos;
        out += acertosDosLotes(d);
        out += doAcerto;
        out += doPreco;
        out += doLugar;
        return out;
    }
    // An engine that joins in the written order: what the lot leads to first, once per lot,
    // then its priced lines and what each of them leads to.
    out += acertosDosLotes(d);
    out += doAcerto;
    out += doLugar;
    out += precos;
    out += doPreco;
    return out;
}

// Level 1: the joined lines, filtered by company and period.
QStringList linhas(const db::Dialect& d)
{
    const db::KeyedSubSelects ordem = daOrdem(d);
    QStringList out = colunasDaLinha(d, ordem);
    out += tabelasDaLinha(d);
    out += d.keyedSubSelectsJoin(ordem);
    out += QStringList{
        QStringLiteral(" WHERE LAP.TIPO_PESO = CASE WHEN OC.PESO_MORTO = 1 THEN 'M' ELSE 'V' END"),
        QStringLiteral("   AND %1").arg(daEmpresa()),
        QStringLiteral("   AND %1").arg(doPeriodo()),
    };
    return out;
}

// A select's columns over the rows of `inner`, named `alias`.
QStringList sobre(QStringList colunas, const QStringList& inner, const QString& alias)
{
    colunas += QStringLiteral("  FROM (");
    colunas += indented(inner, QStringLiteral("       "));
    colunas += QStringLiteral("       ) ") + alias;
    return colunas;
}

// Level 2: the order total N of the net values of the lines that passed the filters, and
// the freight per head of the whole order (0 when the order has no heads).
QString freteDaLinha(const db::Dialect& d)
{
    return QStringLiteral("       %1 AS VALOR_FRETE")
        .arg(money(d, QStringLiteral("COALESCE(CASE WHEN COALESCE(L1.CABECAS_ORDEM, 0) = 0 "
                                     "THEN 0 ELSE %1 * L1.QUANTIDADE * L1.FATOR_FRETE END, 0)")
                          .arg(d.divide(QStringLiteral("L1.FRETE_ORDEM"),
                                        QStringLiteral("L1.CABECAS_ORDEM")))));
}

QStringList totaisDaOrdem(const db::Dialect& d)
{
    if (!d.windowSortsWholeRows())
        return sobre(
            {
                QStringLiteral("SELECT L1.*,"),
                QStringLiteral("       SUM(L1.VALOR_LIQUIDO) OVER (PARTITION BY "
                               "L1.ID_ORDEM_COMPRA_GADO) AS LIQUIDO_ORDEM,"),
                freteDaLinha(d),
            },
            linhas(d), QStringLiteral("L1"));
    // The lines are kept once and each finds its order's total among the orders' sums.
    QStringList out{QStringLiteral("WITH L1 AS MATERIALIZED (")};
    out += indented(linhas(d), QStringLiteral("       "));
    out += QStringList{
        QStringLiteral("       ),"),
        QStringLiteral("     LIQUIDO_ORDENS AS (SELECT L1.ID_ORDEM_COMPRA_GADO,"
                       " SUM(L1.VALOR_LIQUIDO) AS LIQUIDO_ORDEM"),
        QStringLiteral("                          FROM L1 GROUP BY L1.ID_ORDEM_COMPRA_GADO)"),
        QStringLiteral("SELECT L1.*,"),
        QStringLiteral("       LO.LIQUIDO_ORDEM,"),
        freteDaLinha(d),
        QStringLiteral("  FROM L1"),
        QStringLiteral(
            "  %1 LIQUIDO_ORDENS LO ON LO.ID_ORDEM_COMPRA_GADO IS L1.ID_ORDEM_COMPRA_GADO")
            .arg(d.joinInOrder()),
    };
    return out;
}

// Level 3: commission (per-head and per-kilogram methods as they are, every other method
// shared by the line's part r = n / N of the order), ICMS at the first invoice's rate.
QStringList comissaoEIcms(const db::Dialect& d)
{
    const QString parte =
        d.divide(QStringLiteral("L2.VALOR_LIQUIDO"),
                 QStringLiteral("CASE WHEN L2.LIQUIDO_ORDEM = 0 THEN 1 ELSE L2.LIQUIDO_ORDEM END"));
    const QString icms =
        money(d, d.divide(QStringLiteral("L2.VALOR_COMPRA_BRUTO * COALESCE(L2.ALIQUOTA_ICMS, 0)"),
                          QStringLiteral("100")));
    return {
        QStringLiteral("SELECT L2.*,"),
        // A commission per head or per kilogram is money too: kept to the cent, so
        // that every total of the report adds up to the same cents.
        // An empty rate counts as 0 rather than emptying the line's total, which would
        // drop its value from every sum of the report.
        QStringLiteral("       CASE WHEN L2.METODO_CALCULO IN ('V', 'K') THEN %1")
            .arg(money(d, QStringLiteral("COALESCE(L2.BASE_COMISSAO, 0)"))),
        QStringLiteral("            ELSE %1")
            .arg(money(d, QStringLiteral("L2.BASE_COMISSAO * (%1)").arg(parte))),
        QStringLiteral("       END AS COMISSAO,"),
        QStringLiteral("       %1 AS VALOR_ICMS,").arg(icms),
        QStringLiteral("       L2.VALOR_COMPRA_BRUTO - %1 AS VALOR_COMPRA").arg(icms),
    };
}

// Level 4: the columns of the view, with the cost and its averages.
QStringList colunasDaVisao(const db::Dialect& d)
{
    const auto div = [&d](const QString& a, const QString& b) { return d.divide(a, b); };
    const QString total = QStringLiteral("(L3.VALOR_COMPRA + L3.VALOR_FRETE + L3.COMISSAO)");
    return {
        QStringLiteral("SELECT L3.SEXO,"),
        QStringLiteral("       L3.ID_ORDEM_COMPRA_GADO,"),
        QStringLiteral("       L3.ID_ESPECIE_GADO,"),
        QStringLiteral("       L3.DATA_ABATE,"),
        QStringLiteral("       L3.CODIGO_PECUARISTA,"),
        QStringLiteral("       L3.PECUARISTA,"),
        QStringLiteral("       L3.CODIGO_CIDADE,"),
        QStringLiteral("       L3.CIDADE,"),
        QStringLiteral("       L3.CODIGO_EMPRESA,"),
        QStringLiteral("       L3.RAZAO_SOCIAL,"),
        QStringLiteral("       L3.UF,"),
        QStringLiteral("       L3.RASTREADO,"),
        QStringLiteral("       L3.PRAZO,"),
        QStringLiteral("       L3.CODIGO_PRODUTO,"),
        QStringLiteral("       L3.DESCRICAO_PRODUTO,"),
        QStringLiteral("       L3.QUANTIDADE,"),
        QStringLiteral("       L3.PESO,"),
        QStringLiteral("       CASE WHEN L3.QUANTIDADE = 0 THEN 0 ELSE %1 END AS ARROBA_CABECA,")
            .arg(div(div(QStringLiteral("L3.PESO"), QStringLiteral("L3.QUANTIDADE")),
                     QStringLiteral("15"))),
        QStringLiteral("       L3.VALOR_UNITARIO,"),
        QStringLiteral("       L3.VALOR_COMPRA,"),
        QStringLiteral("       L3.KM_NEGOCIADO,"),
        QStringLiteral("       L3.VALOR_FRETE,"),
        QStringLiteral("       L3.ASSESSOR,"),
        QStringLiteral("       L3.COMISSAO,"),
        QStringLiteral("       %1 AS TOTAL,").arg(total),
        QStringLiteral("       CASE WHEN L3.QUANTIDADE = 0 THEN 0 ELSE %1 END AS VALOR_CABECA,")
            .arg(div(total, QStringLiteral("L3.QUANTIDADE"))),
        QStringLiteral("       CASE WHEN L3.PESO = 0 THEN 0 ELSE %1 END AS VALOR_ARROBA,")
            .arg(div(total, div(QStringLiteral("L3.PESO"), QStringLiteral("15")))),
        QStringLiteral("       CASE WHEN L3.PESO = 0 THEN 0 ELSE %1 END AS VALOR_KG,")
            .arg(div(total, QStringLiteral("L3.PESO"))),
        QStringLiteral("       L3.VALOR_COMPRA_BRUTO,"),
        QStringLiteral("       L3.VALOR_ICMS"),
    };
}

} // namespace

QStringList AbateAnaliticoSql::select(const db::Dialect& d)
{
    const QStringList nivel2 = totaisDaOrdem(d);
    const QStringList nivel3 = sobre(comissaoEIcms(d), nivel2, QStringLiteral("L2"));
    return sobre(colunasDaVisao(d), nivel3, QStringLiteral("L3"));
}

} // namespace materia_prima
