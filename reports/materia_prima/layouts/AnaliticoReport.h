#pragma once

#include "reports/materia_prima/layouts/AnaliticoCaptions.h"
#include "reports/materia_prima/layouts/RB_Analitico.h"

#include <QImage>
#include <optional>

namespace materia_prima {

class MateriaPrimaDatasets;
struct ReportParams;

// The analytic report of one run, as every device takes it: the screen's preview, the
// printer, a PDF file and the unattended run.
class AnaliticoReport
{
public:
    // The captions of a run that has no screen: each filter as the description of its code.
    static AnaliticoCaptions captionsFor(const ReportParams& p);

    // The datasets are not owned and must outlive the report. `logo` is asked at most once:
    // the session's company does not change during one report, so every page shows the same
    // picture (which a PDF then holds once).
    AnaliticoReport(MateriaPrimaDatasets& datasets, const AnaliticoCaptions& captions,
                    RB_Analitico::LogoProvider logo);
    // The company logo of the database session, with the captions of `p`.
    AnaliticoReport(MateriaPrimaDatasets& datasets, const ReportParams& p);
    AnaliticoReport(const AnaliticoReport&) = delete;
    AnaliticoReport& operator=(const AnaliticoReport&) = delete;

    report::Report& report() { return m_layout.report(); }

private:
    std::optional<QImage> logo();

    RB_Analitico::LogoProvider m_source;
    std::optional<std::optional<QImage>> m_logo;
    RB_Analitico m_layout;
};

} // namespace materia_prima
