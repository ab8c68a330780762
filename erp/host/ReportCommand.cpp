#include "erp/host/ReportCommand.h"

#include "erp/host/HostSession.h"
#include "materiaprima.h"
#include "platform/core/FileName.h"

#include <QCommandLineParser>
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
    const QCommandLineOption language = languageOption();
    parser.addOptions(
        {style, from, to, company, supplier, species, city, uf, product, json, pdf, language});
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("The ERP database: a file, or postgresql://USER@HOST:PORT/DB."));
    int status = Success;
    const QString usage = QStringLiteral(
        "FILE --style sintetico|analitico --from DD/MM/YYYY --to DD/MM/YYYY [--company N] "
        "[--supplier N] [--species N] [--city N] [--uf UF] [--product N] [--json OUT] [--pdf OUT] "
        "[--language N]");
    if (!parseArguments(parser, arguments, usage, &status))
        return status;

    const auto refuse = [&](const QString& message) {
        printError(
            QStringLiteral("erp-host report: %1\nUsage: erp-host report %2\n").arg(message, usage));
        return Refused;
    };
    if (parser.positionalArguments().size() != 1)
        return refuse(QStringLiteral("give exactly one FILE"));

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
    const auto code = [&](const QCommandLineOption& o) {
        const QString text = parser.value(o).trimmed();
        bool valid = false;
        const qlonglong v = text.toLongLong(&valid);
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
    if (!parser.isSet(json) && !parser.isSet(pdf))
        return refuse(
            QStringLiteral("the run would write nothing: give --json OUT, --pdf OUT or both"));
    for (const QCommandLineOption* o : {&json, &pdf})
        if (parser.isSet(*o) && parser.value(*o).isEmpty())
            return refuse(QStringLiteral("--%1 takes a file name, not an empty text")
                              .arg(o->names().constFirst()));

    const QByteArray fromText = parser.value(from).toUtf8();
    const QByteArray toText = parser.value(to).toUtf8();
    const QByteArray ufText = parser.value(uf).toUtf8();
    const QByteArray jsonPath = core::fileNameToNative(parser.value(json));
    const QByteArray pdfPath = core::fileNameToNative(parser.value(pdf));
    request.date_from = fromText.constData();
    request.date_to = toText.constData();
    request.uf = ufText.constData();
    request.json_path = parser.isSet(json) ? jsonPath.constData() : nullptr;
    request.pdf_path = parser.isSet(pdf) ? pdfPath.constData() : nullptr;
    mp_report_result result{};
    request.result = &result;

    HostSession::Options options;
    options.databaseFile = parser.positionalArguments().constFirst();
    options.company = request.company > 0 ? int(request.company) : 1;
    options.language = sessionLanguage;
    HostSession session(options);
    session.handOver();
    using RunFn = int (*)(const mp_report_request*);
    auto runReport = reinterpret_cast<RunFn>(session.symbol("Ex_RReportingMateriaPrimaArquivo"));
    session.call([&] { return runReport(&request); });
    session.release();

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
    return Success;
}

} // namespace erp::host
