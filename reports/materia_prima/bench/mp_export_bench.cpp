// Runs the analytic report unattended on a database file and exports its lines to a workbook,
// reporting how long each step took: the figure to watch when the workbook export changes.

#include "base/DatabaseContract.h"
#include "forms/WorkbookExport.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/ReportRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <exception>

using materia_prima::ReportParams;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name is args[0], so five entries mean four arguments given; COMPANY, when
    // present, is args[5].
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: %s DB_FILE DD/MM/YYYY DD/MM/YYYY XLSX_FILE [COMPANY]\n",
                     argv[0]);
        return 2;
    }
    ReportParams params;
    params.estilo = ReportParams::Estilo::Analitico;
    // Text that does not fit the format gives an invalid date, which run() refuses before opening
    // anything.
    params.dataInicial = QDate::fromString(args[2], QStringLiteral("dd/MM/yyyy"));
    params.dataFinal = QDate::fromString(args[3], QStringLiteral("dd/MM/yyyy"));
    // Text that is no number turns into 0.
    if (args.size() > 5)
        params.codigoEmpresa = args[5].toDouble();
    try {
        // Declared ahead of the run, so it is destroyed after the run and its datasets; it must
        // also be open before ReportRun builds them.
        db::Database database;
        contract::openDatabaseFile(database, args[1]);

        QElapsedTimer clock;
        clock.start();
        materia_prima::ReportRun run;
        run.run(params);
        // Reads the time and starts again from zero, so the workbook's figure leaves the queries
        // out. Building the datasets counts as queries.
        const qint64 queries = clock.restart();
        db::Query& lines = run.datasets().analitico();
        WorkbookExport::write(args[4], {{QStringLiteral("Analítico"), &lines, {}, {}}});
        const qint64 workbook = clock.elapsed();
        std::fprintf(stderr, "queries %lld ms, workbook %lld ms, %d rows x %d fields\n", queries,
                     workbook, lines.recordCount(), lines.fieldCount());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
