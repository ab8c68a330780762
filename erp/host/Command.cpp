/*
 * Gives the subcommands of erp-host their common handling of arguments, exit statuses and output.
 * A command sets up its parser and calls parseArguments(); on false it returns the status stored
 * there. Failed module calls are turned into exit statuses by exitStatusOf(), and text for the
 * user leaves through printOut() and printError().
 */
#include "erp/host/Command.h"

#include "materiaprima.h"
#include "platform/core/FileName.h"

#include <QCommandLineParser>

#include <cstdio>

namespace erp::host {

bool Command::parseArguments(QCommandLineParser& parser, const QStringList& arguments,
                             const QString& usage, int* exitStatus) const
{
    const QString usageLine = QStringLiteral("Usage: erp-host %1 %2").arg(name(), usage);
    // The parser skips the first entry of its list as the program's name, so one is put in front.
    // parse() hands errors back, where process() would end the program.
    if (!parser.parse(QStringList{QStringLiteral("erp-host")} + arguments)) {
        printError(
            QStringLiteral("erp-host %1: %2\n%3\n").arg(name(), parser.errorText(), usageLine));
        *exitStatus = Refused;
        return false;
    }
    // An option written without its value takes the next option as the value ("--style --from
    // 01/03/2026"); say so instead of failing later on what is left over.
    for (const QString& option : parser.optionNames()) {
        // This runs before the help test: in "--wsdl --help" the parser takes "--help" as the
        // folder, so help is not set and the line is refused here. A value with a single dash,
        // such as -1, passes.
        for (const QString& value : parser.values(option)) {
            if (value.startsWith(QLatin1String("--"))) {
                printError(QStringLiteral("erp-host %1: --%2 is missing its value (\"%3\" is the "
                                          "next option)\n%4\n")
                               .arg(name(), option, value, usageLine));
                *exitStatus = Refused;
                return false;
            }
        }
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // Qt's own usage line names the executable's path; ours names the command.
        QString help = parser.helpText();
        // The replaced part ends just before the first line break, which keeps the description on
        // its own line.
        help.replace(0, help.indexOf(QLatin1Char('\n')), usageLine);
        printOut(help);
        *exitStatus = Success;
        return false;
    }
    return true;
}

int Command::exitStatusOf(int moduleStatus)
{
    switch (moduleStatus) {
    case MP_ERROR_REQUEST:
        return RequestRefused;
    case MP_ERROR_DATABASE:
        return DatabaseFailed;
    case MP_ERROR_OUTPUT:
        return OutputFailed;
    case MP_ERROR_MAIL:
        return MailFailed;
    // A module status without a case above ends as the general Failure.
    default:
        return Failure;
    }
}

QCommandLineOption Command::languageOption()
{
    return QCommandLineOption(QStringLiteral("language"),
                              QStringLiteral("1 Portuguese, 2 Spanish, 3 English (default 1)."),
                              QStringLiteral("N"), QStringLiteral("1"));
}

int Command::languageOf(const QCommandLineParser& parser, const QCommandLineOption& option,
                        QString* refusal)
{
    bool ok = false;
    // Text that is no number or does not fit an int is refused; the range is not checked, so 7
    // passes as well as 2.
    const int language = parser.value(option).toInt(&ok);
    if (ok)
        return language;
    *refusal =
        QStringLiteral(
            "--language takes a whole number (1 Portuguese, 2 Spanish, 3 English), not \"%1\"")
            .arg(parser.value(option));
    // "--language 0" also returns 0, so a caller recognizes a refusal by the text in *refusal,
    // which is set only here.
    return 0;
}

void Command::printOut(const QString& text)
{
    // File names go back out byte for byte, as they came in.
    std::fputs(core::fileNameToNative(text).constData(), stdout);
    // Flushed at once so that the text comes out ahead of anything printed to stderr afterwards.
    std::fflush(stdout);
}

void Command::printError(const QString& text)
{
    std::fputs(core::fileNameToNative(text).constData(), stderr);
}

} // namespace erp::host
