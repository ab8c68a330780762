// erp-host: plays the ERP around the module, so that it can be run, shown and tested without
// the ERP. Each subcommand is a Command of its own.

#include "erp/host/Command.h"
#include "erp/host/ContractsCommand.h"
#include "erp/host/DatabaseBuilder.h"
#include "erp/host/DemoCommand.h"
#include "erp/host/InitDbCommand.h"
#include "erp/host/ModuleFailure.h"
#include "erp/host/OpenCommand.h"
#include "erp/host/ReportCommand.h"
#include "platform/core/FileName.h"
#include "platform/db/PasswordMask.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace {

using erp::host::Command;

void printUsage(std::FILE* stream, const std::vector<std::unique_ptr<Command>>& commands)
{
    QString text = QStringLiteral("Usage: erp-host COMMAND [ARGUMENTS]\n\nCommands:\n");
    for (const auto& command : commands)
        text += QStringLiteral("  %1 %2\n").arg(command->name(), -10).arg(command->summary());
    text += QStringLiteral("\nerp-host COMMAND --help describes a command.\n");
    std::fputs(text.toUtf8().constData(), stream);
}

} // namespace

int main(int argc, char* argv[])
{
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<erp::host::InitDbCommand>());
    commands.push_back(std::make_unique<erp::host::DemoCommand>());
    commands.push_back(std::make_unique<erp::host::OpenCommand>());
    commands.push_back(std::make_unique<erp::host::ReportCommand>());
    commands.push_back(std::make_unique<erp::host::ContractsCommand>());

    // Commands that show windows get a QApplication, the others run without a
    // display.
    bool windows = false;
    for (const auto& command : commands)
        windows = windows || (argc > 1 && command->name() == QString::fromLocal8Bit(argv[1]) &&
                              command->showsWindows());
    std::unique_ptr<QCoreApplication> application;
    // Without a display, windows are drawn off screen (reports written to files need no more).
    if (windows && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt would take options such as --style for itself: it gets only the
    // program's name, and the commands parse every argument.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(core::fileNameFromNative(argv[i])); // file names byte for byte
    static int qtArgc = 1;
    if (windows)
        application = std::make_unique<QApplication>(qtArgc, argv);
    else
        application = std::make_unique<QCoreApplication>(qtArgc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("erp-host"));

    arguments.removeFirst();
    if (arguments.isEmpty()) {
        printUsage(stderr, commands);
        return Command::Refused;
    }
    const QString requested = arguments.takeFirst();
    if (requested == QLatin1String("--help") || requested == QLatin1String("-h") ||
        requested == QLatin1String("help")) {
        printUsage(stdout, commands);
        return Command::Success;
    }
    for (const auto& command : commands) {
        if (command->name() != requested)
            continue;
        const auto report = [&](const std::exception& failure) {
            std::fprintf(stderr, "erp-host %s: %s\n", requested.toUtf8().constData(),
                         db::maskPasswords(QString::fromUtf8(failure.what())).toUtf8().constData());
        };
        try {
            return command->run(arguments);
        } catch (const erp::host::ModuleFailure& failure) {
            report(failure);
            return Command::exitStatusOf(failure.status());
        } catch (const std::exception& failure) {
            report(failure);
            return Command::Failure;
        }
    }
    std::fprintf(stderr, "erp-host: unknown command \"%s\"\n\n", requested.toUtf8().constData());
    printUsage(stderr, commands);
    return Command::Refused;
}
