// Shows the analytic report in the preview as the screen does, from a database file: lays it
// out whole in the viewer, shows the last page and the first, and reports the times. Run it
// under /usr/bin/time to read the preview's peak memory.

#include "base/DatabaseContract.h"
#include "platform/db/Database.h"
#include "platform/report/Document.h"
#include "platform/report/ui/Viewer.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/ReportRun.h"
#include "reports/materia_prima/layouts/RB_Analitico.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <exception>

using materia_prima::ReportParams;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: %s DB_FILE DD/MM/YYYY DD/MM/YYYY COMPANY (0: all)\n", argv[0]);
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
