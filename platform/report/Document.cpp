/*
 * Holds the finished pages of a report for the thread laying it out and for its readers.
 * appendPage puts each page in a slot and at the front of m_recent; when the resident bytes pass
 * the budget, trim serializes pages from the back of that list into the spool file, and page()
 * reads them back on demand. One mutex guards slots, list, spool, outline and images, while the
 * page count and the completion flag are atomics. appendPage, setComplete and abandon notify
 * m_changed, on which waitForPage sleeps.
 */
#include "platform/report/Document.h"

#include "platform/core/OutputFile.h"

#include <QCoreApplication>
#include <QDir>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace report {

// The file where pages wait while they are not needed. It has no name from the moment it is
// created, so nothing of it stays behind whatever way the program ends.
class Document::Spool
{
public:
    Spool()
    {
        m_folder = QDir::tempPath();
        QByteArray name = QFile::encodeName(m_folder + QStringLiteral("/report-pages-XXXXXX"));
        m_fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (m_fd < 0)
            fail(errno);
        ::unlink(name.constData());
    }
    ~Spool()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    // Appends the bytes and returns the offset where they start. m_end moves only after the last
    // byte is written, so a failed write leaves it alone and the next one starts at the same
    // offset.
    qint64 write(const QByteArray& bytes)
    {
        const qint64 at = m_end;
        const char* data = bytes.constData();
        qint64 left = bytes.size();
        qint64 pos = at;
        while (left > 0) {
            const ssize_t n = ::pwrite(m_fd, data, size_t(left), off_t(pos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                fail(n < 0 ? errno : ENOSPC);
            data += n;
            pos += n;
            left -= n;
        }
        m_end = pos;
        return at;
    }

    QByteArray read(qint64 offset, quint32 size) const
    {
        QByteArray out(qsizetype(size), Qt::Uninitialized);
        char* data = out.data();
        size_t left = size;
        qint64 pos = offset;
        while (left > 0) {
            const ssize_t n = ::pread(m_fd, data, left, off_t(pos));
            if (n < 0 && errno == EINTR)
                continue;
            // Zero means the file ended before the page did, which sets no errno, so it is
            // reported as EIO.
            if (n <= 0)
                fail(n < 0 ? errno : EIO);
            data += n;
            pos += n;
            left -= size_t(n);
        }
        return out;
    }

private:
    [[noreturn]] void fail(int error) const
    {
        throw core::OutputError(
            QCoreApplication::translate("report::Document",
                                        "Não foi possível guardar as páginas do relatório na "
                                        "pasta temporária %1: %2")
                .arg(QDir::toNativeSeparators(m_folder),
                     QString::fromLocal8Bit(std::strerror(error))));
    }

    QString m_folder;
    int m_fd = -1;
    qint64 m_end = 0;
};

Document::Document(const PageSetup& pageSetup) : m_pageSetup(pageSetup) {}

Document::~Document() = default;

int Document::pageCount() const
{
    return m_count.load();
}

bool Document::isComplete() const
{
    return m_complete.load();
}

int Document::printedPageCount() const
{
    return m_complete.load() ? m_count.load() : 0;
}

void Document::setComplete()
{
    {
        // Changed under the mutex, so a waiter cannot test the old value and then miss the
        // notification.
        const std::lock_guard lock(m_mutex);
        m_complete = true;
    }
    m_changed.notify_all();
}

void Document::abandon()
{
    {
        const std::lock_guard lock(m_mutex);
        m_abandoned = true;
    }
    m_changed.notify_all();
}

bool Document::waitForPage(int index, bool complete) const
{
    std::unique_lock lock(m_mutex);
    // The wait ends on abandon and on completion too, so a page that never comes does not block
    // the reader; the return line then tells the cases apart. Index 4 needs five slots.
    m_changed.wait(lock, [&] {
        return m_abandoned || m_complete || (!complete && int(m_slots.size()) > index);
    });
    return !m_abandoned && int(m_slots.size()) > index && (!complete || m_complete);
}

QImage Document::image(quint32 index) const
{
    const std::lock_guard lock(m_mutex);
    return m_images[index];
}

// Copies of a QImage that share their pixel data have the same cacheKey, which is how a repeat is
// found. The id is the position in m_images, so entries must not be removed or reordered.
quint32 Document::addImage(const QImage& image)
{
    const std::lock_guard lock(m_mutex);
    // A logo repeated on every page is one image here, and one image in a PDF.
    const auto found = m_imageIds.constFind(image.cacheKey());
    if (found != m_imageIds.cend())
        return *found;
    const auto id = quint32(m_images.size());
    m_images.push_back(image);
    m_imageIds.insert(image.cacheKey(), id);
    return id;
}

void Document::setMemoryBudget(size_t bytes)
{
    const std::lock_guard lock(m_mutex);
    m_budget = bytes;
    trim();
}

int Document::pagesOnDisk() const
{
    const std::lock_guard lock(m_mutex);
    int n = 0;
    for (const Slot& slot : m_slots)
        n += slot.resident || slot.released ? 0 : 1;
    return n;
}

void Document::appendPage(std::unique_ptr<Page> page)
{
    {
        const std::lock_guard lock(m_mutex);
        // The slot is not pushed yet, so m_slots.size() is the index this page is about to get.
        for (const PageItem& item : page->items())
            if (item.kind == PageItem::Text && (item.flags & PageItem::OutlineEntry))
                m_outline.push_back({page->text(item).toString(), int(m_slots.size()), item.y});
        Slot slot;
        slot.bytes = page->memoryUse();
        slot.resident = std::move(page);
        m_slots.push_back(std::move(slot));
        m_residentBytes += m_slots.back().bytes;
        m_recent.push_front(int(m_slots.size()) - 1);
        m_slots.back().use = m_recent.begin();
        m_count.store(int(m_slots.size()));
        trim();
    }
    m_changed.notify_all();
}

std::shared_ptr<const Page> Document::page(int index) const
{
    const std::lock_guard lock(m_mutex);
    Slot& slot = m_slots.at(size_t(index));
    if (slot.released)
        throw std::logic_error("a page of the report was asked for after it was released");
    if (slot.resident) {
        touch(index);
        return slot.resident;
    }
    // A slot neither resident nor released was emptied by trim, so the spool exists and the slot's
    // offset and size are set.
    std::shared_ptr<const Page> loaded = Page::deserialize(m_spool->read(slot.offset, slot.size));
    if (!loaded)
        throw core::OutputError(
            QCoreApplication::translate("report::Document",
                                        "A página %1 do relatório não pôde ser lida de volta da "
                                        "pasta temporária.")
                .arg(index + 1));
    slot.resident = loaded;
    slot.bytes = loaded->memoryUse();
    m_residentBytes += slot.bytes;
    m_recent.push_front(index);
    slot.use = m_recent.begin();
    // The page just loaded is at the front of m_recent, so this may push out others but not it.
    trim();
    return loaded;
}

void Document::releasePage(int index) const
{
    const std::lock_guard lock(m_mutex);
    Slot& slot = m_slots.at(size_t(index));
    if (slot.released)
        return;
    slot.released = true;
    if (slot.resident) {
        // Only resident slots have an entry in m_recent; for the others the iterator is no longer
        // valid.
        m_recent.erase(slot.use);
        slot.resident.reset();
        m_residentBytes -= slot.bytes;
        slot.bytes = 0;
    }
}

void Document::touch(int index) const
{
    Slot& slot = m_slots[size_t(index)];
    // splice moves the node without invalidating iterators, so slot.use stays right.
    m_recent.splice(m_recent.begin(), m_recent, slot.use);
}

// With a budget of 48 MiB and three pages of 20 MiB, 60 is over it, so the page used longest ago
// goes and 40 remain.
void Document::trim() const
{
    // The page used last stays whatever its size: it is the one being laid out or shown.
    while (m_residentBytes > m_budget && m_recent.size() > 1) {
        const int victim = m_recent.back();
        Slot& slot = m_slots[size_t(victim)];
        // Pages are const once appended, so one written before is dropped without a second write.
        if (slot.offset < 0) {
            if (!m_spool)
                m_spool = std::make_unique<Spool>();
            const QByteArray bytes = slot.resident->serialize();
            slot.offset = m_spool->write(bytes);
            slot.size = quint32(bytes.size());
        }
        m_recent.pop_back();
        // A device still holding the page keeps it alive; the total counts only what the document
        // itself holds.
        slot.resident.reset();
        m_residentBytes -= slot.bytes;
        slot.bytes = 0;
    }
}

std::vector<Document::OutlineEntry> Document::outline() const
{
    const std::lock_guard lock(m_mutex);
    return m_outline;
}

// page() locks the mutex itself and the mutex is not recursive, so it must not be held here.
QStringList Document::pageTexts(int index) const
{
    QStringList out;
    const std::shared_ptr<const Page> p = page(index);
    const int count = printedPageCount();
    for (const PageItem& item : p->items()) {
        if (item.kind == PageItem::Text)
            out << p->displayText(item, count);
    }
    return out;
}

} // namespace report
