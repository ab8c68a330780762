#include "platform/report/PdfDevice.h"

#include "platform/core/OutputFile.h"
#include "platform/report/Document.h"
#include "platform/report/Layouter.h"
#include "platform/report/OutputError.h"
#include "platform/report/PdfPainter_p.h"

#include <QIODevice>
#include <atomic>
#include <memory>
#include <thread>

#include <cairo-pdf.h>

namespace report {

namespace {

// Where cairo's PDF goes: the device, the first refusal kept with its cause.
struct Stream
{
    QIODevice* out = nullptr;
    QString error;

    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length)
    {
        auto* stream = static_cast<Stream*>(closure);
        if (!stream->error.isNull())
            return CAIRO_STATUS_WRITE_ERROR;
        qint64 done = 0;
        while (done < length) {
            const qint64 written = stream->out->write(reinterpret_cast<const char*>(data) + done,
                                                      qint64(length) - done);
            if (written <= 0) {
                stream->error = stream->out->errorString();
                if (stream->error.isEmpty())
                    stream->error = QStringLiteral("o dispositivo não aceitou os dados");
                return CAIRO_STATUS_WRITE_ERROR;
            }
            done += written;
        }
        return CAIRO_STATUS_SUCCESS;
    }
};

struct SurfaceDeleter
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter
{
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

[[noreturn]] void fail(const Stream& stream, cairo_status_t status)
{
    if (!stream.error.isNull())
        throw OutputError(QStringLiteral("Não foi possível gravar o PDF: %1.").arg(stream.error));
    throw OutputError(QStringLiteral("Não foi possível gerar o PDF (%1).")
                          .arg(QString::fromUtf8(cairo_status_to_string(status))));
}

void setMetadata(cairo_surface_t* surface, cairo_pdf_metadata_t field, const QString& value)
{
    if (!value.isEmpty())
        cairo_pdf_surface_set_metadata(surface, field, value.toUtf8().constData());
}

} // namespace

PdfDevice::PdfDevice(const Document& document) : m_document(document) {}

void PdfDevice::write(const QString& fileName)
{
    core::OutputFile file(fileName);
    write(file.device());
    file.commit();
}

void PdfDevice::write(QIODevice& out)
{
    writePages(out, false);
}

void PdfDevice::write(Layouter& layouter, const QString& fileName)
{
    core::OutputFile file(fileName);
    write(layouter, file.device());
    file.commit();
}

void PdfDevice::write(Layouter& layouter, QIODevice& out)
{
    const std::shared_ptr<Document> document = layouter.document();
    std::exception_ptr writeError;
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        try {
            writePages(out, true);
        } catch (...) {
            writeError = std::current_exception();
        }
        writing = false;
    });
    try {
        while (writing && layouter.layoutNextPage()) {
        }
    } catch (...) {
        document->abandon();
        writer.join();
        throw;
    }
    if (!layouter.isFinished())
        document->abandon(); // the writer gave up: no use laying out the rest
    writer.join();
    if (writeError)
        std::rethrow_exception(writeError);
}

void PdfDevice::writePages(QIODevice& out, bool followLayout)
{
    // The stream outlives the surface, which may still write into it while it is destroyed.
    Stream stream{&out, {}};
    // The paper in whole points, as QPdfWriter gives it for the same page layout.
    const QRect paper = m_document.pageSetup().pageLayout().fullRectPoints();
    const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_pdf_surface_create_for_stream(
        &Stream::write, &stream, paper.width(), paper.height()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        fail(stream, cairo_surface_status(surface.get()));
    setMetadata(surface.get(), CAIRO_PDF_METADATA_TITLE, m_document.title());
    setMetadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, m_creator);
    cairo_surface_set_fallback_resolution(surface.get(), m_resolution, m_resolution);

    {
        const std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
        PdfPainter painter(m_document, context.get(), m_resolution);
        for (int i = 0;; ++i) {
            if (followLayout ? !m_document.waitForPage(i) : i >= m_document.pageCount())
                break;
            const std::shared_ptr<const Page> held = m_document.page(i);
            const Page& page = *held;
            if (followLayout && page.printsPageCount() && !m_document.waitForPage(i, true))
                break;
            painter.paint(page);
            cairo_show_page(context.get());
            if (!stream.error.isNull() || cairo_status(context.get()) != CAIRO_STATUS_SUCCESS)
                fail(stream, cairo_status(context.get()));
        }
    }
    cairo_surface_finish(surface.get());
    if (!stream.error.isNull() || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        fail(stream, cairo_surface_status(surface.get()));
}

} // namespace report
