/*
 * Makes sure the user's demo database is there and prints a summary of what it holds. The run
 * checks its arguments first, then has DemoDatabase create the file if it is missing, and
 * afterwards opens that file read-only for describe(), which builds the whole report as one text
 * from SQL queries. Refusals and progress go through printError, the report through printOut.
 */
#include "erp/host/DemoCommand.h"

#include "erp/Connection.h"
#include "erp/Statement.h"
#include "erp/host/DemoDatabase.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>

namespace erp::host {
namespace {

QString describe(const Connection& connection)
{
    // The handle is borrowed from `connection`, which has to outlive the statements below.
    sqlite3* db = connection.handle();
    QString text;

    text += QStringLiteral("Companies:\n");
    Statement companies(db, "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, length(LOGOTIPO) "
                            "FROM EMPRESA ORDER BY CODIGO_EMPRESA");
    while (companies.step()) {
        // length() of a NULL logo is NULL too, so a company without a logo is told apart from one
        // whose logo has 0 bytes.
        const QString logo = companies.isNull(2)
                                 ? QStringLiteral("no logo")
                                 : QStringLiteral("logo of %1 bytes").arg(companies.columnInt64(2));
        text += QStringLiteral("  %1  %2  (%3)\n")
                    .arg(companies.columnInt64(0), 3)
                    .arg(companies.columnText(1), logo);
    }

    text += QStringLiteral("Rows per table:\n");
    QStringList tables;
    // The type filter leaves views out, and the name filter drops SQLite's internal tables, such
    // as sqlite_sequence.
    Statement names(db, "SELECT name FROM sqlite_schema WHERE type = 'table' "
                        "AND name NOT LIKE 'sqlite%' ORDER BY name");
    while (names.step())
        tables << names.columnText(0);
    for (const QString& table : tables) {
        // The names come from the database's own catalogue, quoted all the same: an identifier
        // between double quotes, its own double quotes doubled.
        QString quoted = table;
        // A table called a"b becomes "a""b" in the query; without the doubling its quote would end
        // the identifier early.
        quoted.replace(u'"', QStringLiteral("\"\""));
        const QByteArray sql = "SELECT count(*) FROM \"" + quoted.toUtf8() + "\"";
        Statement count(db, sql.constData());
        count.step();
        // A width of -32 pads the name on its right and 10 pads the count on its left, so the
        // columns line up; a longer name is printed whole and pushes its count along.
        text += QStringLiteral("  %1 %2\n").arg(table, -32).arg(count.columnInt64(0), 10);
    }

    // An aggregate without GROUP BY gives one row even on an empty table, with NULL in both
    // columns. That is why a single step() is enough and why the NULLs are turned into "none"
    // below.
    Statement slaughter(db, "SELECT min(DATA), max(DATA) FROM LOTE_ABATE");
    slaughter.step();
    Statement receptions(db, "SELECT min(DATA_RECEPCAO), max(DATA_RECEPCAO) "
                             "FROM RECEPCAO_MATERIA_PRIMA");
    receptions.step();
    const QString none = QStringLiteral("none");
    text +=
        QStringLiteral("Period covered:\n  slaughter      %1 to %2\n  raw materials  %3 to %4\n")
            .arg(slaughter.isNull(0) ? none : slaughter.columnText(0),
                 slaughter.isNull(1) ? none : slaughter.columnText(1),
                 receptions.isNull(0) ? none : receptions.columnText(0),
                 receptions.isNull(1) ? none : receptions.columnText(1));
    return text;
}

} // namespace

QString DemoCommand::name() const
{
    return QStringLiteral("demo");
}

QString DemoCommand::summary() const
{
    return QStringLiteral("show the user's demo database, creating it when missing");
}

int DemoCommand::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Uses the demo database %1, creating it with demo data when it is "
                       "missing, and shows what it holds.")
            .arg(DemoDatabase::path()));
    parser.addHelpOption();
    const QCommandLineOption lines(
        QStringLiteral("lines"),
        QStringLiteral("Priced slaughter lines of a demo database created now (default %1).")
            .arg(DemoDatabase::DefaultLines),
        QStringLiteral("N"), QString::number(DemoDatabase::DefaultLines));
    parser.addOption(lines);

    int status = Success;
    const QString usage = QStringLiteral("[--lines N]");
    if (!parseArguments(parser, arguments, usage, &status))
        return status;
    bool valid = false;
    // `valid` turns false for text such as "abc" or "1.5" and for a number too large for 64 bits;
    // a negative number converts, so it is tested separately.
    const qint64 lineCount = parser.value(lines).toLongLong(&valid);
    QString problem;
    if (!parser.positionalArguments().isEmpty())
        problem = QStringLiteral("the demo database takes no FILE");
    else if (!valid || lineCount < 0)
        problem = QStringLiteral("--lines takes a whole number of 0 or more, not \"%1\"")
                      .arg(parser.value(lines));
    if (!problem.isEmpty()) {
        printError(
            QStringLiteral("erp-host demo: %1\nUsage: erp-host demo %2\n").arg(problem, usage));
        return Refused;
    }

    const QString path = DemoDatabase::path();
    // This look decides just whether the progress message appears; ensure() checks for the file
    // again and its result tells whether one was created.
    if (!QFileInfo::exists(path))
        printError(QStringLiteral("creating the demo database %1 with %2 priced slaughter lines\n")
                       .arg(path)
                       .arg(lineCount));
    if (!DemoDatabase::ensure(lineCount) && parser.isSet(lines))
        printError(QStringLiteral("erp-host demo: the demo database exists already; --lines "
                                  "applies only when it is created\n"));

    const Connection connection(path, Connection::Mode::ReadOnly);
    printOut(QStringLiteral("Demo database: %1\n").arg(path) + describe(connection));
    return Success;
}

} // namespace erp::host
