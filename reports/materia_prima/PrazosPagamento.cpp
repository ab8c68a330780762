/*
 * Replaces the contents of a parameter table with the rows of a dataset. atualiza makes two
 * passes: the first reads the rows and builds one statement block with numbered parameters, the
 * second binds the values. The block then runs as a whole, and the dataset is reopened only after
 * it succeeds.
 */
#include "reports/materia_prima/PrazosPagamento.h"

#include "base/ShortQuery.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"

namespace materia_prima {

void PrazosPagamento::atualiza(db::Query& prazos)
{
    // An edited row must be posted before the rows are read below; if the post throws, nothing has
    // been written yet.
    if (prazos.state() != db::Query::State::Browse)
        prazos.post();

    // The delete and the inserts go to the server as one block: a failure half-way would
    // otherwise leave the installation with some or none of its ranges.
    const db::Dialect& d = moduleDialect();
    QStringList statements{d.deleteFrom() +
                           QStringLiteral(" ORVEX_PEC.PARAM_REPORTING_MATERIAPRIMA")};
    struct Linha
    {
        QVariant descricao;
        double inicial;
        double final;
    };
    std::vector<Linha> linhas;
    // Column positions are looked up once, and cellAt takes the row number, so the loop leaves the
    // cursor alone.
    const int cDescricao = prazos.fieldByName(QStringLiteral("DESCRICAO")).index();
    const int cInicial = prazos.fieldByName(QStringLiteral("VALOR_INICIAL")).index();
    const int cFinal = prazos.fieldByName(QStringLiteral("VALOR_FINAL")).index();
    for (int row = 0; row < prazos.recordCount(); ++row) {
        const QVariant inicial = prazos.cellAt(row, cInicial);
        const QVariant final = prazos.cellAt(row, cFinal);
        linhas.push_back({prazos.cellAt(row, cDescricao), inicial.isNull() ? 0 : inicial.toDouble(),
                          final.isNull() ? 0 : final.toDouble()});
        // All inserts share one block, so each row needs parameter names of its own: the second
        // row uses :DESCRICAO_2, :VALOR_INICIAL_2 and :VALOR_FINAL_2.
        const QString n = QString::number(row + 1);
        statements += QStringLiteral("INSERT INTO ORVEX_PEC.PARAM_REPORTING_MATERIAPRIMA"
                                     " (DESCRICAO, VALOR_INICIAL, VALOR_FINAL)"
                                     " VALUES (:DESCRICAO_%1, :VALOR_INICIAL_%1, :VALOR_FINAL_%1)")
                          .arg(n);
    }
    // A dialect may give an empty commit text, and then no statement is added.
    if (const QString commit = d.commit(); !commit.isEmpty())
        statements += commit;

    ShortQuery grava(d.block(statements), true);
    for (size_t i = 0; i < linhas.size(); ++i) {
        // Must follow the same numbering from 1 as the first pass.
        const QString n = QString::number(i + 1);
        db::Param& descricao = grava.q.paramByName(QStringLiteral("DESCRICAO_") + n);
        // A null description is stored as null, not as an empty text.
        if (linhas[i].descricao.isNull())
            descricao.clear(db::ParamType::Text);
        else
            descricao.setText(linhas[i].descricao.toString());
        grava.q.paramByName(QStringLiteral("VALOR_INICIAL_") + n).setFloat(linhas[i].inicial);
        grava.q.paramByName(QStringLiteral("VALOR_FINAL_") + n).setFloat(linhas[i].final);
    }
    grava.q.execSql();

    prazos.close();
    prazos.open();
}

} // namespace materia_prima
