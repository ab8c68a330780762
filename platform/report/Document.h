#pragma once

#include <QStringList>

#include "platform/report/FontTable.h"
#include "platform/report/Page.h"
#include "platform/report/PageSetup.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <memory>
#include <vector>

namespace report {

// The laid-out report: pages of items, with the fonts and images they share. Devices paint it
// as it is, so screen, printer and PDF show the same thing.
//
// Pages arrive one at a time while a Layouter works; pageCount() counts the finished ones and
// isComplete() tells when the last one is in. Until then texts with the page count print "?".
class Document
{
public:
    explicit Document(const PageSetup& pageSetup = PageSetup());
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const PageSetup& pageSetup() const { return m_pageSetup; }
    QSizeF pageSizePt() const { return m_pageSetup.paperSizePt(); }

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    int pageCount() const { return int(m_pages.size()); }
    // 0-based index; 0 <= index < pageCount().
    const Page& page(int index) const { return *m_pages[size_t(index)]; }
    bool isComplete() const { return m_complete; }
    // The count that "de M" texts print: 0, written "?", while pages may still come.
    int printedPageCount() const { return m_complete ? pageCount() : 0; }
    // The texts of page `index` as they print, in painting order, page numbers written in.
    QStringList pageTexts(int index) const;

    FontTable& fonts() { return m_fonts; }
    const FontTable& fonts() const { return m_fonts; }

    // Index of `image` in the document, the same index for the same image data every time.
    quint32 addImage(const QImage& image);
    const QImage& image(quint32 index) const { return m_images[index]; }

    // For the Layouter.
    void appendPage(std::unique_ptr<Page> page);
    void setComplete() { m_complete = true; }

private:
    PageSetup m_pageSetup;
    QString m_title;
    std::vector<std::unique_ptr<Page>> m_pages;
    bool m_complete = false;
    FontTable m_fonts;
    std::vector<QImage> m_images;
    QHash<qint64, quint32> m_imageIds;
};

} // namespace report
