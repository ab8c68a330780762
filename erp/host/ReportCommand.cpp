/*
 * Runs the module's report without a screen and writes it as JSON or PDF, sends it by e-mail, or
 * does several of these in one run. The command line is turned into an mp_report_request and
 * checked completely before a HostSession opens the database, so a refused run touches neither the
 * database nor the module. After the hand-over one export does the work, a different one when mail
 * is sent, and fills the result that the closing messages are built from.
 */
#include "erp/host/ReportCommand.h"

#include "erp/host/HostSession.h"
#include "materiaprima.h"
#include "platform/core/FileName.h"

#include <QCommandLineParser>
#include <QDate>
#include <QFile>
#include <QLocale>

namespace erp::host {

QString ReportCommand::name() const
{
    return QStringLiteral("report");
}

QString ReportCommand::summary() const
{
    return QStringLiteral("run the module's report without its screen and write it to files");
}

int ReportCommand::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Opens FILE as the ERP does, hands the connection over to the module and "
        "runs the report \"Reporting Matéria-Prima\" without its screen. Codes are 0 "
        "for all; the state filter takes a state code such as MS."));
    parser.addHelpOption();
    // Builds an option that takes a value. Those without a value, such as --previous-month, are
    // constructed directly, since a value name would make the parser expect one.
    const auto option = [](const char* name, const char* description, const char* value,
                           const QString& fallback = QString()) {
        return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description),
                                  QString::fromLatin1(value), fallback);
    };
    const QCommandLineOption style = option("style", "sintetico or analitico.", "STYLE");
    const QCommandLineOption from = option("from", "First day of the period.", "DD/MM/YYYY");
    const QCommandLineOption to = option("to", "Last day of the period.", "DD/MM/YYYY");
    const QCommandLineOption company =
        option("company", "Company (default 1; 0 for all).", "N", "1");
    const QCommandLineOption supplier = option("supplier", "Supplier (analytic).", "N", "0");
    const QCommandLineOption species = option("species", "Livestock species (analytic).", "N", "0");
    const QCommandLineOption city = option("city", "Municipality (analytic).", "N", "0");
    const QCommandLineOption uf = option("uf", "State (analytic).", "UF");
    const QCommandLineOption product = option("product", "Product (analytic).", "N", "0");
    const QCommandLineOption json = option("json", "Write the report's datasets as JSON.", "OUT");
    const QCommandLineOption pdf = option("pdf", "Write the report as PDF.", "OUT");
    const QCommandLineOption previousMonth(
        QStringLiteral("previous-month"),
        QStringLiteral("The period is the calendar month before today's (in place of --from and "
                       "--to)."));
    const QCommandLineOption mailTo =
        option("mail-to", "Send what the run wrote (the PDF always) by e-mail to these addresses.",
               "ADDR[,ADDR]");
    const QCommandLineOption mailCc = option("mail-cc", "Copies of the e-mail.", "ADDR[,ADDR]");
    const QCommandLineOption mailSubject = option(
        "mail-subject", "The e-mail's subject (default: the report, period and company).", "TEXT");
    const QCommandLineOption mailBody = option("mail-body", "The e-mail's text.", "TEXT");
    const QCommandLineOption mailWorkbook(
        QStringLiteral("mail-workbook"),
        QStringLiteral("Attach the report's data as an xlsx workbook as well."));
    const QCommandLineOption language = languageOption();
    parser.addOptions({style, from, to, previousMonth, company, supplier, species, city, uf,
                       product, json, pdf, mailTo, mailCc, mailSubject, mailBody, mailWorkbook,
                       language});
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("The ERP database: a file, or postgresql://USER@HOST:PORT/DB."));
    int status = Success;
    const QString usage = QStringLiteral(
        "FILE --style sintetico|analitico --from DD/MM/YYYY --to DD/MM/YYYY [--company N] "
        "[--supplier N] [--species N] [--city N] [--uf UF] [--product N] [--json OUT] [--pdf OUT] "
        "[--mail-to ADDR[,ADDR] [--mail-cc ADDR[,ADDR]] [--mail-subject TEXT] [--mail-body TEXT] "
        "[--mail-workbook]] [--language N]   (--previous-month in place of --from and --to)");
    if (!parseArguments(parser, arguments, usage, &status))
        return status;

    const auto refuse = [&](const QString& message) {
        printError(
            QStringLiteral("erp-host report: %1\nUsage: erp-host report %2\n").arg(message, usage));
        return Refused;
    };
    if (parser.positionalArguments().size() != 1)
        return refuse(QStringLiteral("give exactly one FILE"));

    // The braces zero the fields, so what is not filled in below reaches the module as 0 or null.
    mp_report_request request{};
    request.size = sizeof request;
    const QString styleName = parser.value(style);
    if (styleName == QLatin1String("analitico"))
        request.style = MP_REPORT_ANALITICO;
    else if (styleName == QLatin1String("sintetico"))
        request.style = MP_REPORT_SINTETICO;
    else
        return refuse(
            QStringLiteral("--style takes sintetico or analitico, not \"%1\"").arg(styleName));

    // A code is a whole number from 0 (all) to the largest code; anything else names its option.
    QString badCode;
    // Converts one code and remembers a problem instead of returning at once, so the five calls
    // below can be written plainly. The first bad code is kept: with "--supplier x --city y" the
    // message names --supplier. The 0 returned for a bad code is not used, because the run is
    // refused right after.
    const auto code = [&](const QCommandLineOption& o) {
        const QString text = parser.value(o).trimmed();
        bool valid = false;
        const qlonglong v = text.toLongLong(&valid);
        // The upper limit is the largest 32-bit signed integer. A double holds each whole number
        // up to it exactly, so the later conversion back to int loses nothing.
        if (!valid || v < 0 || v > 2147483647) {
            if (badCode.isEmpty())
                badCode = QStringLiteral("--%1 takes a code (a whole number from 0 to 2147483647), "
                                         "not \"%2\"")
                              .arg(o.names().constFirst(), parser.value(o));
            return 0.0;
        }
        return double(v);
    };
    request.company = code(company);
    request.supplier = code(supplier);
    request.species = code(species);
    request.city = code(city);
    request.product = code(product);
    if (!badCode.isEmpty())
        return refuse(badCode);
    QString languageRefusal;
    const int sessionLanguage = languageOf(parser, language, &languageRefusal);
    if (!languageRefusal.isEmpty())
        return refuse(languageRefusal);
    const bool sends = parser.isSet(mailTo);
    // Mail counts as output, so --mail-to alone is enough, without a file being named.
    if (!parser.isSet(json) && !parser.isSet(pdf) && !sends)
        return refuse(QStringLiteral(
            "the run would write nothing: give --json OUT, --pdf OUT, --mail-to ADDR or more"));
    // Pointers are used so that the loop reads the options without copying them; an option that
    // only shapes the e-mail is refused by name when there is no e-mail.
    for (const QCommandLineOption* o : {&mailCc, &mailSubject, &mailBody, &mailWorkbook})
        if (parser.isSet(*o) && !sends)
            return refuse(QStringLiteral("--%1 goes with --mail-to").arg(o->names().constFirst()));
    // Giving both would leave two periods to choose from, so the mix is refused even if the dates
    // agree.
    if (parser.isSet(previousMonth) && (parser.isSet(from) || parser.isSet(to)))
        return refuse(QStringLiteral("--previous-month takes the place of --from and --to"));
    // An option given as "--pdf=" counts as set but has no name to write to.
    for (const QCommandLineOption* o : {&json, &pdf})
        if (parser.isSet(*o) && parser.value(*o).isEmpty())
            return refuse(QStringLiteral("--%1 takes a file name, not an empty text")
                              .arg(o->names().constFirst()));

    QString fromValue = parser.value(from);
    QString toValue = parser.value(to);
    if (parser.isSet(previousMonth)) {
        // addMonths keeps to the length of the target month: from 31/03/2025 it gives 28/02/2025,
        // so the period becomes 01/02/2025 to 28/02/2025. From a day in January it moves to
        // December of the year before.
        const QDate first = QDate::currentDate().addMonths(-1);
        fromValue = QDate(first.year(), first.month(), 1).toString(QStringLiteral("dd/MM/yyyy"));
        toValue = QDate(first.year(), first.month(), first.daysInMonth())
                      .toString(QStringLiteral("dd/MM/yyyy"));
    }
    // The request holds bare pointers into these byte arrays, so they are named variables that
    // live until the report has run; the buffer of a temporary would be gone after its own line.
    const QByteArray fromText = fromValue.toUtf8();
    const QByteArray toText = toValue.toUtf8();
    const QByteArray ufText = parser.value(uf).toUtf8();
    const QByteArray jsonPath = core::fileNameToNative(parser.value(json));
    const QByteArray pdfPath = core::fileNameToNative(parser.value(pdf));
    request.date_from = fromText.constData();
    request.date_to = toText.constData();
    request.uf = ufText.constData();
    // A null path stands for an output that was not asked for, so the pointer depends on the
    // option being set and not on its text.
    request.json_path = parser.isSet(json) ? jsonPath.constData() : nullptr;
    request.pdf_path = parser.isSet(pdf) ? pdfPath.constData() : nullptr;
    mp_report_result result{};
    // The module writes its counts through this pointer, so `result` has to stay in scope until
    // after the call.
    request.result = &result;

    HostSession::Options options;
    options.databaseFile = parser.positionalArguments().constFirst();
    // The report can cover all companies with 0, but the session needs one to work in, so it takes
    // company 1 then; "--company 3" uses 3 for both.
    options.company = request.company > 0 ? int(request.company) : 1;
    options.language = sessionLanguage;
    // Opens the database and loads the library, and handOver() must follow before an export is
    // called. If either throws, no message about written files appears.
    HostSession session(options);
    session.handOver();
    using RunFn = int (*)(const mp_report_request*);
    // Looked up on both paths, so a library without this export fails here even when the report is
    // to be mailed.
    auto runReport = reinterpret_cast<RunFn>(session.symbol("Ex_RReportingMateriaPrimaArquivo"));
    const QByteArray mailToText = parser.value(mailTo).toUtf8();
    const QByteArray mailCcText = parser.value(mailCc).toUtf8();
    const QByteArray subjectText = parser.value(mailSubject).toUtf8();
    const QByteArray bodyText = parser.value(mailBody).toUtf8();
    // The sending export gets the same report request along with the mail, so one call covers the
    // files and the e-mail, and the plain export is not called as well.
    if (sends) {
        mp_mail_request mail{};
        mail.size = sizeof mail;
        mail.flags = parser.isSet(mailWorkbook) ? MP_MAIL_ATTACH_WORKBOOK : 0u;
        // As with the report request, these pointers borrow from the byte arrays above, which
        // outlive the call.
        mail.to = mailToText.constData();
        mail.cc = mailCcText.constData();
        mail.subject = subjectText.constData();
        mail.body = bodyText.constData();
        using SendFn = int (*)(const mp_report_request*, const mp_mail_request*);
        auto send = reinterpret_cast<SendFn>(session.symbol("Ex_RReportingMateriaPrimaEnvia"));
        session.call([&] { return send(&request, &mail); });
    } else {
        session.call([&] { return runReport(&request); });
    }
    // `result` belongs to this function and not to the library, so its counts can still be read
    // once the module is unloaded.
    session.release();

    // The English locale groups digits the same way on each machine: 12345 rows are shown as
    // 12,345.
    const QString rows = QLocale(QLocale::English).toString(qulonglong(result.rows));
    if (parser.isSet(json))
        printOut(QStringLiteral("wrote %1 (the report's datasets, %2 detail rows)\n")
                     .arg(parser.value(json), rows));
    if (parser.isSet(pdf))
        printOut(
            QStringLiteral("wrote %1 (%2 %3)\n")
                .arg(parser.value(pdf))
                .arg(result.pdf_pages)
                .arg(result.pdf_pages == 1 ? QStringLiteral("page") : QStringLiteral("pages")));
    // Reached when the sending call returned 0; a failure would have left through the exception
    // thrown by call().
    if (sends)
        printOut(QStringLiteral("sent the report (%1 %2) by e-mail to %3\n")
                     .arg(result.pdf_pages)
                     .arg(result.pdf_pages == 1 ? QStringLiteral("page") : QStringLiteral("pages"))
                     .arg(QString::fromUtf8(mailToText)));
    return Success;
}

} // namespace erp::host
