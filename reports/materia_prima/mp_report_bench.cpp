// Runs the raw-material report unattended on a database file and writes its datasets as
// JSON, reporting how long each step took.

#include "module/core/DatabaseContract.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/ReportRefusal.h"
#include "reports/materia_prima/ReportRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <exception>

using materia_prima::ReportParams;

// Exits with 0 when the datasets are written, 2 when arguments are missing, 3 when the run refuses
// the parameters and 1 for any other failure. The JSON goes to the file alone; timings, row counts
// and errors go to stderr.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name is args[0], so the four required arguments make a list of at least
    // five.
    if (args.size() < 5) {
        std::fprintf(
            stderr,
            "usage: %s DB_FILE sintetico|analitico DD/MM/YYYY DD/MM/YYYY [JSON_FILE] [COMPANY]\n",
            argv[0]);
        return 2;
    }
    ReportParams params;
    // Case does not matter, and any word other than "analitico" selects the synthetic style.
    params.estilo = args[2].compare(QStringLiteral("analitico"), Qt::CaseInsensitive) == 0
                        ? ReportParams::Estilo::Analitico
                        : ReportParams::Estilo::Sintetico;
    params.dataInicial = QDate::fromString(args[3], QStringLiteral("dd/MM/yyyy"));
    params.dataFinal = QDate::fromString(args[4], QStringLiteral("dd/MM/yyyy"));
    const QString saida = args.size() > 5 ? args[5] : QStringLiteral("/dev/null");
    // COMPANY is read by position, so it can be given only after a JSON_FILE; without it the
    // default of ReportParams stands.
    if (args.size() > 6)
        params.codigoEmpresa = args[6].toDouble();

    try {
        db::Database database;
        contract::openDatabaseFile(database, args[1]);

        QElapsedTimer relogio;
        relogio.start();
        materia_prima::ReportRun run;
        run.run(params);
        // restart() returns the time of the run and starts again from zero, so the second figure
        // covers opening and writing the file.
        const qint64 consulta = relogio.restart();

        QFile file(saida);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(saida));
            return 1;
        }
        run.writeJson(file);
        file.close();
        const qint64 escrita = relogio.elapsed();

        std::fprintf(stderr, "run %lld ms, json %lld ms\n", consulta, escrita);
        for (db::Query* q : run.resultados())
            std::fprintf(stderr, "  %s: %d rows\n", qPrintable(q->objectName()), q->recordCount());
    } catch (const materia_prima::ReportRefusal& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
