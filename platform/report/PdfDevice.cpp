#include "platform/report/PdfDevice.h"

#include "platform/core/OutputFile.h"
#include "platform/report/Document.h"
#include "platform/report/OutputError.h"
#include "platform/report/PagePainter.h"

#include <QPainter>
#include <QPdfWriter>

namespace report {

PdfDevice::PdfDevice(const Document& document) : m_document(document) {}

void PdfDevice::write(const QString& fileName)
{
    core::OutputFile file(fileName);
    write(file.device());
    file.commit();
}

void PdfDevice::write(QIODevice& out)
{
    QPdfWriter writer(&out);
    writer.setResolution(m_resolution);
    writer.setPageLayout(m_document.pageSetup().pageLayout());
    writer.setTitle(m_document.title());
    writer.setCreator(m_creator);

    QPainter painter;
    if (!painter.begin(&writer))
        throw OutputError(QStringLiteral("Não foi possível gerar o PDF."));
    PagePainter pages(m_document);
    const double scale = writer.resolution() / 72.0;
    for (int i = 0; i < m_document.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        pages.paint(painter, i, scale);
    }
    if (!painter.end())
        throw OutputError(QStringLiteral("Não foi possível gerar o PDF."));
}

} // namespace report
