#pragma once

#include "reports/materia_prima/ReportParams.h"

#include <QList>
#include <QObject>

class QIODevice;

namespace db {
class Query;
}

namespace materia_prima {

class MateriaPrimaDatasets;

// One run of the raw-material report without a screen: validates the period, opens the
// datasets of the chosen style and, for the synthetic style, builds the summary by payment
// term. The datasets stay open afterwards for whoever lays them out or writes them.
class ReportRun : public QObject
{
    Q_OBJECT
public:
    // The refusals' messages, in the session's language.
    static QString dataInvalida();
    static QString periodoInvertido();
    static QString semDados();

    // The datasets are built for the dialect of Data_Base, which must exist.
    explicit ReportRun(QObject* parent = nullptr);
    // Runs on the datasets of a screen (not owned), whose payment-term ranges stand as its
    // grid holds them, saved or not.
    explicit ReportRun(MateriaPrimaDatasets& datasets, QObject* parent = nullptr);
    ~ReportRun() override;

    // Throws ReportRefusal with the user's message when the period is missing or inverted
    // (nothing is opened) or when a synthetic run finds neither slaughter nor purchases.
    // Database failures arrive as db::DatabaseError.
    void run(const ReportParams& params);

    MateriaPrimaDatasets& datasets() const { return *m_datasets; }
    // The datasets of the last run's style, in the order the report uses them: Q_Relatorio,
    // Q_Abate, Q_Compras, Q_ValorPorPrazo, Q_ResumoPorPrazoPagamento, or Q_Analitico.
    QList<db::Query*> resultados() const;
    // The datasets of the last run's detail lines: Q_Analitico, or Q_Abate and Q_Compras.
    QList<db::Query*> detalhes() const;
    // The results as JsonDump writes them.
    void writeJson(QIODevice& out) const;

private:
    void runSintetico(const ReportParams& params);
    void runAnalitico(const ReportParams& params);

    MateriaPrimaDatasets* m_datasets;
    ReportParams::Estilo m_estilo = ReportParams::Estilo::Sintetico;
    bool m_concluido = false;
};

} // namespace materia_prima
