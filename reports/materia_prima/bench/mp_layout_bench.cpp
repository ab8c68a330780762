// Lays the raw-material report out from a database file and writes it as PDF, reporting
// when the first page was ready, when the last one was, and how long the PDF took.

#include "base/DatabaseContract.h"
#include "platform/db/Database.h"
#include "platform/report/Document.h"
#include "platform/report/Layouter.h"
#include "platform/report/PdfDevice.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/ReportRun.h"
#include "reports/materia_prima/layouts/RB_Analitico.h"
#include "reports/materia_prima/layouts/RB_Relatorio.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <memory>

using materia_prima::ReportParams;

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is built, so this has to come
    // first. A value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        std::fprintf(stderr,
                     "usage: %s DB_FILE sintetico|analitico DD/MM/YYYY DD/MM/YYYY PDF_FILE\n",
                     argv[0]);
        return 2;
    }
    ReportParams params;
    // Only the exact lower-case word chooses the analytic style; anything else, a misspelling
    // included, runs the synthetic one.
    params.estilo = args[2] == QLatin1String("analitico") ? ReportParams::Estilo::Analitico
                                                          : ReportParams::Estilo::Sintetico;
    params.dataInicial = QDate::fromString(args[3], QStringLiteral("dd/MM/yyyy"));
    params.dataFinal = QDate::fromString(args[4], QStringLiteral("dd/MM/yyyy"));
    params.codigoEmpresa = 1;
    try {
        db::Database database;
        contract::openDatabaseFile(database, args[1]);

        QElapsedTimer clock;
        clock.start();
        materia_prima::ReportRun run;
        run.run(params);
        const qint64 queries = clock.restart();

        // Both holders live outside the branches, since `layout` only points into the one that is
        // filled and the layouter uses it until the PDF is written.
        std::unique_ptr<materia_prima::RB_Analitico> analitico;
        std::unique_ptr<materia_prima::RB_Relatorio> sintetico;
        report::Report* layout = nullptr;
        if (params.estilo == ReportParams::Estilo::Analitico) {
            // The callback supplies no image, so the layout runs without one.
            analitico = std::make_unique<materia_prima::RB_Analitico>(
                run.datasets(), [] { return std::optional<QImage>(); });
            layout = &analitico->report();
        } else {
            sintetico = std::make_unique<materia_prima::RB_Relatorio>(run.datasets());
            layout = &sintetico->report();
        }
        report::Layouter layouter(*layout);
        layouter.layoutNextPage();
        // Read without restarting the clock: the time for all pages below includes this first one,
        // and both include building the layout object.
        const qint64 firstPage = clock.elapsed();
        layouter.layoutAll();
        const qint64 allPages = clock.restart();
        // Writes the document the layouter has already filled, so this step times the PDF output
        // alone.
        report::PdfDevice(*layouter.document()).write(args[5]);
        const qint64 pdf = clock.elapsed();
        const int pages = layouter.document()->pageCount();
        // The rate sets the pages against layout and PDF time together, queries left out: 200
        // pages with 1500 ms of layout and 500 ms of PDF give 200 * 1000 / 2000 = 100 pages/s.
        std::fprintf(stderr,
                     "queries %lld ms; first page after %lld ms; %d pages laid out in %lld ms; PDF "
                     "in %lld ms; "
                     "%.0f pages/s (layout + PDF)\n",
                     queries, firstPage, pages, allPages, pdf,
                     pages * 1000.0 / double(allPages + pdf));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
