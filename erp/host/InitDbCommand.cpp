#include "erp/host/InitDbCommand.h"

#include "platform/core/FileName.h"

#include "erp/PostgresSchema.h"
#include "erp/host/DatabaseBuilder.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <unistd.h>

#include <optional>

namespace erp::host {

QString InitDbCommand::name() const
{
    return QStringLiteral("init-db");
}

QString InitDbCommand::summary() const
{
    return QStringLiteral("create a stand-in ERP database, optionally with demo data");
}

int InitDbCommand::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Creates the stand-in ERP database FILE: every table and view the module "
                       "reads, the ERP's messages and the role password of the deployment "
                       "setting (MATERIAPRIMA_ROLE_PASSWORD, else the file "
                       "materiaprima/role-password in the user's configuration folder, created "
                       "when missing)."));
    parser.addHelpOption();
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Fill in demo data."));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the demo data (default 1)."),
                                  QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption lines(
        QStringLiteral("lines"),
        QStringLiteral("Number of priced slaughter lines of the demo data (default 20000)."),
        QStringLiteral("N"), QStringLiteral("20000"));
    const QCommandLineOption force(
        QStringLiteral("force"),
        QStringLiteral("Replace FILE when it exists (on PostgreSQL: the ERP's schemas)."));
    parser.addOptions({demo, seed, lines, force});
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("The database to create: a file, or a PostgreSQL database given as "
                       "postgresql://USER@HOST:PORT/DB."));

    int status = Success;
    const QString usage = QStringLiteral("FILE [--demo] [--seed N] [--lines N] [--force]");
    if (!parseArguments(parser, arguments, usage, &status))
        return status;

    // Prints the reason with the usage line and hands back the exit status, so each check below
    // can refuse with a single return.
    const auto refuse = [&](const QString& message) {
        printError(QStringLiteral("erp-host init-db: %1\nUsage: erp-host init-db %2\n")
                       .arg(message, usage));
        return Refused;
    };
    if (parser.positionalArguments().size() != 1)
        return refuse(QStringLiteral("give exactly one FILE"));
    // isSet() is needed here because seed and lines have default values: value() would give "1"
    // and "20000" even when neither option was typed.
    if (!parser.isSet(demo) && (parser.isSet(seed) || parser.isSet(lines)))
        return refuse(QStringLiteral("--seed and --lines need --demo"));

    std::optional<DemoOptions> options;
    if (parser.isSet(demo)) {
        bool seedValid = false;
        bool linesValid = false;
        // The optional must hold a value before its fields are written through the arrow below.
        options.emplace();
        options->seed = parser.value(seed).toULongLong(&seedValid);
        options->lines = parser.value(lines).toLongLong(&linesValid);
        if (!seedValid)
            return refuse(
                QStringLiteral("--seed takes a whole number, not \"%1\"").arg(parser.value(seed)));
        if (!linesValid || options->lines < 0)
            return refuse(QStringLiteral("--lines takes a whole number of 0 or more, not \"%1\"")
                              .arg(parser.value(lines)));
    }

    const QString path = parser.positionalArguments().constFirst();
    // The server case is settled first, since an address is not a file name and the check for an
    // existing file further down would mean nothing for it.
    if (DatabaseBuilder::isServerAddress(path)) {
        try {
            // Just the schema that exists already is turned into a refusal here; other failures go
            // on to the caller as exceptions.
            DatabaseBuilder::buildOnServer(path, options, parser.isSet(force));
        } catch (const erp::SchemaExists&) {
            // displayAddress is used in both messages because the address may carry a password.
            printError(QStringLiteral("erp-host init-db: %1 already holds the ERP's schema; it "
                                      "is left as it is (use --force to replace it)\n")
                           .arg(DatabaseBuilder::displayAddress(path)));
            return Refused;
        }
        printOut(QStringLiteral("created %1\n").arg(DatabaseBuilder::displayAddress(path)));
        return Success;
    }
    // This check has to precede build(), which replaces an existing file without asking. With
    // --force the old file stays in place until the new one is complete.
    if (::access(core::fileNameToNative(path).constData(), F_OK) == 0 && !parser.isSet(force)) {
        printError(QStringLiteral("erp-host init-db: %1 already exists; it is left as it is "
                                  "(use --force to replace it)\n")
                       .arg(path));
        return Refused;
    }

    DatabaseBuilder::build(path, options);
    printOut(QStringLiteral("created %1\n").arg(path));
    return Success;
}

} // namespace erp::host
