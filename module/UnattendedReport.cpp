#include "module/UnattendedReport.h"

#include "module/core/CommonRoutines.h"
#include "module/core/ShortQuery.h"
#include "platform/format/FormatSettings.h"
#include "platform/report/Layouter.h"
#include "platform/report/PdfDevice.h"
#include "reports/materia_prima/ReportParams.h"
#include "reports/materia_prima/layouts/AnaliticoCaptions.h"
#include "reports/materia_prima/layouts/RB_Analitico.h"
#include "reports/materia_prima/layouts/RB_Relatorio.h"
#include "reports/materia_prima/ReportRefusal.h"
#include "reports/materia_prima/ReportRun.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <stdexcept>
#include <sys/stat.h>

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

// The text a code field's label shows: its text for 0, else the description
// found (empty when no row has that code).
QString describe(double code, const QString& forZero, const char* table, const char* column, const char* key)
{
    if (code == 0)
        return forZero;
    return BuscaDescricao(QString::fromLatin1(table), QString::fromLatin1(column), QString::fromLatin1(key),
                          QString(), QVariant(code))
        .toString();
}

// The company as the company list shows it: "(07) - NAME", "< Todas >" for all.
QString companyCaption(double code)
{
    if (code == 0)
        return QStringLiteral("< Todas >");
    ShortQuery s({QStringLiteral("SELECT RAZAO_SOCIAL FROM ORVEX_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO")});
    s.q.paramByName(QStringLiteral("CODIGO")).setFloat(code);
    s.q.open();
    if (s.q.isEmpty())
        return QString();
    // The list pads the code to two characters and cuts a longer one.
    const QString digits = QString::number(qint64(code));
    const QString padded = digits.size() >= 2 ? digits.left(2) : digits.rightJustified(2, u'0');
    return u'(' + padded + QStringLiteral(") - ") + s.q.field(0).asString();
}

materia_prima::AnaliticoCaptions captionsFor(const materia_prima::ReportParams& p)
{
    const auto& fs = format::FormatSettings::instance();
    materia_prima::AnaliticoCaptions c;
    c.empresa = companyCaption(p.codigoEmpresa);
    c.periodo = fs.formatDate(p.dataInicial) + QStringLiteral(" a ") + fs.formatDate(p.dataFinal);
    c.fornecedor = describe(p.codigoFornecedor, QStringLiteral("<Todos>"), "ORVEX_MAT.FORNECEDOR", "RAZAO_SOCIAL",
                            "CODIGO_FORNECEDOR");
    c.especie = describe(p.idEspecieGado, QStringLiteral("<Todas>"), "ORVEX_PEC.ESPECIE_GADO", "DESCRICAO",
                         "ID_ESPECIE_GADO");
    c.municipio = describe(p.cidade, QStringLiteral("<Todos>"), "orvex_fin.cidade", "DESCRICAO", "codigo");
    c.uf = p.uf.isEmpty() ? QStringLiteral("<Todos>") : p.uf.toUpper();
    const QString produto = describe(p.codigoProduto, QStringLiteral("<Todos>"), "ORVEX_VEN.PRODUTO", "DESCRICAO",
                                     "CODIGO_PRODUTO");
    c.produtos = p.codigoProduto <= 0 ? produto
                                      : QString::number(p.codigoProduto, 'g', 15) + QStringLiteral(" - ") + produto;
    return c;
}

// Writes the PDF beside its final name and moves it there only when it is
// complete, so a failure never leaves half a report under that name.
void writePdf(const char* path, report::Report& layout)
{
    const QString target = QString::fromUtf8(path);
    const std::shared_ptr<report::Document> document = report::Layouter::layout(layout);
    QTemporaryFile part(QFileInfo(target).absoluteDir().filePath(QStringLiteral(".report-XXXXXX.pdf")));
    if (!part.open())
        throw std::runtime_error("cannot write " + std::string(path) + ": " + part.errorString().toStdString());
    part.close();
    report::PdfDevice(*document).write(part.fileName());
    QFile::remove(target);
    if (!part.rename(target))
        throw std::runtime_error("cannot write " + std::string(path) + ": " + part.errorString().toStdString());
    part.setAutoRemove(false);
    // A temporary file is private to its owner; the report gets the permissions of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(target).constData(), 0666 & ~mask);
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
    if (!request.pdf_path)
        return;
    if (p.estilo == materia_prima::ReportParams::Estilo::Analitico) {
        // The session's company does not change while one report is laid out: its logo is
        // read once, and every page shows the same picture (which a PDF then holds once).
        std::optional<std::optional<QImage>> logo;
        materia_prima::RB_Analitico layout(run.datasets(), [&logo] {
            if (!logo)
                logo = LogotipoEmpresa();
            return *logo;
        });
        layout.setCaptions(captionsFor(p));
        writePdf(request.pdf_path, layout.report());
    } else {
        materia_prima::RB_Relatorio layout(run.datasets());
        writePdf(request.pdf_path, layout.report());
    }
}

} // namespace unattended
