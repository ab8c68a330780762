#include "platform/report/Document.h"

namespace report {

Document::Document(const PageSetup& pageSetup) : m_pageSetup(pageSetup) {}

quint32 Document::addImage(const QImage& image)
{
    // A logo repeated on every page is one image here, and one image in a PDF.
    const auto found = m_imageIds.constFind(image.cacheKey());
    if (found != m_imageIds.cend())
        return *found;
    const auto id = quint32(m_images.size());
    m_images.push_back(image);
    m_imageIds.insert(image.cacheKey(), id);
    return id;
}

void Document::appendPage(std::unique_ptr<Page> page)
{
    m_pages.push_back(std::move(page));
}

QStringList Document::pageTexts(int index) const
{
    QStringList out;
    const Page& p = page(index);
    for (const PageItem& item : p.items()) {
        if (item.kind == PageItem::Text)
            out << p.displayText(item, printedPageCount());
    }
    return out;
}

} // namespace report
