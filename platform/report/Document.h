#pragma once

#include <QStringList>

#include "platform/report/FontTable.h"
#include "platform/report/Page.h"
#include "platform/report/PageSetup.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace report {

// The laid-out report: pages of items, with the fonts and images they share. Devices paint it
// as it is, so screen, printer and PDF show the same thing.
//
// Pages arrive one at a time while a Layouter works; pageCount() counts the finished ones and
// isComplete() tells when the last one is in. Until then texts with the page count print "?".
//
// A report of any length fits: the pages used last stay in memory up to a budget, the others
// wait in a temporary file (removed with the document, or by the system if the program ends
// first) and come back when a device asks for them.
//
// One thread lays out (appendPage, setComplete, fonts().intern, addImage); others may read the
// pages finished so far meanwhile (page, waitForPage, image, fonts of those pages).
class Document
{
public:
    explicit Document(const PageSetup& pageSetup = PageSetup());
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const PageSetup& pageSetup() const { return m_pageSetup; }
    QSizeF pageSizePt() const { return m_pageSetup.paperSizePt(); }

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    int pageCount() const;
    // 0-based index; 0 <= index < pageCount(). The page stays valid while it is held, even
    // when the document sends it to disk meanwhile. Throws core::OutputError when a page
    // kept on disk cannot be read back.
    std::shared_ptr<const Page> page(int index) const;
    bool isComplete() const;
    // The count that "de M" texts print: 0, written "?", while pages may still come.
    int printedPageCount() const;
    // For a device writing pages while the layout goes on: waits until page `index` is
    // finished (with `complete`, until the whole document is) and returns true; false when
    // the document ended without that page or was abandoned.
    bool waitForPage(int index, bool complete = false) const;
    // Ends every wait: the layout stopped and no page will come.
    void abandon();
    // The texts of page `index` as they print, in painting order, page numbers written in.
    QStringList pageTexts(int index) const;

    // A part of the report as the layout heads it: a text marked as an outline entry.
    struct OutlineEntry
    {
        QString title;
        int page = 0;  // 0-based index
        float top = 0; // points from the paper's top
    };
    // The parts headed on the pages finished so far, in page order.
    std::vector<OutlineEntry> outline() const;

    FontTable& fonts() { return m_fonts; }
    const FontTable& fonts() const { return m_fonts; }

    // Index of `image` in the document, the same index for the same image data every time.
    quint32 addImage(const QImage& image);
    QImage image(quint32 index) const;

    // Bytes of pages held in memory before the least recently used go to disk.
    static constexpr size_t kDefaultMemoryBudget = size_t(48) << 20;
    void setMemoryBudget(size_t bytes);
    // How many pages wait on disk now.
    int pagesOnDisk() const;
    // For a device that reads each page once, in order, as the layout finishes it: page
    // `index` will not be asked for again, so it leaves memory and is never put on disk.
    // page() throws std::logic_error for it from then on; the count stays.
    void releasePage(int index) const;

    // For the Layouter. Throws core::OutputError when the page cannot be put aside on disk.
    void appendPage(std::unique_ptr<Page> page);
    void setComplete();

private:
    struct Slot
    {
        std::shared_ptr<const Page> resident;
        size_t bytes = 0;
        qint64 offset = -1; // in the spool file, once written there
        quint32 size = 0;
        std::list<int>::iterator use; // in m_recent while resident
        bool released = false;
    };
    class Spool;

    void touch(int index) const;
    void trim() const;

    PageSetup m_pageSetup;
    QString m_title;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_abandoned = false;
    mutable std::vector<Slot> m_slots;
    // Resident pages, most recently used first.
    mutable std::list<int> m_recent;
    mutable size_t m_residentBytes = 0;
    size_t m_budget = kDefaultMemoryBudget;
    mutable std::unique_ptr<Spool> m_spool;
    // Read without the lock: the layout asks for the count after every row.
    std::atomic<int> m_count{0};
    std::atomic<bool> m_complete{false};
    FontTable m_fonts;
    std::vector<OutlineEntry> m_outline;
    std::vector<QImage> m_images;
    QHash<qint64, quint32> m_imageIds;
};

} // namespace report
