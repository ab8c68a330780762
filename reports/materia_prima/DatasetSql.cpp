/*
 * Renders the SQL of the report's datasets as lists of text lines for the dialect passed in; it
 * runs nothing and keeps no state, and the filters stay in the text as named parameters for the
 * caller to bind. Helper functions build fragments and the public methods nest or concatenate
 * them. The slaughter figures start from AbateAnaliticoSql::select: abateLinhas wraps it for the
 * two synthetic datasets, abate and valorPorPrazo, while abateAnalitico wraps it for the analytic
 * one. The analytic statement is cut into pieces that are valid SQL only when joined in the order
 * analitico uses, because they share the names X, S and G.
 */
#include "reports/materia_prima/DatasetSql.h"

#include "platform/db/Dialect.h"
#include "reports/materia_prima/AbateAnaliticoSql.h"
#include "reports/materia_prima/SqlLines.h"

namespace materia_prima {

namespace {

// "(" + select + ") alias", the select indented under the line that opens it.
QStringList subSelect(const QString& opening, const QStringList& select, const QString& closing)
{
    // With the opening "  FROM " and the closing "V" the result is "  FROM (", the indented lines,
    // then "       ) V". The closing must carry the alias, since the selects around it address the
    // columns through it. Calls can be nested, each level moving the inner text further right.
    QStringList out{opening + QStringLiteral("(")};
    out += indented(select, QStringLiteral("       "));
    out += QStringLiteral("       ) ") + closing;
    return out;
}

// The parameter is written twice under one name, so both places must receive the same bound value.
// For V.CODIGO_EMPRESA, 0 compares the column with itself and 7 compares it with 7. A null
// parameter is not equal to 0, falls to the ELSE branch and lets no row pass.
QString zeroMeansAll(const QString& column, const QString& param)
{
    return QStringLiteral("%1 = CASE WHEN :%2 = 0 THEN %1 ELSE :%2 END").arg(column, param);
}

// The parameter may be typed in either case: 'e' lifts the filter just as 'E' does, and 'sp'
// selects rows stored as 'SP'. The column on the left is compared as it is stored.
QString eMeansAllStates(const QString& column)
{
    return QStringLiteral("%1 = CASE WHEN UPPER(:UF) = 'E' THEN UPPER(%1) ELSE UPPER(:UF) END")
        .arg(column);
}

// The receptions that count as raw-material purchases: the whole last day, whatever the
// time of reception, and only the reception types of a purchase.
QString comprasNoPeriodo(const db::Dialect& d, const QString& alias)
{
    // The alias must be the one the surrounding select gives its reception view, M or RM here. The
    // text has no leading WHERE or AND, so the caller supplies it. The upper bound goes through
    // endOfDay because a reception carries a time; the slaughter filters compare DATA_ABATE with
    // :DATA_FINAL directly.
    return QStringLiteral("%1.DATA_RECEPCAO BETWEEN :DATA_INICIAL AND %2"
                          " AND %1.TIPO_RECEPCAO IN ('R', 'C', 'M')")
        .arg(alias, d.endOfDay(QStringLiteral(":DATA_FINAL")));
}

// Average that is 0 when its divisor is 0, rounded as money.
QString media(const db::Dialect& d, const QString& dividend, const QString& divisor)
{
    // The zero test stands before the division, so a group without heads or weight gives 0 instead
    // of a division error. For example, 1000 over 3 gives 333.33. A null divisor is not equal to 0
    // and takes the ELSE branch. The divisor's text appears twice, so it must be an expression
    // that gives the same value each time.
    return QStringLiteral("CASE WHEN %1 = 0 THEN 0 ELSE %2 END")
        .arg(divisor, d.roundDecimal(d.divide(dividend, divisor), 2));
}

// The purchase lines with species, genus and order, filtered once more by company and
// slaughter date: the slaughter rows of the synthetic report, one per line.
QStringList abateLinhas(const db::Dialect& d)
{
    // The weight of a line goes into exactly one of PESO_MORTO and PESO_VIVO, chosen by the flag
    // of its order: with a weight of 300, flag 1 gives 300 and 0, and another or null flag gives 0
    // and 300. PESO_BRUTO holds the weight in both cases, so averages over it need not know the
    // flag.
    QStringList out{
        QStringLiteral("SELECT V.SEXO,"),
        QStringLiteral("       V.CODIGO_EMPRESA,"),
        QStringLiteral("       V.DATA_ABATE,"),
        QStringLiteral("       V.PRAZO AS PRAZO_MEDIO,"),
        QStringLiteral("       V.QUANTIDADE AS CABECAS,"),
        QStringLiteral("       CASE WHEN OC.PESO_MORTO = 1 THEN V.PESO ELSE 0 END AS PESO_MORTO,"),
        QStringLiteral("       CASE WHEN OC.PESO_MORTO = 1 THEN 0 ELSE V.PESO END AS PESO_VIVO,"),
        QStringLiteral("       V.PESO AS PESO_BRUTO,"),
        QStringLiteral("       V.TOTAL AS VALOR_TOTAL,"),
        QStringLiteral("       V.VALOR_COMPRA_BRUTO,"),
        QStringLiteral("       V.COMISSAO,"),
        QStringLiteral("       V.VALOR_FRETE,"),
        QStringLiteral("       EG.ID_ESPECIE_GADO AS ID_GRUPO_ESPECIE,"),
        QStringLiteral("       EG.DESCRICAO AS DESCRICAO_GRUPO_ESPECIE,"),
        QStringLiteral("       GE.ID_GENERO,"),
        QStringLiteral("       GE.DESCRICAO AS DESCRICAO_GENERO"),
    };
    // The lines drive the join, read once as they come: a planner free to start from a lookup
    // table would have to store them all first.
    const QString junta = d.joinInOrder();
    out += subSelect(QStringLiteral("  FROM "), AbateAnaliticoSql::select(d), QStringLiteral("V"));
    // ESPECIE_GADO has to come before GENERO, because the genus is found through EG.ID_GENERO. The
    // order is joined only for its PESO_MORTO flag. The WHERE clause works on the columns of V,
    // under the same parameter names as the other datasets.
    out += QStringList{
        QStringLiteral("  %1 ORVEX_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = V.ID_ESPECIE_GADO")
            .arg(junta),
        QStringLiteral("  %1 ORVEX_PEC.GENERO GE ON GE.ID_GENERO = EG.ID_GENERO").arg(junta),
        QStringLiteral("  %1 ORVEX_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = "
                       "V.ID_ORDEM_COMPRA_GADO")
            .arg(junta),
        QStringLiteral(" WHERE ") +
            zeroMeansAll(QStringLiteral("V.CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA")),
        QStringLiteral("   AND V.DATA_ABATE BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
    };
    return out;
}

// The slaughter rows of the analytic report: the purchase lines that pass every filter.
QStringList abateAnalitico(const db::Dialect& d, const QString& usuario)
{
    // These columns pair by position with those of materiaPrimaAnalitica in a UNION ALL, and the
    // union takes its column names from here. A column added, removed or moved in one list needs
    // the same change in the other. Values that only a reception has are filled with 0, and
    // CODIGO_PRODUTO is the text '0' because the receptions deliver the product code as text.
    QStringList abate{
        QStringLiteral("SELECT V.SEXO,"),
        QStringLiteral("       V.CODIGO_EMPRESA,"),
        QStringLiteral("       V.DATA_ABATE AS DATA,"),
        QStringLiteral("       V.CODIGO_PECUARISTA AS CODIGO_FORNECEDOR,"),
        QStringLiteral("       V.ID_ORDEM_COMPRA_GADO AS NOTA,"),
        QStringLiteral("       V.PECUARISTA AS NOME_FORNECEDOR,"),
        QStringLiteral("       V.CIDADE AS CIDADE_FORNECEDOR,"),
        QStringLiteral("       V.UF AS UF_FORNECEDOR,"),
        QStringLiteral("       V.RASTREADO,"),
        QStringLiteral("       0 AS SEQUENCIAL_PRODUTO,"),
        QStringLiteral("       V.DESCRICAO_PRODUTO,"),
        QStringLiteral("       0 AS NUMERO_NOTA_ENTRADA,"),
        QStringLiteral("       V.QUANTIDADE AS QTDE_NOTA,"),
        QStringLiteral("       V.PESO AS PESO_NOTA,"),
        QStringLiteral("       0 AS QTDE_RECEPCAO,"),
        QStringLiteral("       0 AS PESO_RECEPCAO,"),
        QStringLiteral("       V.VALOR_ICMS,"),
        QStringLiteral("       V.VALOR_FRETE,"),
        QStringLiteral("       V.TOTAL,"),
        QStringLiteral("       V.VALOR_UNITARIO,"),
        QStringLiteral("       V.PRAZO AS PRAZO_MEDIO,"),
        QStringLiteral("       'A' AS TIPO,"),
        QStringLiteral("       V.ARROBA_CABECA,"),
        QStringLiteral("       V.VALOR_COMPRA,"),
        QStringLiteral("       V.KM_NEGOCIADO,"),
        QStringLiteral("       V.ASSESSOR,"),
        QStringLiteral("       V.COMISSAO,"),
        QStringLiteral("       V.VALOR_CABECA,"),
        QStringLiteral("       V.VALOR_ARROBA,"),
        QStringLiteral("       V.VALOR_KG,"),
        QStringLiteral("       V.VALOR_COMPRA_BRUTO,"),
        QStringLiteral("       %1 AS P_USUARIO,").arg(usuario),
        QStringLiteral("       '0' AS CODIGO_PRODUTO"),
    };
    abate +=
        subSelect(QStringLiteral("  FROM "), AbateAnaliticoSql::select(d), QStringLiteral("V"));
    // The city, species, supplier and state filters are applied here, outside the inner select.
    // None of these conditions reads :CODIGO_PRODUTO, which is tested on the receptions, and the
    // receptions in turn have no test on the species.
    abate += QStringList{
        QStringLiteral(" WHERE ") + zeroMeansAll(QStringLiteral("V.CODIGO_PECUARISTA"),
                                                 QStringLiteral("CODIGO_FORNECEDOR")),
        QStringLiteral("   AND ") +
            zeroMeansAll(QStringLiteral("V.CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA")),
        QStringLiteral("   AND ") +
            zeroMeansAll(QStringLiteral("V.CODIGO_CIDADE"), QStringLiteral("CIDADE")),
        QStringLiteral("   AND ") +
            zeroMeansAll(QStringLiteral("V.ID_ESPECIE_GADO"), QStringLiteral("ID_ESPECIE_GADO")),
        QStringLiteral("   AND ") + eMeansAllStates(QStringLiteral("V.UF")),
        QStringLiteral("   AND V.DATA_ABATE BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
    };
    return abate;
}

// The raw-material receptions of the analytic report, in the columns of the slaughter rows.
QStringList materiaPrimaAnalitica(const db::Dialect& d, const QString& usuario)
{
    // The parentheses keep the sum together as one operand when it becomes the dividend of the
    // three unit costs below.
    const QString custoMateriaPrima = QStringLiteral("(M.VALOR_TOTAL + M.FRETE)");
    // Follows the column order of abateAnalitico; the empty sex in the first column is what later
    // gathers all receptions into one group. The unit costs include freight and guard against a
    // zero divisor: a total of 2900 with freight 100, 10 heads and weight 300 gives 300 per head,
    // 3000 / (300 / 15) = 150 per arroba and 10 per kilogram. The joins to CEP, CIDADE and ESTADO
    // also act as filters, since a supplier without a match in each of them loses its receptions;
    // the city filter uses the code found that way.
    return {
        QStringLiteral("SELECT NULL,"),
        QStringLiteral("       M.CODIGO_EMPRESA,"),
        QStringLiteral("       M.DATA_RECEPCAO,"),
        QStringLiteral("       F.CODIGO_FORNECEDOR,"),
        QStringLiteral("       M.SEQUENCIAL_NOTA_ENTRADA,"),
        QStringLiteral("       F.RAZAO_SOCIAL,"),
        QStringLiteral("       F.CIDADE,"),
        QStringLiteral("       F.UF,"),
        QStringLiteral("       NULL,"),
        QStringLiteral("       M.SEQUENCIAL_PRODUTO,"),
        QStringLiteral("       M.DESCRICAO_PRODUTO,"),
        QStringLiteral("       M.NUMERO_NOTA_ENTRADA,"),
        QStringLiteral("       M.QTDE_NOTA,"),
        QStringLiteral("       M.PESO_NOTA,"),
        QStringLiteral("       M.QTDE_RECEPCAO,"),
        QStringLiteral("       M.PESO_RECEPCAO,"),
        QStringLiteral("       M.VALOR_ICMS,"),
        QStringLiteral("       M.FRETE,"),
        QStringLiteral("       M.VALOR_TOTAL,"),
        QStringLiteral("       M.VALOR_UNITARIO,"),
        QStringLiteral("       M.PRAZO_MEDIO,"),
        QStringLiteral("       'C',"),
        QStringLiteral("       0,"),
        QStringLiteral("       0,"),
        QStringLiteral("       0,"),
        QStringLiteral("       NULL,"),
        QStringLiteral("       0,"),
        QStringLiteral("       CASE WHEN M.QTDE_NOTA = 0 THEN 0 ELSE %1 END,")
            .arg(d.divide(custoMateriaPrima, QStringLiteral("M.QTDE_NOTA"))),
        QStringLiteral("       CASE WHEN M.PESO_NOTA = 0 THEN 0 ELSE %1 END,")
            .arg(d.divide(custoMateriaPrima,
                          d.divide(QStringLiteral("M.PESO_NOTA"), QStringLiteral("15")))),
        QStringLiteral("       CASE WHEN M.PESO_NOTA = 0 THEN 0 ELSE %1 END,")
            .arg(d.divide(custoMateriaPrima, QStringLiteral("M.PESO_NOTA"))),
        QStringLiteral("       %1,")
            .arg(d.roundDecimal(QStringLiteral("M.VALOR_UNITARIO * M.PESO_NOTA"), 2)),
        QStringLiteral("       %1,").arg(usuario),
        QStringLiteral("       %1").arg(d.numberText(QStringLiteral("M.CODIGO_PRODUTO"))),
        QStringLiteral("  FROM ORVEX_PEC.V_RELACAO_MATPRIMA_ANALITICO M"),
        QStringLiteral(
            "  JOIN ORVEX_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = M.CODIGO_FORNECEDOR"),
        QStringLiteral("  JOIN ORVEX_FIN.CEP CEP ON CEP.CEP = F.CEP"),
        QStringLiteral("  JOIN ORVEX_FIN.CIDADE CID ON CID.CODIGO = CEP.CODIGO_CIDADE"),
        QStringLiteral("  JOIN ORVEX_MAT.ESTADO EST ON EST.UF = CID.UF"),
        QStringLiteral(" WHERE ") + comprasNoPeriodo(d, QStringLiteral("M")),
        QStringLiteral("   AND ") +
            zeroMeansAll(QStringLiteral("M.CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA")),
        QStringLiteral("   AND ") + zeroMeansAll(QStringLiteral("M.CODIGO_FORNECEDOR"),
                                                 QStringLiteral("CODIGO_FORNECEDOR")),
        QStringLiteral("   AND ") +
            zeroMeansAll(QStringLiteral("CID.CODIGO"), QStringLiteral("CIDADE")),
        QStringLiteral("   AND ") +
            zeroMeansAll(QStringLiteral("M.CODIGO_PRODUTO"), QStringLiteral("CODIGO_PRODUTO")),
        QStringLiteral("   AND ") + eMeansAllStates(QStringLiteral("F.UF")),
    };
}

// Sums over the rows of the same sex (every reception has none, so the receptions make
// one group) and over all rows.
constexpr std::pair<const char*, const char*> totais[]{
    {"QTDE_NOTA", "QUANTIDADE"},
    {"PESO_NOTA", "PESO"},
    {"VALOR_UNITARIO", "VALOR_UNITARIO"},
    {"ARROBA_CABECA", "ARROBA_CABECA"},
    {"VALOR_COMPRA_BRUTO", "VALOR_COMPRA_BRUTO"},
    {"KM_NEGOCIADO", "KM_NEGOCIADO"},
    {"VALOR_FRETE", "VALOR_FRETE"},
    {"COMISSAO", "COMISSAO"},
    {"TOTAL", "TOTAL"},
    {"VALOR_CABECA", "VALOR_CABECA"},
    {"VALOR_ARROBA", "VALOR_ARROBA"},
    {"VALOR_KG", "VALOR_KG"},
    {"VALOR_ICMS", "VALOR_ICMS"},
};

// The scope only forms the end of the column names; the grouping comes from the select that the
// caller puts around the sums. For "SEXO" the first term is SUM(X.QTDE_NOTA) AS
// QUANTIDADE_TOTAL_SEXO, so the name in the result can differ from that of the summed column.
QString somas(const QString& escopo)
{
    QStringList colunas;
    for (const auto& [coluna, nome] : totais)
        colunas += QStringLiteral("SUM(X.%1) AS %2_TOTAL_%3")
                       .arg(QLatin1String(coluna), QLatin1String(nome), escopo);
    return colunas.join(QStringLiteral(", "));
}

// Selects by name what somas has defined, so the scope must be the one used for the sub-select
// behind the alias. Both walk the same table of totals: an entry added there appears in the sums
// and in the final columns, once by sex and once overall.
QString escolhidas(const QString& alias, const QString& escopo)
{
    QStringList colunas;
    for (const auto& [coluna, nome] : totais)
        colunas += QStringLiteral("%1.%2_TOTAL_%3").arg(alias, QLatin1String(nome), escopo);
    return colunas.join(QStringLiteral(", "));
}

// The rows with their section's and the overall sums, and the section each prints under.
QStringList colunasComTotais()
{
    // Each piece ends in a comma, the last one included, because the averages from medias must
    // follow in the same select list. X.* passes all columns of the union through, so a new column
    // there reaches the result without a change here. Rows that match neither WHEN, the receptions
    // among them, print under COMPRAS.
    QStringList out{QStringLiteral("SELECT X.*,")};
    out +=
        QStringLiteral("       ") + escolhidas(QStringLiteral("S"), QStringLiteral("SEXO")) + u',';
    out +=
        QStringLiteral("       ") + escolhidas(QStringLiteral("G"), QStringLiteral("GERAL")) + u',';
    out += QStringList{
        QStringLiteral("       CASE WHEN X.TIPO = 'A' AND X.SEXO = 'F' THEN 'FÊMEAS ABATIDAS'"),
        QStringLiteral("            WHEN X.TIPO = 'A' AND X.SEXO = 'M' THEN 'MACHOS ABATIDOS'"),
        QStringLiteral("            ELSE 'COMPRAS' END AS QUEBRA,"),
    };
    return out;
}

// The average cost per head, arroba or kilogram (`media_`) over the sums of the rows of one
// sex or of all rows (`escopo`).
QString mediaDoCusto(const db::Dialect& d, const QString& media_, const QString& escopo)
{
    // The aliases are those that totaisPorSexoEGeral gives its two sub-selects: S for the sums by
    // sex, G for the overall sums. The scope also ends the column names, so it must be "SEXO" or
    // "GERAL" for the names to exist.
    const QString alias =
        escopo == QStringLiteral("SEXO") ? QStringLiteral("S") : QStringLiteral("G");
    // The cost is gross purchase value plus freight plus commission, in parentheses so that it
    // divides as a whole. As it is made of sums, the result is a weighted average and not the mean
    // of the averages per line.
    const QString custo = QStringLiteral("(%1.VALOR_COMPRA_BRUTO_TOTAL_%2 + %1.VALOR_FRETE_TOTAL_%2"
                                         " + %1.COMISSAO_TOTAL_%2)")
                              .arg(alias, escopo);
    const QString peso = QStringLiteral("%1.PESO_TOTAL_%2").arg(alias, escopo);
    if (media_ == QStringLiteral("CABECA"))
        return media(d, custo, QStringLiteral("%1.QUANTIDADE_TOTAL_%2").arg(alias, escopo));
    // The weight itself is tested for zero, not the weight divided by 15, as both are zero
    // together. A cost of 3000 over a weight of 300 is 3000 / 20 = 150 per arroba. The kilogram
    // average below divides by the same weight directly and gives 10; it also serves as the case
    // for any other value of media_.
    if (media_ == QStringLiteral("ARROBA"))
        return QStringLiteral("CASE WHEN %1 = 0 THEN 0 ELSE %2 END")
            .arg(peso, d.roundDecimal(d.divide(custo, d.divide(peso, QStringLiteral("15"))), 2));
    return media(d, custo, peso);
}

// Averages of the cost per head, per arroba and per kilogram, by sex and overall.
QStringList medias(const db::Dialect& d)
{
    // Yields six columns, for instance MEDIA_VALOR_CABECA_TOTAL_SEXO and then
    // MEDIA_VALOR_CABECA_TOTAL_GERAL. They have to close the select list, because the next
    // fragment starts with FROM and the last comma is removed for it.
    QStringList out;
    for (const QString& media_ :
         {QStringLiteral("CABECA"), QStringLiteral("ARROBA"), QStringLiteral("KG")}) {
        for (const QString& escopo : {QStringLiteral("SEXO"), QStringLiteral("GERAL")})
            out += QStringLiteral("       %1 AS MEDIA_VALOR_%2_TOTAL_%3,")
                       .arg(mediaDoCusto(d, media_, escopo), media_, escopo);
    }
    out.last().chop(1); // the last column takes no comma
    return out;
}

// The sums by sex (every reception has none, so the receptions make one group) and overall.
QStringList totaisPorSexoEGeral()
{
    // S has one row per sex and G a single row, so the joins add totals to each row of X without
    // multiplying rows. When X is empty the result is empty too, although G still yields its one
    // row of null sums.
    QStringList out{QStringLiteral("  FROM X")};
    out += QStringLiteral("  JOIN (SELECT X.SEXO, ") + somas(QStringLiteral("SEXO")) +
           QStringLiteral(" FROM X GROUP BY X.SEXO) S");
    // GROUP BY puts the null sexes into one group, but null = null is not true in a join
    // condition. Without the second half of the test this inner join would drop the receptions
    // from the report.
    out += QStringLiteral("    ON S.SEXO = X.SEXO OR (S.SEXO IS NULL AND X.SEXO IS NULL)");
    out += QStringLiteral(" CROSS JOIN (SELECT ") + somas(QStringLiteral("GERAL")) +
           QStringLiteral(" FROM X) G");
    return out;
}

QStringList ordemAnalitica(const db::Dialect& d)
{
    // F sorts before M and NULLS LAST puts the rows without sex after both, so the rows of a
    // section stay together. The nulls are placed explicitly because engines differ in where they
    // sort them by default.
    QStringList out{QStringLiteral(
        " ORDER BY X.SEXO NULLS LAST, X.DATA NULLS LAST, X.NOME_FORNECEDOR NULLS LAST,"
        " X.DESCRICAO_PRODUTO NULLS LAST, X.NOTA NULLS LAST")};
    // Lines of one order or invoice with the same product tie on those keys.
    const QStringList desempate =
        d.settledOrder({QStringLiteral("X.TIPO"), QStringLiteral("X.NUMERO_NOTA_ENTRADA"),
                        QStringLiteral("X.SEQUENCIAL_PRODUTO"), QStringLiteral("X.QTDE_NOTA"),
                        QStringLiteral("X.PESO_NOTA"), QStringLiteral("X.VALOR_UNITARIO"),
                        QStringLiteral("X.TOTAL"), QStringLiteral("X.QTDE_RECEPCAO"),
                        QStringLiteral("X.PESO_RECEPCAO"), QStringLiteral("X.RASTREADO")});
    // settledOrder may return no keys, in which case the ORDER BY must end without a trailing
    // comma. The keys are appended to the same line, as they continue that clause.
    if (!desempate.isEmpty())
        out.last() += QStringLiteral(", ") + desempate.join(QStringLiteral(", "));
    return out;
}

// The rows are read three times (for the sums by sex, the overall sums and the rows
// themselves), so they are named once.
QStringList linhasX(const db::Dialect& d)
{
    // Both halves of the union receive the same user expression, so P_USUARIO is the same on
    // slaughter rows and receptions.
    const QString usuario = QStringLiteral("TRIM(%1)").arg(d.userName());
    // The name X is fixed: the select list, the sums and the ordering all refer to it. UNION ALL
    // is needed because two lines may be equal in every column; a plain UNION would merge them and
    // lower the totals.
    QStringList out{QStringLiteral("WITH X AS (")};
    out += indented(abateAnalitico(d, usuario), QStringLiteral("       "));
    out += QStringLiteral("       UNION ALL");
    out += indented(materiaPrimaAnalitica(d, usuario), QStringLiteral("       "));
    out += QStringLiteral("       )");
    return out;
}

} // namespace

QStringList DatasetSql::relatorio(const db::Dialect& d)
{
    // Selecting from a one-row table yields one row whatever the parameters hold. Company 0 gets a
    // fixed text; any other number is looked up, and an unknown one leaves P_EMPRESA null without
    // losing the row. COALESCE keeps the company number visible when the name is null, since
    // concatenating a null makes the whole text null in standard SQL.
    return {
        QStringLiteral("SELECT CASE WHEN :CODIGO_EMPRESA = 0 THEN '0 - Todas'"),
        QStringLiteral("            ELSE (SELECT %1 || ' - ' || COALESCE(E.RAZAO_SOCIAL, '')")
            .arg(d.numberText(QStringLiteral("E.CODIGO_EMPRESA"))),
        QStringLiteral("                    FROM ORVEX_FIS.EMPRESA E"),
        QStringLiteral("                   WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA)"),
        QStringLiteral("       END AS P_EMPRESA,"),
        QStringLiteral("       %1 || ' a ' || %2 AS P_PERIODO,")
            .arg(d.dateText(QStringLiteral(":DATA_INICIAL")),
                 d.dateText(QStringLiteral(":DATA_FINAL"))),
        QStringLiteral("       %1 AS P_USUARIO").arg(d.userName()),
        QStringLiteral("  FROM %1").arg(d.oneRowTable(QStringLiteral("DUAL"))),
    };
}

QStringList DatasetSql::abate(const db::Dialect& d)
{
    // The statement is built from the inside out: lines, then groups by species, genus and sex,
    // then window sums over the groups, then the overall averages. Each level needs the aliases of
    // the one below, which SQL does not let a select list use at its own level. These three
    // expressions are repeated as divisor and dividend in the averages of a group.
    const QString cabecas = QStringLiteral("SUM(L.CABECAS)");
    const QString pesoBruto = QStringLiteral("SUM(L.PESO_BRUTO)");
    const QString valorTotal = QStringLiteral("SUM(L.VALOR_TOTAL)");
    // The averages come from the sums of the group, with the zero test on the divisor. With 3
    // heads and a weight of 700, PESO_CABECA is 233.333 and ARROBA_CABECA is 700 / 3 / 15 = 15.56,
    // worked out from the unrounded quotient. VALOR_CABECA, VALOR_ARROBA and VALOR_PESO divide
    // VALOR_TOTAL, whereas the overall averages further out divide gross value plus freight plus
    // commission.
    QStringList grupos{
        QStringLiteral("SELECT L.ID_GRUPO_ESPECIE,"),
        QStringLiteral("       L.DESCRICAO_GRUPO_ESPECIE,"),
        QStringLiteral("       L.ID_GENERO,"),
        QStringLiteral("       L.SEXO,"),
        QStringLiteral("       L.DESCRICAO_GENERO,"),
        QStringLiteral("       SUM(L.CABECAS) AS CABECAS,"),
        QStringLiteral("       SUM(L.PESO_VIVO) AS PESO_VIVO,"),
        QStringLiteral("       SUM(L.PESO_MORTO) AS PESO_MORTO,"),
        QStringLiteral("       SUM(L.PESO_BRUTO) AS PESO_BRUTO,"),
        QStringLiteral("       CASE WHEN SUM(L.PESO_VIVO) > 0 THEN SUM(L.PESO_MORTO) - "
                       "SUM(L.PESO_VIVO) ELSE 0 END"
                       " AS QUEBRA_RENDIMENTO,"),
        QStringLiteral("       CASE WHEN %1 = 0 THEN 0 ELSE %2 END AS PESO_CABECA,")
            .arg(cabecas, d.roundDecimal(d.divide(pesoBruto, cabecas), 3)),
        QStringLiteral("       CASE WHEN %1 = 0 THEN 0 ELSE %2 END AS ARROBA_CABECA,")
            .arg(cabecas,
                 d.roundDecimal(d.divide(d.divide(pesoBruto, cabecas), QStringLiteral("15")), 2)),
        QStringLiteral("       SUM(L.VALOR_TOTAL) AS VALOR_TOTAL,"),
        QStringLiteral("       SUM(L.VALOR_COMPRA_BRUTO) AS VALOR_COMPRA_BRUTO,"),
        QStringLiteral("       SUM(L.COMISSAO) AS COMISSAO,"),
        QStringLiteral("       SUM(L.VALOR_FRETE) AS VALOR_FRETE,"),
        QStringLiteral("       %1 AS VALOR_CABECA,").arg(media(d, valorTotal, cabecas)),
        QStringLiteral("       CASE WHEN %1 = 0 THEN 0 ELSE %2 END AS VALOR_ARROBA,")
            .arg(
                pesoBruto,
                d.roundDecimal(d.divide(valorTotal, d.divide(pesoBruto, QStringLiteral("15"))), 2)),
        QStringLiteral("       %1 AS VALOR_PESO").arg(media(d, valorTotal, pesoBruto)),
    };
    grupos += subSelect(QStringLiteral("  FROM "), abateLinhas(d), QStringLiteral("L"));
    // The two descriptions belong to the key because they are selected without an aggregate. The
    // sexes of one species stay separate groups.
    grupos += QStringLiteral(
        " GROUP BY L.ID_GRUPO_ESPECIE, L.SEXO, L.DESCRICAO_GRUPO_ESPECIE, L.ID_GENERO,"
        " L.DESCRICAO_GENERO");

    // The sums over all groups, beside each group, for the overall averages.
    QStringList somas{
        QStringLiteral("SELECT G.*,"),
        QStringLiteral("       CASE G.SEXO WHEN 'F' THEN 'FÊMEAS' WHEN 'M' THEN 'MACHOS' ELSE NULL "
                       "END AS TIPO_SEXO,"),
        QStringLiteral("       SUM(G.CABECAS) OVER (PARTITION BY G.SEXO) AS TOTAL_CABECAS_SEXO,"),
        QStringLiteral("       SUM(G.CABECAS) OVER () AS CABECAS_GERAL,"),
        QStringLiteral("       SUM(G.PESO_BRUTO) OVER () AS PESO_GERAL,"),
        QStringLiteral("       SUM(G.VALOR_COMPRA_BRUTO) OVER () + SUM(G.VALOR_FRETE) OVER ()"
                       " + SUM(G.COMISSAO) OVER () AS CUSTO_GERAL"),
    };
    // The window sums run over finished groups, not over lines. If two female groups have 40 and
    // 60 heads and the only male group has 50, both female rows show 100 in TOTAL_CABECAS_SEXO,
    // the male row shows 50, and all three carry 150 in CABECAS_GERAL.
    somas += subSelect(QStringLiteral("  FROM "), grupos, QStringLiteral("G"));

    // The columns are listed one by one so that the helpers CABECAS_GERAL, PESO_GERAL and
    // CUSTO_GERAL stay out of the result. ApuracaoSintetica fills a table with these same columns
    // in memory, so a change to their names, order or formulas has to be made there as well.
    QStringList out{
        QStringLiteral("SELECT S.ID_GRUPO_ESPECIE, S.DESCRICAO_GRUPO_ESPECIE, S.ID_GENERO, S.SEXO, "
                       "S.DESCRICAO_GENERO,"),
        QStringLiteral(
            "       S.CABECAS, S.PESO_VIVO, S.PESO_MORTO, S.PESO_BRUTO, S.QUEBRA_RENDIMENTO,"),
        QStringLiteral("       S.PESO_CABECA, S.ARROBA_CABECA, S.VALOR_TOTAL, "
                       "S.VALOR_COMPRA_BRUTO, S.COMISSAO,"),
        QStringLiteral("       S.VALOR_FRETE, S.VALOR_CABECA, S.VALOR_ARROBA, S.VALOR_PESO,"),
        QStringLiteral("       S.TIPO_SEXO,"),
        QStringLiteral("       S.TOTAL_CABECAS_SEXO,"),
        QStringLiteral("       %1 AS MEDIA_VALOR_CABECA_TOTAL_GERAL,")
            .arg(media(d, QStringLiteral("S.CUSTO_GERAL"), QStringLiteral("S.CABECAS_GERAL"))),
        QStringLiteral("       CASE WHEN S.PESO_GERAL = 0 THEN 0 ELSE %1 END AS "
                       "MEDIA_VALOR_ARROBA_TOTAL_GERAL,")
            .arg(d.roundDecimal(
                d.divide(QStringLiteral("S.CUSTO_GERAL"),
                         d.divide(QStringLiteral("S.PESO_GERAL"), QStringLiteral("15"))),
                2)),
        QStringLiteral("       %1 AS MEDIA_VALOR_KG_TOTAL_GERAL")
            .arg(media(d, QStringLiteral("S.CUSTO_GERAL"), QStringLiteral("S.PESO_GERAL"))),
    };
    out += subSelect(QStringLiteral("  FROM "), somas, QStringLiteral("S"));
    // The keys contain the whole grouping key, so no two rows tie and the order is fully
    // determined.
    out += QStringLiteral(" ORDER BY S.SEXO NULLS LAST, S.ID_GRUPO_ESPECIE NULLS LAST,"
                          " S.DESCRICAO_GRUPO_ESPECIE NULLS LAST, S.ID_GENERO NULLS LAST,"
                          " S.DESCRICAO_GENERO NULLS LAST");
    return out;
}

QStringList DatasetSql::compras(const db::Dialect& d)
{
    // Values are multiplied reception by reception and then summed, so a product bought at several
    // prices is valued correctly. Invoiced weights of 100 at 10 and 50 at 12 give 1600; if 90 and
    // 50 arrive, the received value is 1500 and the differences are 10 in weight and 100 in value.
    // A difference is positive when the invoice exceeds the reception.
    QStringList out{
        QStringLiteral("SELECT RM.SEQUENCIAL_PRODUTO,"),
        QStringLiteral("       RM.CODIGO_PRODUTO,"),
        QStringLiteral("       RM.DESCRICAO_PRODUTO,"),
        QStringLiteral("       SUM(RM.QTDE_NOTA) AS QTDE_NOTA,"),
        QStringLiteral("       SUM(RM.PESO_NOTA) AS PESO_NOTA,"),
        QStringLiteral("       SUM(RM.VALOR_UNITARIO * RM.PESO_NOTA) AS VALOR_NOTA,"),
        QStringLiteral("       SUM(RM.QTDE_RECEPCAO) AS QTDE_RECEPCAO,"),
        QStringLiteral("       SUM(RM.PESO_RECEPCAO) AS PESO_RECEPCAO,"),
        QStringLiteral("       SUM(RM.VALOR_UNITARIO * RM.PESO_RECEPCAO) AS VALOR_RECEPCAO,"),
        QStringLiteral("       SUM(RM.QTDE_NOTA) - SUM(RM.QTDE_RECEPCAO) AS QTDE_DIFERENCA,"),
        QStringLiteral("       SUM(RM.PESO_NOTA) - SUM(RM.PESO_RECEPCAO) AS PESO_DIFERENCA,"),
        QStringLiteral("       SUM(RM.VALOR_UNITARIO * RM.PESO_NOTA) - SUM(RM.VALOR_UNITARIO * "
                       "RM.PESO_RECEPCAO)"
                       " AS VALOR_DIFERENCA"),
        QStringLiteral("  FROM ORVEX_PEC.V_RELACAO_MATERIAPRIMA RM"),
        QStringLiteral(" WHERE ") +
            zeroMeansAll(QStringLiteral("RM.CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA")),
        QStringLiteral("   AND ") + comprasNoPeriodo(d, QStringLiteral("RM")),
        QStringLiteral(" GROUP BY RM.DESCRICAO_PRODUTO, RM.CODIGO_PRODUTO, RM.SEQUENCIAL_PRODUTO"),
    };
    // These are the columns of the grouping key, so they leave no ties. When the dialect returns
    // no keys, the ORDER BY is left out altogether.
    const QStringList ordem =
        d.settledOrder({QStringLiteral("RM.DESCRICAO_PRODUTO"), QStringLiteral("RM.CODIGO_PRODUTO"),
                        QStringLiteral("RM.SEQUENCIAL_PRODUTO")});
    if (!ordem.isEmpty())
        out += QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", "));
    return out;
}

QStringList DatasetSql::valorPorPrazo(const db::Dialect& d)
{
    // Slaughter: one value per group of the synthetic report, day and term; purchases: one
    // value per reception, taken as the purchases section takes it.
    QStringList abate{
        QStringLiteral("SELECT %1 AS VALOR_ABATE,")
            .arg(d.roundDecimal(QStringLiteral("SUM(L.VALOR_TOTAL)"), 2)),
        QStringLiteral("       0 AS VALOR_COMPRA,"),
        QStringLiteral("       COALESCE(L.PRAZO_MEDIO, 0) AS PRAZO_MEDIO"),
    };
    abate += subSelect(QStringLiteral("  FROM "), abateLinhas(d), QStringLiteral("L"));
    // Each group is rounded before the outer sum, so the choice of keys affects the total: groups
    // of 10.004 and 20.004 add up to 30.00, while rounding their sum would give 30.01. Taking
    // DATA_ABATE out of the list would therefore change figures. A null term and a term of 0 are
    // separate groups here and meet in the outer grouping.
    abate += QStringLiteral(
        " GROUP BY L.CODIGO_EMPRESA, L.ID_GRUPO_ESPECIE, L.DESCRICAO_GENERO, L.ID_GENERO,"
        " L.SEXO, L.DESCRICAO_GRUPO_ESPECIE, L.DATA_ABATE, L.PRAZO_MEDIO");
    abate += QStringLiteral("UNION ALL");
    // The purchase half matches the slaughter half by position and puts 0 in its value column, so
    // each side adds nothing to the other's sum. The value is not rounded here, and COALESCE puts
    // a missing term under 0, as on the slaughter side.
    abate += QStringList{
        QStringLiteral("SELECT 0,"),
        QStringLiteral("       RM.VALOR_UNITARIO * RM.PESO_NOTA,"),
        QStringLiteral("       COALESCE(RM.PRAZO_MEDIO, 0)"),
        QStringLiteral("  FROM ORVEX_PEC.V_RELACAO_MATERIAPRIMA RM"),
        QStringLiteral(" WHERE ") +
            zeroMeansAll(QStringLiteral("RM.CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA")),
        QStringLiteral("   AND ") + comprasNoPeriodo(d, QStringLiteral("RM")),
    };

    // SUM(SUM(...)) OVER () adds the sums per term over all terms and repeats the result on each
    // row. With 100 slaughter and 50 purchase at term 0, and 200 and 0 at term 30, VALOR_RESUMO is
    // 150 and 200 while VALOR_TOTAL_RESUMO is 350 on both rows.
    QStringList out{
        QStringLiteral("SELECT SUM(U.VALOR_ABATE) AS VALOR_ABATE,"),
        QStringLiteral("       SUM(U.VALOR_COMPRA) AS VALOR_COMPRA,"),
        QStringLiteral("       SUM(U.VALOR_COMPRA) + SUM(U.VALOR_ABATE) AS VALOR_RESUMO,"),
        QStringLiteral("       SUM(SUM(U.VALOR_ABATE)) OVER () AS VALOR_TOTAL_ABATE,"),
        QStringLiteral("       SUM(SUM(U.VALOR_COMPRA)) OVER () AS VALOR_TOTAL_COMPRA,"),
        QStringLiteral(
            "       SUM(SUM(U.VALOR_COMPRA) + SUM(U.VALOR_ABATE)) OVER () AS VALOR_TOTAL_RESUMO,"),
        QStringLiteral("       U.PRAZO_MEDIO"),
    };
    out += subSelect(QStringLiteral("  FROM "), abate, QStringLiteral("U"));
    out += QStringLiteral(" GROUP BY U.PRAZO_MEDIO");
    out += QStringLiteral(" ORDER BY U.PRAZO_MEDIO DESC");
    return out;
}

QStringList DatasetSql::resumoPorPrazoPagamento(const db::Dialect& d)
{
    // The cast gives DESCRICAO room for 30 characters; a bare ' ' could leave a column typed by a
    // literal of one character. The zeros in the other columns make them numeric.
    return {
        QStringLiteral("SELECT 0 AS ORDEM, CAST(' ' AS VARCHAR(30)) AS DESCRICAO, 0 AS "
                       "VALOR_ABATE, 0 AS VALOR_COMPRA,"),
        QStringLiteral("       0 AS PERCENTUAL_ABATE, 0 AS PERCENTUAL_COMPRA, 0 AS VALOR_RESUMO, 0 "
                       "AS PERCENTUAL_RESUMO"),
        QStringLiteral("  FROM %1").arg(d.oneRowTable(QStringLiteral("DUAL"))),
    };
}

QStringList DatasetSql::analitico(const db::Dialect& d)
{
    // The calls must keep this order: the WITH clause opens the statement, the select list stays
    // open until medias drops its last comma, and the joins supply the aliases S and G that both
    // parts of the list use.
    QStringList out = linhasX(d);
    out += colunasComTotais();
    out += medias(d);
    out += totaisPorSexoEGeral();
    out += ordemAnalitica(d);
    return out;
}

QStringList DatasetSql::prazoPagamento(const db::Dialect& d)
{
    // Reads the table that prazosPadrao fills. With the default ranges the sort gives the terms
    // from 'À Vista' up to 'Acima de 28 Dias'.
    return {
        QStringLiteral("SELECT DESCRICAO, VALOR_INICIAL, VALOR_FINAL, %1 AS LINHA")
            .arg(d.rowNumber()),
        QStringLiteral("  FROM ORVEX_PEC.PARAM_REPORTING_MATERIAPRIMA"),
        QStringLiteral(" ORDER BY VALOR_INICIAL"),
    };
}

QStringList DatasetSql::prazosPadrao(const db::Dialect& d)
{
    // The ranges join without gap or overlap: each starts one above the end of the one before, as
    // 11 follows 10, so a whole number of days from 0 to 9999 falls into exactly one. A changed
    // bound needs its neighbour changed too.
    static const struct
    {
        const char* descricao;
        int inicial;
        int final;
    } padrao[] = {
        {"À Vista", 0, 0},
        {"5 Dias", 1, 5},
        {"10 Dias", 6, 10},
        {"28 Dias", 11, 28},
        {"Acima de 28 Dias", 29, 9999},
    };
    // Several first reports may start at once on a database without ranges: the table is
    // locked against other writers and the ranges go in only while it is still empty, in one
    // statement, so they go in once.
    const QString tabela = QStringLiteral("ORVEX_PEC.PARAM_REPORTING_MATERIAPRIMA");
    // Collects one select per range; joined with UNION ALL they form the source of a single
    // INSERT.
    QStringList faixas;
    for (const auto& p : padrao) {
        // The first row names the columns of the union.
        const QString linha =
            faixas.isEmpty()
                ? QStringLiteral("SELECT '%1' AS DESCRICAO, %2 AS VALOR_INICIAL, %3 AS VALOR_FINAL"
                                 " FROM %4")
                : QStringLiteral("SELECT '%1', %2, %3 FROM %4");
        // The description goes into the SQL between quotes as it stands, so it must hold no single
        // quote. The chained arg calls fill the lowest remaining marker each time, so it must hold
        // no % followed by a digit either. The literals are read as UTF-8 for the sake of accents
        // such as the one in 'À Vista'.
        faixas += linha.arg(QString::fromUtf8(p.descricao))
                      .arg(p.inicial)
                      .arg(p.final)
                      .arg(d.oneRowTable(QStringLiteral("DUAL")));
    }
    // The order matters: the lock comes before the test for an empty table, and the commit comes
    // last so that the lock covers both test and insert. A dialect that needs no statement for one
    // of these steps returns an empty text, which is left out of the block.
    QStringList statements;
    const QString trava = d.lockTableForWrite(tabela);
    if (!trava.isEmpty())
        statements += trava;
    // NOT EXISTS looks at the whole table: a single row already there stops all five ranges, so
    // ranges set by a user are neither completed nor mixed with the defaults. Running the block
    // again adds nothing while the table holds rows.
    statements += QStringLiteral("INSERT INTO %1 (DESCRICAO, VALOR_INICIAL, VALOR_FINAL)"
                                 " SELECT P.DESCRICAO, P.VALOR_INICIAL, P.VALOR_FINAL FROM (%2) P"
                                 " WHERE NOT EXISTS (SELECT 1 FROM %1)")
                      .arg(tabela, faixas.join(QStringLiteral(" UNION ALL ")));
    const QString commit = d.commit();
    if (!commit.isEmpty())
        statements += commit;
    return d.block(statements);
}

} // namespace materia_prima
