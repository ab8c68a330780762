/*
 * Turns one page into an image: it sizes the bitmap from the document's page size and the scale,
 * then lets the page painter draw at that same scale.
 */
#include "platform/report/ScreenDevice.h"

#include "platform/report/Document.h"

#include <QPainter>
#include <cmath>

namespace report {

ScreenDevice::ScreenDevice(const Document& document) : m_document(document), m_painter(document) {}

QImage ScreenDevice::render(int index, double pixelsPerPoint)
{
    const QSizeF size = m_document.pageSizePt() * pixelsPerPoint;
    // Rounded up so that a part pixel at the edge is kept: 595 points at 4/3 make 793.33, so 794
    // pixels.
    QImage image(int(std::ceil(size.width())), int(std::ceil(size.height())),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the paper is filled before anything is painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    m_painter.paint(painter, index, pixelsPerPoint);
    return image;
}

} // namespace report
