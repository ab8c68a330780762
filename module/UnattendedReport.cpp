#include "module/UnattendedReport.h"

#include "platform/format/FormatSettings.h"
#include "reports/materia_prima/ReportParams.h"
#include "reports/materia_prima/ReportRefusal.h"
#include "reports/materia_prima/ReportRun.h"

#include <QSaveFile>
#include <stdexcept>

namespace unattended {

namespace {

// A date field as the screen holds it: empty or unreadable text is a date
// left empty, which the run refuses with its own message.
QDate dateOf(const char* text)
{
    if (!text || !*text)
        return {};
    try {
        return format::FormatSettings::instance().parseDate(QString::fromUtf8(text));
    } catch (const std::exception&) {
        return {};
    }
}

void writeFile(const char* path, const std::function<void(QIODevice&)>& write)
{
    QSaveFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + std::string(path) + ": " + file.errorString().toStdString());
    write(file);
    if (!file.commit())
        throw std::runtime_error("cannot write " + std::string(path) + ": " + file.errorString().toStdString());
}

} // namespace

void run(const mp_report_request& request)
{
    if (request.size != sizeof(mp_report_request))
        throw std::invalid_argument("mp_report_request of an unknown size");
    if (request.style != MP_REPORT_ANALITICO && request.style != MP_REPORT_SINTETICO)
        throw std::invalid_argument("unknown report style");

    materia_prima::ReportParams p;
    p.estilo = request.style == MP_REPORT_ANALITICO ? materia_prima::ReportParams::Estilo::Analitico
                                                    : materia_prima::ReportParams::Estilo::Sintetico;
    p.codigoEmpresa = request.company;
    p.dataInicial = dateOf(request.date_from);
    p.dataFinal = dateOf(request.date_to);
    p.codigoFornecedor = request.supplier;
    p.idEspecieGado = request.species;
    p.cidade = request.city;
    p.codigoProduto = request.product;
    p.uf = request.uf ? QString::fromUtf8(request.uf).trimmed() : QString();

    materia_prima::ReportRun run;
    run.run(p);
    if (request.json_path)
        writeFile(request.json_path, [&](QIODevice& out) { run.writeJson(out); });
    if (request.pdf_path)
        throw std::runtime_error("PDF output is not available in this version of the module");
}

} // namespace unattended
