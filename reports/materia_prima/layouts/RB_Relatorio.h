#pragma once

#include "platform/report/Report.h"
#include "reports/materia_prima/layouts/QueryPipeline.h"

#include <QCoreApplication>
#include <QHash>

namespace report {
class Band;
class Label;
class Subreport;
} // namespace report

namespace materia_prima {

class MateriaPrimaDatasets;

// The synthetic report, A4 portrait: under the page header with company and period, one group
// per company (Q_Relatorio has one row) whose header holds the sections "Abate" (slaughter by
// sex and species, Q_Abate) and "Compras" (purchases by product, Q_Compras), and the summary
// by payment term (Q_ResumoPorPrazoPagamento) after it.
//
// The report reads the datasets as the run left them, open; it never sets their parameters.
// Its texts are in the language of the session when the layout is built: a report built for
// each run follows the language the screen shows.
class RB_Relatorio
{
    Q_DECLARE_TR_FUNCTIONS(materia_prima::RB_Relatorio)

public:
    // The datasets are not owned and must outlive the report.
    explicit RB_Relatorio(MateriaPrimaDatasets& datasets);
    RB_Relatorio(const RB_Relatorio&) = delete;
    RB_Relatorio& operator=(const RB_Relatorio&) = delete;
    ~RB_Relatorio();

    report::Report& report() { return m_report; }

    // The sections of the report, each a worksheet of its own in a workbook of its data.
    enum class Section
    {
        Abate,
        Compras,
        Resumo,
    };
    // The column headings `section` prints, by field of its dataset: a column under a group
    // heading is named with the group where its own heading alone would not say what it
    // holds ("Custo / Cab", "Valor Abate"); the product's code, which prints under "Produto"
    // with the description, is "Código Produto".
    static QHash<QString, QString> exportCaptions(Section section);

    // A sex as Q_Abate's TIPO_SEXO gives it, in the session's language.
    static QString sexo(const QString& tipoSexo);

    // Runs before the company group's header prints: a section without rows in the period is
    // left out. The black bar of "Abate" and its table show only when Q_Abate has rows; the
    // whole section "Compras" only when Q_Compras has rows.
    void ppGroupHeaderBand1BeforePrint(report::Band& band);

private:
    void buildPageHeader();
    void buildSections();
    void buildAbate(report::Subreport& subreport);
    void buildCompras(report::Subreport& subreport);
    void buildResumo(report::Subreport& subreport);
    void buildPageFooter();
    void readHeaderRow();

    MateriaPrimaDatasets& m_datasets;
    QueryPipeline m_ppBDEPipeline1;
    QueryPipeline m_ppAbate;
    QueryPipeline m_ppCompras;
    QueryPipeline m_ppResumo;
    report::Report m_report;
    report::Label* m_empresa = nullptr;
    report::Label* m_periodo = nullptr;
    report::Label* m_usuario = nullptr;
};

} // namespace materia_prima
