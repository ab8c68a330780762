/*
 * Turns images into PDF objects on demand: use() looks the image up in m_indexes, and on a miss
 * write() splits its pixels and appends the object number to m_objects. The position there forms
 * the resource name, so entries must keep their order.
 */
#include "platform/report/PdfImageObjects_p.h"

#include "platform/report/Document.h"

#include <QImage>

namespace report::pdf {

std::string ImageObjects::name(int index)
{
    return "/I" + std::to_string(index);
}

std::string ImageObjects::use(quint32 ref)
{
    // An image without pixels is remembered too, as -1, so later uses don't fetch it again.
    auto known = m_indexes.constFind(ref);
    if (known == m_indexes.cend())
        known = m_indexes.insert(ref, write(ref));
    return *known < 0 ? std::string() : name(*known);
}

int ImageObjects::write(quint32 ref)
{
    const QImage source = m_document.image(ref);
    if (source.isNull())
        return -1;
    // The colours and, for an image that has them, the opacities apart: the PDF takes
    // them as two images.
    const bool alpha = source.hasAlphaChannel();
    // ARGB32 is not premultiplied: a half-transparent pure red keeps red 255 rather than about
    // 128, and the opacity goes into the mask alone.
    const QImage pixels = source.convertToFormat(QImage::Format_ARGB32);
    const int width = pixels.width();
    const int height = pixels.height();
    std::string rgb;
    std::string mask;
    rgb.reserve(size_t(width) * size_t(height) * 3);
    if (alpha)
        mask.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            rgb.push_back(char(qRed(line[x])));
            rgb.push_back(char(qGreen(line[x])));
            rgb.push_back(char(qBlue(line[x])));
            if (alpha)
                mask.push_back(char(qAlpha(line[x])));
        }
    }
    // The mask is empty when the image has no alpha channel.
    m_objects.push_back(m_writer.writeImage(width, height, rgb, mask));
    return int(m_objects.size()) - 1;
}

Writer::NamedObjects ImageObjects::names() const
{
    Writer::NamedObjects names;
    for (size_t i = 0; i < m_objects.size(); ++i)
        names.emplace_back(name(int(i)), m_objects[i]);
    return names;
}

} // namespace report::pdf
