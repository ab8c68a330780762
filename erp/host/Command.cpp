#include "erp/host/Command.h"

#include <QCommandLineParser>

#include <cstdio>

namespace erp::host {

bool Command::parseArguments(QCommandLineParser& parser, const QStringList& arguments,
                             const QString& usage, int* exitStatus) const
{
    const QString usageLine = QStringLiteral("Usage: erp-host %1 %2").arg(name(), usage);
    if (!parser.parse(QStringList{QStringLiteral("erp-host")} + arguments)) {
        printError(
            QStringLiteral("erp-host %1: %2\n%3\n").arg(name(), parser.errorText(), usageLine));
        *exitStatus = Refused;
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // Qt's own usage line names the executable's path; ours names the command.
        QString help = parser.helpText();
        help.replace(0, help.indexOf(QLatin1Char('\n')), usageLine);
        printOut(help);
        *exitStatus = Success;
        return false;
    }
    return true;
}

void Command::printOut(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void Command::printError(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stderr);
}

} // namespace erp::host
