#include "module/UnattendedReport.h"

#include "base/MailSettings.h"
#include "forms/WorkbookExport.h"
#include "platform/core/FileName.h"
#include "platform/core/OutputFile.h"
#include "platform/db/Query.h"
#include "platform/format/FormatSettings.h"
#include "platform/mail/MailAddress.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/SmtpClient.h"
#include "platform/report/Document.h"
#include "platform/report/Layouter.h"
#include "platform/report/PdfDevice.h"
#include "reports/materia_prima/FiltroDescricao.h"
#include "reports/materia_prima/ReportMail.h"
#include "reports/materia_prima/ReportParams.h"
#include "reports/materia_prima/ReportRun.h"
#include "reports/materia_prima/layouts/AnaliticoReport.h"
#include "reports/materia_prima/layouts/ExportSheets.h"
#include "reports/materia_prima/layouts/RB_Relatorio.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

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

// A code of the request: a whole number from 0 (all) up to the largest code.
double codeOf(double value, const char* field)
{
    constexpr double largest = 2147483647.0;
    if (!std::isfinite(value) || value < 0 || value > largest || value != std::floor(value))
        throw std::invalid_argument(std::string("mp_report_request.") + field +
                                    ": not a code (a whole number from 0 to 2147483647)");
    return value;
}

// A file name as the caller's system spells it, byte for byte (it need not be UTF-8).
QString pathOf(const char* path)
{
    return path ? core::fileNameFromNative(QByteArray(path)) : QString();
}

// The outputs may not name the database being read or the files beside it (the check of every
// output refuses them), nor each other; and each must be a file that may be written. Checked
// before any work, so that a refused request writes nothing.
void checkOutputs(const QString& json, const QString& pdf)
{
    for (const QString& out : {json, pdf}) {
        if (!out.isNull())
            core::OutputFile::check(out);
    }
    if (!json.isNull() && !pdf.isNull() && core::OutputFile::sameFile(json, pdf))
        throw core::OutputError(
            QStringLiteral("Cannot write %1: the JSON and the PDF name the same file").arg(pdf));
}

// Lays out the chosen style's report and writes it as PDF into `out` while it is laid out.
// Returns the pages written.
int writePdf(const materia_prima::ReportParams& p, materia_prima::ReportRun& run, QIODevice& out)
{
    const auto write = [&out](report::Report& layout) {
        report::Layouter layouter(layout);
        report::PdfDevice device(*layouter.document());
        device.setCreator(layout.output().creator);
        device.write(layouter, out);
        return layouter.document()->pageCount();
    };
    if (p.estilo == materia_prima::ReportParams::Estilo::Analitico) {
        materia_prima::AnaliticoReport layout(run.datasets(), p);
        return write(layout.report());
    }
    materia_prima::RB_Relatorio layout(run.datasets());
    return write(layout.report());
}

// The report's parameters from the request, refused as the export documents.
materia_prima::ReportParams paramsOf(const mp_report_request& request)
{
    if (request.size != sizeof(mp_report_request))
        throw std::invalid_argument("mp_report_request of an unknown size (" +
                                    std::to_string(request.size) + " bytes; this build expects " +
                                    std::to_string(sizeof(mp_report_request)) + ")");
    if (request.style != MP_REPORT_ANALITICO && request.style != MP_REPORT_SINTETICO)
        throw std::invalid_argument("mp_report_request.style: unknown report style " +
                                    std::to_string(request.style));

    materia_prima::ReportParams p;
    p.estilo = request.style == MP_REPORT_ANALITICO
                   ? materia_prima::ReportParams::Estilo::Analitico
                   : materia_prima::ReportParams::Estilo::Sintetico;
    p.codigoEmpresa = codeOf(request.company, "company");
    p.dataInicial = dateOf(request.date_from);
    p.dataFinal = dateOf(request.date_to);
    p.codigoFornecedor = codeOf(request.supplier, "supplier");
    p.idEspecieGado = codeOf(request.species, "species");
    p.cidade = codeOf(request.city, "city");
    p.codigoProduto = codeOf(request.product, "product");
    p.uf = request.uf ? QString::fromUtf8(request.uf).trimmed() : QString();
    return p;
}

// Writes the outputs that are named (a null name is none). Every output is written and
// finished before the first one takes its place: a failure on the way leaves every previous
// file as it was and no new one. Returns the PDF's pages.
int writeOutputs(const materia_prima::ReportParams& p, materia_prima::ReportRun& run,
                 const QString& jsonPath, const QString& pdfPath)
{
    std::unique_ptr<core::OutputFile> json;
    std::unique_ptr<core::OutputFile> pdf;
    int pages = 0;
    if (!jsonPath.isNull()) {
        json = std::make_unique<core::OutputFile>(jsonPath);
        run.writeJson(json->device());
        json->finish();
    }
    if (!pdfPath.isNull()) {
        pdf = std::make_unique<core::OutputFile>(pdfPath);
        pages = writePdf(p, run, pdf->device());
        pdf->finish();
    }
    core::OutputFile::commitAll({pdf.get(), json.get()});
    return pages;
}

// The report's data as the screen exports it, each figure formatted as the style's layout
// prints it.
void writeWorkbook(const materia_prima::ReportParams& p, materia_prima::ReportRun& run,
                   const QString& path)
{
    if (p.estilo == materia_prima::ReportParams::Estilo::Analitico) {
        materia_prima::AnaliticoReport layout(run.datasets(), p);
        WorkbookExport::write(
            path, materia_prima::ExportSheets::of(run.datasets(), p.estilo, layout.report()));
        return;
    }
    materia_prima::RB_Relatorio layout(run.datasets());
    WorkbookExport::write(
        path, materia_prima::ExportSheets::of(run.datasets(), p.estilo, layout.report()));
}

void fillResult(const mp_report_request& request, const materia_prima::ReportRun& run, int pages)
{
    if (!request.result)
        return;
    mp_report_result r{};
    for (const db::Query* q : run.detalhes())
        r.rows += uint64_t(q->recordCount());
    r.pdf_pages = uint32_t(pages);
    *request.result = r;
}

QString textOf(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

void run(const mp_report_request& request)
{
    const materia_prima::ReportParams p = paramsOf(request);
    const QString jsonPath = pathOf(request.json_path);
    const QString pdfPath = pathOf(request.pdf_path);
    checkOutputs(jsonPath, pdfPath);
    materia_prima::ReportRun run;
    run.run(p);
    const int pages = writeOutputs(p, run, jsonPath, pdfPath);
    fillResult(request, run, pages);
}

void send(const mp_report_request& request, const mp_mail_request& mail)
{
    const materia_prima::ReportParams p = paramsOf(request);
    if (mail.size != sizeof(mp_mail_request))
        throw std::invalid_argument("mp_mail_request of an unknown size (" +
                                    std::to_string(mail.size) + " bytes; this build expects " +
                                    std::to_string(sizeof(mp_mail_request)) + ")");
    if ((mail.flags & ~MP_MAIL_ATTACH_WORKBOOK) != 0)
        throw std::invalid_argument("mp_mail_request.flags: unknown flags " +
                                    std::to_string(mail.flags));
    mail::MailMessage message;
    message.to = mail::MailAddress::parseList(textOf(mail.to), mail::MailMessage::tr("Para"));
    message.cc = mail::MailAddress::parseList(textOf(mail.cc), mail::MailMessage::tr("Cc"));
    message.subject = textOf(mail.subject);
    mail::MailAddress::checkHeaderText(message.subject, mail::MailMessage::tr("Assunto"));
    const mail::SmtpClient client(MailSettings::read());
    client.checkSettings();
    message.from = client.settings().from;
    if (message.to.isEmpty())
        message.check(client.settings().maxAttachmentBytes); // refused: no recipient

    // Without a PDF file of its own, the run writes the PDF it sends into a folder of its own.
    const QTemporaryDir temporary;
    if (!temporary.isValid())
        throw core::OutputError(
            QStringLiteral("Cannot create a temporary folder: %1").arg(temporary.errorString()));
    const QString jsonPath = pathOf(request.json_path);
    QString pdfPath = pathOf(request.pdf_path);
    const QString pdfName = pdfPath.isNull()
                                ? materia_prima::ReportMail::fileName(p, QStringLiteral("pdf"))
                                : QFileInfo(pdfPath).fileName();
    if (pdfPath.isNull())
        pdfPath = temporary.filePath(pdfName);
    checkOutputs(jsonPath, pdfPath);

    materia_prima::ReportRun run;
    run.run(p);
    const int pages = writeOutputs(p, run, jsonPath, pdfPath);

    if (message.subject.isEmpty())
        message.subject = materia_prima::ReportMail::subject(
            p, materia_prima::FiltroDescricao::empresa(p.codigoEmpresa));
    message.body = textOf(mail.body);
    if (message.body.isEmpty())
        message.body = materia_prima::ReportMail::body(p);
    using Attachment = mail::MailMessage::Attachment;
    message.attachments.push_back(Attachment::read(pdfPath, pdfName, mail::MailMessage::kPdf));
    if (!jsonPath.isNull())
        message.attachments.push_back(
            Attachment::read(jsonPath, QFileInfo(jsonPath).fileName(), mail::MailMessage::kJson));
    if (mail.flags & MP_MAIL_ATTACH_WORKBOOK) {
        const QString xlsx =
            temporary.filePath(materia_prima::ReportMail::fileName(p, QStringLiteral("xlsx")));
        writeWorkbook(p, run, xlsx);
        message.attachments.push_back(
            Attachment::read(xlsx, QFileInfo(xlsx).fileName(), mail::MailMessage::kWorkbook));
    }
    message.check(client.settings().maxAttachmentBytes);
    client.send(message.toMime(QDateTime::currentDateTime()), message.recipients());
    fillResult(request, run, pages);
}

} // namespace unattended
