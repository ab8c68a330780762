#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

namespace db {
class Query;
}

namespace materia_prima {

// The summary by payment term of the synthetic report: the values of Q_ValorPorPrazo
// distributed over the payment-term ranges.
class ResumoPorPrazo
{
    Q_DECLARE_TR_FUNCTIONS(materia_prima::ResumoPorPrazo)

public:
    // Description of the summary row that gathers the terms that lie in no range, as the
    // summary's table holds it.
    static inline const QString foraDasFaixas = QStringLiteral("Fora das faixas");
    // A row's description as the report shows it: a range's as the user named it, the row of
    // the terms in no range in the session's language.
    static QString descricaoMostrada(const QString& descricao);

    // Abate, compra and resumo: the three columns the summary splits.
    using Valores = std::array<double, 3>;

    // One term of Q_ValorPorPrazo.
    struct ValorDoPrazo
    {
        qint64 dias = 0;
        Valores valores{};
    };
    // One payment-term range, bounds as whole numbers.
    struct Faixa
    {
        QString descricao;
        qint64 inicial = 0;
        qint64 final = 0;
    };
    // One row of the summary.
    struct Linha
    {
        double ordem = 0;
        QString descricao;
        Valores soma{};
        Valores percentual{};
    };

    // The arithmetic of the summary, without datasets: the rows in the order they are listed
    // (the ranges, then "Fora das faixas" when some term lies in no range). The rules are
    // those of calcula() below.
    static std::vector<Linha> distribui(const std::vector<ValorDoPrazo>& valores,
                                        const Valores& totais, const std::vector<Faixa>& faixas);

    // Rebuilds `resumo` (Q_ResumoPorPrazoPagamento, an in-memory table) from `valorPorPrazo`
    // (open, one row per term with VALOR_ABATE, VALOR_COMPRA, VALOR_RESUMO, the grand totals
    // VALOR_TOTAL_ABATE, VALOR_TOTAL_COMPRA, VALOR_TOTAL_RESUMO and PRAZO_MEDIO) and `prazos`
    // (the ranges DESCRICAO, VALOR_INICIAL, VALOR_FINAL as they stand, saved or not).
    //
    // One row per range, ORDEM 1 for the first range row and n for the last, listed in that
    // order. Each term, as a whole number, goes to the range that holds it (bounds included,
    // as whole numbers), the one nearest the end of the ranges when several do. Terms that
    // lie in no range are gathered in one more row, ORDEM n + 1, "Fora das faixas", present
    // only when some term fell there. Percentages of the grand totals are whole numbers
    // (halves to the even neighbour) for every row but the first range, which takes what
    // is left to 100 when its own sum is positive; a row whose sum is 0 or less shows 0.
    //
    // The ranges are walked from their last row to their first with their controls
    // disabled, and left on the first row.
    static void calcula(db::Query& valorPorPrazo, db::Query& prazos, db::Query& resumo);
};

} // namespace materia_prima
