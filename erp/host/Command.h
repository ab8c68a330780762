#pragma once

#include <QString>
#include <QStringList>

class QCommandLineOption;
class QCommandLineParser;

namespace erp::host {

/// One subcommand of erp-host, the program that plays the ERP around the module.
class Command
{
public:
    /// Exit statuses shared by the commands.
    static constexpr int Success = 0;
    /// The work failed.
    static constexpr int Failure = 1;
    /// Bad arguments, or a request the command turns down (such as overwriting a file).
    static constexpr int Refused = 2;
    /// The module refused the request (a period or code it does not take, no data).
    static constexpr int RequestRefused = 3;
    /// The database refused the connection or a statement failed.
    static constexpr int DatabaseFailed = 4;
    /// An output file was refused or could not be written.
    static constexpr int OutputFailed = 5;
    /// The report was written, but its e-mail did not go out.
    static constexpr int MailFailed = 6;

    /// The exit status for a failed call into the module with `moduleStatus` (MP_ERROR_...).
    static int exitStatusOf(int moduleStatus);

    virtual ~Command() = default;

    /// The word that selects the command: "init-db".
    virtual QString name() const = 0;
    /// One line for the program's list of commands.
    virtual QString summary() const = 0;
    /// Runs with the arguments after the command's name. Failures of the work may throw
    /// std::exception; the program reports them with the status Failure.
    virtual int run(const QStringList& arguments) = 0;
    /// Whether the command shows windows (and so needs a QApplication).
    virtual bool showsWindows() const { return false; }

protected:
    /// Parses `arguments` with `parser` (which must have its help option added). Returns false
    /// when the command must stop at once with `*exitStatus`: after printing its help, which
    /// starts with "Usage: erp-host <name> <usage>", or after reporting bad arguments.
    bool parseArguments(QCommandLineParser& parser, const QStringList& arguments,
                        const QString& usage, int* exitStatus) const;

    /// The option of the session's language (1 Portuguese, 2 Spanish, 3 English; default 1).
    static QCommandLineOption languageOption();
    /// The option's value; 0 and the reason in `*refusal` when it is no whole number.
    static int languageOf(const QCommandLineParser& parser, const QCommandLineOption& option,
                          QString* refusal);

    static void printOut(const QString& text);
    static void printError(const QString& text);
};

} // namespace erp::host
