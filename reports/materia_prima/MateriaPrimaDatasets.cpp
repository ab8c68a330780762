/*
 * Creates the report's queries in the constructor, with SQL chosen by dialect, and later binds
 * their parameters and opens them. The dialect also sets m_apura, which decides whether the
 * slaughter and payment-term datasets run statements of their own or are filled by
 * ApuracaoSintetica; abreSintetico follows that same choice. The payment-term ranges are loaded
 * separately, and default ones are stored when there are none.
 */
#include "reports/materia_prima/MateriaPrimaDatasets.h"

#include "base/ShortQuery.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "reports/materia_prima/ApuracaoSintetica.h"
#include "reports/materia_prima/DatasetSql.h"

namespace materia_prima {

MateriaPrimaDatasets::MateriaPrimaDatasets(QObject* parent)
    : MateriaPrimaDatasets(moduleDialect(), parent)
{
}

MateriaPrimaDatasets::MateriaPrimaDatasets(const db::Dialect& dialect, QObject* parent)
    : QObject(parent)
{
    const db::Dialect& d = dialect;
    m_relatorio = newQuery(QStringLiteral("Q_Relatorio"), DatasetSql::relatorio(d));
    // Decided once, because the SQL given to the two queries below and the path taken in
    // abreSintetico must match.
    m_apura = ApuracaoSintetica::atende(d);
    if (m_apura) {
        // Worked out from one reading of the lines into in-memory tables of the same columns.
        const QStringList textos = ApuracaoSintetica::textosAbate();
        // Builds a query that supplies only the columns of the named dataset; with cached updates
        // on, the rows put into it stay in memory.
        const auto emMemoria = [&](const QString& nome) {
            db::Query* q = newQuery(nome, ApuracaoSintetica::colunas(d, nome));
            auto* upd = new db::UpdateSql(this);
            // mid(2) drops the "Q_", so Q_Abate gets UPD_Abate.
            upd->setObjectName(QStringLiteral("UPD_") + nome.mid(2));
            q->setCachedUpdates(true);
            q->setUpdateObject(upd);
            // Columns listed by textosAbate become text in either table, and the others become
            // numbers.
            for (const QString& coluna : ApuracaoSintetica::nomes(nome))
                q->setFieldType(coluna, textos.contains(coluna) ? db::FieldType::Text
                                                                : db::FieldType::Float);
            return q;
        };
        m_abate = emMemoria(QStringLiteral("Q_Abate"));
        m_valorPorPrazo = emMemoria(QStringLiteral("Q_ValorPorPrazo"));
    } else {
        m_abate = newQuery(QStringLiteral("Q_Abate"), DatasetSql::abate(d));
        m_valorPorPrazo = newQuery(QStringLiteral("Q_ValorPorPrazo"), DatasetSql::valorPorPrazo(d));
    }
    m_compras = newQuery(QStringLiteral("Q_Compras"), DatasetSql::compras(d));

    m_resumo = newQuery(QStringLiteral("Q_ResumoPorPrazoPagamento"),
                        DatasetSql::resumoPorPrazoPagamento(d));
    m_updResumo = new db::UpdateSql(this);
    m_updResumo->setObjectName(QStringLiteral("UPD_ResumoPorPrazoPagamento"));
    // Cached updates let summary rows be added and changed in the dataset without a write to the
    // database.
    m_resumo->setCachedUpdates(true);
    m_resumo->setUpdateObject(m_updResumo);
    m_resumo->setFieldType(QStringLiteral("DESCRICAO"), db::FieldType::Text);
    for (const char* numero : {"ORDEM", "VALOR_ABATE", "VALOR_COMPRA", "PERCENTUAL_ABATE",
                               "PERCENTUAL_COMPRA", "VALOR_RESUMO", "PERCENTUAL_RESUMO"})
        m_resumo->setFieldType(QLatin1String(numero), db::FieldType::Float);
    m_resumo->setFieldSize(QStringLiteral("DESCRICAO"), 30);

    m_analitico = newQuery(QStringLiteral("Q_Analitico"), DatasetSql::analitico(d));
    // JsonDump looks for this field type before it tries to reuse the engine's date text.
    m_analitico->setFieldType(QStringLiteral("DATA"), db::FieldType::DateTime);
    // The lines of a year of a large plant run to a million rows: read as the report prints
    // them, never held all at once.
    m_analitico->setUniDirectional(true);

    m_prazoPagamento = newQuery(QStringLiteral("Q_PrazoPagamento"), DatasetSql::prazoPagamento(d));
    m_updPrazo = new db::UpdateSql(this);
    m_updPrazo->setObjectName(QStringLiteral("UPD_PrazoPagamento"));
    // Edits to the ranges stay in the dataset; PrazosPagamento::atualiza stores them with
    // statements of its own.
    m_prazoPagamento->setCachedUpdates(true);
    m_prazoPagamento->setUpdateObject(m_updPrazo);
}

db::Query* MateriaPrimaDatasets::newQuery(const QString& name, const QStringList& sql)
{
    // The parent deletes the query, so the member pointers need no delete and stay valid as long
    // as this object lives.
    auto* query = new db::Query(this);
    query->setObjectName(name);
    query->setDatabaseName(dataBaseAlias());
    query->setSql(sql);
    return query;
}

void MateriaPrimaDatasets::setPeriodoEmpresa(db::Query& query, double codigoEmpresa,
                                             const QDate& dataInicial, const QDate& dataFinal)
{
    // An open query would keep the rows of the former parameters, so it is closed before the new
    // values are bound. The query's SQL must contain the three parameters named here.
    query.close();
    query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setFloat(codigoEmpresa);
    query.paramByName(QStringLiteral("DATA_INICIAL")).setDate(dataInicial);
    query.paramByName(QStringLiteral("DATA_FINAL")).setDate(dataFinal);
    query.open();
}

void MateriaPrimaDatasets::abreSintetico(double codigoEmpresa, const QDate& dataInicial,
                                         const QDate& dataFinal)
{
    if (!m_apura) {
        setPeriodoEmpresa(*m_abate, codigoEmpresa, dataInicial, dataFinal);
        setPeriodoEmpresa(*m_valorPorPrazo, codigoEmpresa, dataInicial, dataFinal);
        return;
    }
    // Both datasets are handed over in one call, since a single reading of the lines fills the
    // two.
    ApuracaoSintetica::apura(dataBaseAlias(), codigoEmpresa, dataInicial, dataFinal, *m_abate,
                             *m_valorPorPrazo);
}

void MateriaPrimaDatasets::setFiltrosAnalitico(double codigoFornecedor, double idEspecieGado,
                                               double codigoProduto, double cidade,
                                               const QString& uf)
{
    db::Query& q = *m_analitico;
    // Drops the rows read with the former filters; the new ones take effect when the caller opens
    // the query.
    q.close();
    q.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setFloat(codigoFornecedor);
    q.paramByName(QStringLiteral("ID_ESPECIE_GADO")).setFloat(idEspecieGado);
    q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setFloat(codigoProduto);
    q.paramByName(QStringLiteral("CIDADE")).setFloat(cidade);
    // A blank state, also one made of spaces, is sent as "E", which stands for every state.
    // Another value is sent as given, without trimming.
    q.paramByName(QStringLiteral("UF")).setText(uf.trimmed().isEmpty() ? QStringLiteral("E") : uf);
}

void MateriaPrimaDatasets::carregaPrazos()
{
    // Closing first makes the open read the table again, so ranges stored since the last load
    // appear.
    m_prazoPagamento->close();
    m_prazoPagamento->open();
    if (m_prazoPagamento->isEmpty())
        inserePrazosPadrao();
}

void MateriaPrimaDatasets::inserePrazosPadrao()
{
    // A separate query runs the insert block, so Q_PrazoPagamento keeps its own SELECT.
    db::Query insere;
    insere.setDatabaseName(dataBaseAlias());
    insere.setBlockSql(DatasetSql::prazosPadrao(moduleDialect()));
    // Only the message changes on failure: the code and SQL state are passed on, so a caller can
    // still tell the cause.
    try {
        insere.execSql();
    } catch (const db::DatabaseError& e) {
        // The user only opened the report: the engine's message alone ("attempt to write a
        // readonly database") would not say why anything was being written.
        throw db::DatabaseError(
            QStringLiteral("Cannot store the default payment-term ranges: %1").arg(e.message()),
            e.code(), e.sqlState());
    }
    // When called from carregaPrazos the dataset is open on an empty result, so it must be
    // reopened to show the new rows.
    m_prazoPagamento->close();
    m_prazoPagamento->open();
}

} // namespace materia_prima
