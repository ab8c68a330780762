// Shows the analytic report in the preview as the screen does, from a database file: lays it
// out whole in the viewer, shows the last page and the first, and reports the times. Run it
// under /usr/bin/time to read the preview's peak memory.
//
// With --find TEXT it instead looks for TEXT as the preview's find box does, from the moment
// the first page shows (the layout going on meanwhile), then again from the first page over
// the finished report, and counts the matches of every page.

#include "base/DatabaseContract.h"
#include "platform/db/Database.h"
#include "platform/report/Document.h"
#include "platform/report/TextSearch.h"
#include "platform/report/ui/Viewer.h"
#include "platform/report/ui/ViewerFind.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/ReportRun.h"
#include "reports/materia_prima/layouts/RB_Analitico.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <cstdio>
#include <exception>

using materia_prima::ReportParams;

namespace {

// Runs one find of the viewer's find to its end: the page it turned to (0: none) and the time.
std::pair<int, qint64> timeFind(report::Viewer& viewer, const QString& text)
{
    report::ViewerFind find(viewer);
    find.setText(text);
    QEventLoop loop;
    int page = 0;
    QObject::connect(&find, &report::ViewerFind::found, &loop, [&] {
        page = viewer.absolutePageNo();
        loop.quit();
    });
    QObject::connect(&find, &report::ViewerFind::notFound, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    find.findNext();
    if (find.isSearching())
        loop.exec();
    return {page, clock.elapsed()};
}

int findBench(report::Viewer& viewer, const QString& text)
{
    const auto [duringLayout, duringMs] = timeFind(viewer, text);
    viewer.finishLayout();
    viewer.firstPage();
    const auto [finished, finishedMs] = timeFind(viewer, text);
    QElapsedTimer clock;
    clock.start();
    const std::shared_ptr<const report::Document> document = viewer.document();
    const report::TextSearch search(text);
    int matches = 0;
    int pages = 0;
    for (int i = 0; i < document->pageCount(); ++i) {
        const int n = search.count(*document->page(i), document->printedPageCount());
        matches += n;
        pages += n > 0 ? 1 : 0;
    }
    std::fprintf(stderr,
                 "find \"%s\": from page 1 while laying out, page %d after %lld ms; over the "
                 "%d finished pages, page %d after %lld ms; %d matches on %d pages, all pages "
                 "read in %lld ms (%d pages waiting on disk)\n",
                 qPrintable(text), duringLayout, duringMs, document->pageCount(), finished,
                 finishedMs, matches, pages, clock.elapsed(), document->pagesOnDisk());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr,
                     "usage: %s DB_FILE DD/MM/YYYY DD/MM/YYYY COMPANY (0: all) [--find TEXT]\n",
                     argv[0]);
        return 2;
    }
    ReportParams params;
    params.estilo = ReportParams::Estilo::Analitico;
    params.dataInicial = QDate::fromString(args[2], QStringLiteral("dd/MM/yyyy"));
    params.dataFinal = QDate::fromString(args[3], QStringLiteral("dd/MM/yyyy"));
    params.codigoEmpresa = args[4].toDouble();
    try {
        db::Database database;
        contract::openDatabaseFile(database, args[1]);

        QElapsedTimer clock;
        clock.start();
        materia_prima::ReportRun run;
        run.run(params);
        materia_prima::RB_Analitico layout(run.datasets(), [] { return std::optional<QImage>(); });

        report::Viewer viewer;
        viewer.resize(1200, 800);
        viewer.show();
        viewer.setReport(&layout.report());
        viewer.firstPage();
        viewer.grab();
        const qint64 firstPage = clock.elapsed();
        if (args.size() >= 7 && args[5] == QStringLiteral("--find"))
            return findBench(viewer, args[6]);
        viewer.finishLayout();
        const qint64 allPages = clock.elapsed();
        viewer.lastPage();
        // The foot of the last page as it prints, page number included.
        const QStringList texts = viewer.document()->pageTexts(viewer.pageCount() - 1);
        const QString last = texts.mid(std::max<qsizetype>(0, texts.size() - 4)).join(u' ');
        viewer.grab();
        viewer.firstPage();
        viewer.grab();
        std::fprintf(stderr,
                     "preview: first page shown after %lld ms; %d pages laid out in %lld ms "
                     "(%d of them waiting on disk); the last page ends \"%s\"; %lld ms in all\n",
                     firstPage, viewer.pageCount(), allPages, viewer.document()->pagesOnDisk(),
                     qPrintable(last), clock.elapsed());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
