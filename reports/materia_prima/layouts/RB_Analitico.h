#pragma once

#include "platform/report/Report.h"
#include "reports/materia_prima/layouts/AnaliticoCaptions.h"
#include "reports/materia_prima/layouts/QueryPipeline.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <functional>
#include <optional>

namespace report {
class Band;
class Label;
} // namespace report

namespace materia_prima {

class MateriaPrimaDatasets;

// The analytic report, A4 landscape: every slaughter purchase line and raw-material reception
// of Q_Analitico, one line each, in the sections "FÊMEAS ABATIDAS", "MACHOS ABATIDOS" and
// "COMPRAS" (a group on SEXO) with the totals of each section and the grand totals. The page
// header carries the company logo and the filters of the run.
//
// Its texts are in the language of the session when the layout is built: a report built for
// each run follows the language the screen shows.
class RB_Analitico
{
    Q_DECLARE_TR_FUNCTIONS(materia_prima::RB_Analitico)

public:
    // The logo of the company of the database session (not necessarily the one chosen for the
    // report), or nothing when it has none.
    using LogoProvider = std::function<std::optional<QImage>()>;

    // The datasets are not owned and must outlive the report. `logo` is asked each time a page
    // header prints; it may be empty, which prints no logo.
    RB_Analitico(MateriaPrimaDatasets& datasets, LogoProvider logo);
    RB_Analitico(const RB_Analitico&) = delete;
    RB_Analitico& operator=(const RB_Analitico&) = delete;
    ~RB_Analitico();

    report::Report& report() { return m_report; }

    // The column headings the report prints, by field of Q_Analitico, for a workbook of its
    // lines: a column under a group heading is named with the group where its own heading
    // alone would not say what it holds ("Custo @"), and the supplier's code, which prints
    // under "Fornecedor" with the name, is "Código Fornecedor".
    static QHash<QString, QString> exportCaptions();

    // A section's name as Q_Analitico's QUEBRA gives it, in the session's language.
    static QString secao(const QString& quebra);
    // Whether a line is traced, "S" or "N" as RASTREADO gives it, in the session's language.
    static QString rastreado(const QString& simOuNao);

    // The filter lines of the page header; they keep these captions until set again.
    void setCaptions(const AnaliticoCaptions& captions);

    // Runs before each page header prints: puts a copy of the logo into ppImage1, or leaves
    // the box empty when there is no logo.
    void ppHeaderBand2BeforePrint(report::Band& band);

private:
    void buildPageHeader();
    void buildBody();
    void buildPageFooter();
    void readFirstRow();

    LogoProvider m_logo;
    QueryPipeline m_ppAnalitico;
    report::Report m_report;
    report::Label* m_usuario = nullptr;
};

} // namespace materia_prima
