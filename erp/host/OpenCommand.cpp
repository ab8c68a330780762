/*
 * Runs the module's report screen the way the ERP would: a HostSession opens the database and
 * loads the library, handOver() gives the module the connection, and an exported function shows
 * the screen. The screen is either modal, where the call itself lasts until it is closed, or
 * modeless, where this program runs the event loop. The module is released after the screen has
 * gone.
 */
#include "erp/host/OpenCommand.h"

#include "erp/host/HostSession.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QWidget>

namespace erp::host {

QString OpenCommand::name() const
{
    return QStringLiteral("open");
}

QString OpenCommand::summary() const
{
    return QStringLiteral("load the module on a database and open its report screen");
}

int OpenCommand::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Opens FILE as the ERP does, hands the connection over to the module "
                       "(DBSync), opens the screen \"Reporting Matéria-Prima\", and releases the "
                       "module (LibExit) when the screen is closed."));
    parser.addHelpOption();
    const QCommandLineOption company(QStringLiteral("company"),
                                     QStringLiteral("Company of the session (default 1)."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption language = languageOption();
    const QCommandLineOption modeless(
        QStringLiteral("modeless"),
        QStringLiteral("Show the screen modelessly, served by this program's loop."));
    parser.addOptions({company, language, modeless});
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("The ERP database: a file, or postgresql://USER@HOST:PORT/DB."));
    int status = Success;
    const QString usage = QStringLiteral("FILE [--company N] [--language N] [--modeless]");
    if (!parseArguments(parser, arguments, usage, &status))
        return status;
    const auto refuse = [&](const QString& message) {
        printError(
            QStringLiteral("erp-host open: %1\nUsage: erp-host open %2\n").arg(message, usage));
        return Refused;
    };
    bool companyOk = false;
    QString languageRefusal;
    HostSession::Options options;
    // The values are read here but judged below, so a wrong number of FILE arguments is reported
    // before a bad company or language.
    options.company = parser.value(company).toInt(&companyOk);
    options.language = languageOf(parser, language, &languageRefusal);
    if (parser.positionalArguments().size() != 1)
        return refuse(QStringLiteral("give exactly one FILE"));
    // Company 0 is refused: a session works in one company, so the code starts at 1.
    if (!companyOk || options.company < 1)
        return refuse(QStringLiteral("--company takes a company code (a whole number from 1), "
                                     "not \"%1\"")
                          .arg(parser.value(company)));
    if (!languageRefusal.isEmpty())
        return refuse(languageRefusal);
    options.databaseFile = parser.positionalArguments().constFirst();

    // From here on a failure leaves by exception, and the session's destructor then releases the
    // module.
    HostSession session(options);
    session.handOver();
    using ShowFn = int (*)(intptr_t, unsigned char);
    // The lookup follows the hand-over and throws when the export is missing. The cast must match
    // the module's own signature, as the compiler cannot check it.
    auto show = reinterpret_cast<ShowFn>(session.symbol("Ex_F_RReportingMateriaPrima"));
    if (parser.isSet(modeless)) {
        session.call([&] { return show(0, 0); });
        // The host's own loop serves a modeless screen. The module's screens never end a
        // host's loop when they close (an ERP goes on running); this host has nothing else to
        // show, so it ends once no window of the process is visible any more.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [] {
            // One visible top-level window is enough to keep the loop going, including a dialog or
            // a second window opened from the screen.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible())
                    return;
            QApplication::quit();
        });
        // The windows are looked at every 200 ms, so a screen closed 450 ms after the start ends
        // the loop at about 600 ms.
        watch.start(200);
        QApplication::exec();
    } else {
        // The second argument, 1 here and 0 above, selects the modal screen, so no loop of the
        // host's own is needed.
        session.call([&] { return show(0, 1); });
    }
    // Released explicitly so that an error on the way out reaches the caller; the destructor would
    // swallow it.
    session.release();
    return Success;
}

} // namespace erp::host
