#pragma once

#include <QDate>
#include <QObject>
#include <QString>

namespace db {
class Dialect;
class Query;
class UpdateSql;
} // namespace db

namespace materia_prima {

// The datasets of the raw-material report, each a query on the database Data_Base whose
// objectName is the dataset's name, built for the dialect of that database's connection.
// The queries are children of this object.
class MateriaPrimaDatasets : public QObject
{
    Q_OBJECT
public:
    // Builds the statements for the dialect of Data_Base (the default engine's when that
    // database has no connection yet). Throws db::DatabaseError when no database of that
    // name exists.
    explicit MateriaPrimaDatasets(QObject* parent = nullptr);
    MateriaPrimaDatasets(const db::Dialect& dialect, QObject* parent);

    db::Query& relatorio() const { return *m_relatorio; }
    db::Query& abate() const { return *m_abate; }
    db::Query& compras() const { return *m_compras; }
    db::Query& valorPorPrazo() const { return *m_valorPorPrazo; }
    // In-memory table: the summary by payment term (DESCRICAO holds up to 30 characters).
    db::Query& resumoPorPrazoPagamento() const { return *m_resumo; }
    db::Query& analitico() const { return *m_analitico; }
    // The payment-term ranges, editable in memory only.
    db::Query& prazoPagamento() const { return *m_prazoPagamento; }

    // Closes the query, sets CODIGO_EMPRESA (float) and DATA_INICIAL, DATA_FINAL (dates
    // without time), and opens it again.
    static void setPeriodoEmpresa(db::Query& query, double codigoEmpresa, const QDate& dataInicial,
                                  const QDate& dataFinal);
    // Opens Q_Abate and Q_ValorPorPrazo for the company (0 for all) and period. On the
    // embedded and the server engines both are worked out together from one reading of the
    // period's lines (ApuracaoSintetica) into in-memory tables; elsewhere each runs its
    // statement.
    void abreSintetico(double codigoEmpresa, const QDate& dataInicial, const QDate& dataFinal);
    // The filters of the analytic style, 0 meaning all; an empty state means every state.
    // Leaves Q_Analitico closed.
    void setFiltrosAnalitico(double codigoFornecedor, double idEspecieGado, double codigoProduto,
                             double cidade, const QString& uf);

    // Opens the ranges as stored; when the table is empty the five default ranges are stored
    // and committed first.
    void carregaPrazos();
    // Stores the five default ranges and commits, then reopens Q_PrazoPagamento.
    void inserePrazosPadrao();

private:
    db::Query* newQuery(const QString& name, const QStringList& sql);

    bool m_apura = false;
    db::Query* m_relatorio = nullptr;
    db::Query* m_abate = nullptr;
    db::Query* m_compras = nullptr;
    db::Query* m_valorPorPrazo = nullptr;
    db::Query* m_resumo = nullptr;
    db::Query* m_analitico = nullptr;
    db::Query* m_prazoPagamento = nullptr;
    db::UpdateSql* m_updResumo = nullptr;
    db::UpdateSql* m_updPrazo = nullptr;
};

} // namespace materia_prima
