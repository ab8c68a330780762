#include "erp/host/ReportCommand.h"

#include "erp/host/HostSession.h"
#include "module/include/materiaprima.h"

#include <QCommandLineParser>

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
    parser.setApplicationDescription(
        QStringLiteral("Opens FILE as the ERP does, hands the connection over to the module and "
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
    const QCommandLineOption company = option("company", "Company (default 1; 0 for all).", "N", "1");
    const QCommandLineOption supplier = option("supplier", "Supplier (analytic).", "N", "0");
    const QCommandLineOption species = option("species", "Livestock species (analytic).", "N", "0");
    const QCommandLineOption city = option("city", "Municipality (analytic).", "N", "0");
    const QCommandLineOption uf = option("uf", "State (analytic).", "UF");
    const QCommandLineOption product = option("product", "Product (analytic).", "N", "0");
    const QCommandLineOption json = option("json", "Write the report's datasets as JSON.", "OUT");
    const QCommandLineOption pdf = option("pdf", "Write the report as PDF.", "OUT");
    parser.addOptions({style, from, to, company, supplier, species, city, uf, product, json, pdf});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The ERP database."));
    int status = Success;
    const QString usage = QStringLiteral(
        "FILE --style sintetico|analitico --from DD/MM/YYYY --to DD/MM/YYYY [--company N] "
        "[--supplier N] [--species N] [--city N] [--uf UF] [--product N] [--json OUT] [--pdf OUT]");
    if (!parseArguments(parser, arguments, usage, &status))
        return status;

    bool ok = true;
    const auto number = [&](const QCommandLineOption& o) {
        bool valid = false;
        const double v = parser.value(o).toDouble(&valid);
        ok = ok && valid;
        return v;
    };
    mp_report_request request{};
    request.size = sizeof request;
    const QString styleName = parser.value(style);
    request.style = styleName == QLatin1String("analitico") ? MP_REPORT_ANALITICO : MP_REPORT_SINTETICO;
    ok = styleName == QLatin1String("analitico") || styleName == QLatin1String("sintetico");
    request.company = number(company);
    request.supplier = number(supplier);
    request.species = number(species);
    request.city = number(city);
    request.product = number(product);
    if (!ok || parser.positionalArguments().size() != 1) {
        printError(QStringLiteral("erp-host report: bad arguments\nUsage: erp-host report %1\n").arg(usage));
        return Refused;
    }
    const QByteArray fromText = parser.value(from).toUtf8();
    const QByteArray toText = parser.value(to).toUtf8();
    const QByteArray ufText = parser.value(uf).toUtf8();
    const QByteArray jsonPath = parser.value(json).toUtf8();
    const QByteArray pdfPath = parser.value(pdf).toUtf8();
    request.date_from = fromText.constData();
    request.date_to = toText.constData();
    request.uf = ufText.constData();
    request.json_path = parser.isSet(json) ? jsonPath.constData() : nullptr;
    request.pdf_path = parser.isSet(pdf) ? pdfPath.constData() : nullptr;

    HostSession::Options options;
    options.databaseFile = parser.positionalArguments().constFirst();
    options.company = request.company > 0 ? int(request.company) : 1;
    HostSession session(options);
    session.handOver();
    using RunFn = void (*)(const mp_report_request*);
    auto runReport = reinterpret_cast<RunFn>(session.symbol("Ex_RReportingMateriaPrimaArquivo"));
    HostSession::call([&] { runReport(&request); });
    session.release();
    return Success;
}

} // namespace erp::host
