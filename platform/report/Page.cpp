/*
 * Collects a page's items in one vector and their characters in one string, which the items
 * address by offset. Both add() overloads append to the two together, so stored offsets stay
 * valid. The page can be flattened to bytes and rebuilt from them.
 */
#include "platform/report/Page.h"

#include "platform/report/SystemVariable.h"

#include <cstring>
#include <type_traits>

namespace report {

Page::Page(int number) : m_number(number) {}

QString Page::displayText(const PageItem& item, int pageCount) const
{
    if (item.variable == 0)
        return text(item).toString();
    // `variable` is the kind plus one, so that 0 can mean ordinary text.
    const auto kind = SystemVariable::Kind(item.variable - 1);
    return SystemVariable::text(kind, {}, m_number, pageCount);
}

void Page::add(PageItem item, QStringView text)
{
    if (item.kind == PageItem::Text) {
        // Taken before the append: with 12 characters stored, a 5-character text gets ref 12 and
        // length 5.
        item.ref = quint32(m_text.size());
        item.length = quint16(text.size());
        m_text.append(text);
    }
    m_items.push_back(item);
}

void Page::add(const std::vector<PageItem>& items, const QString& text, float dx, float dy)
{
    // The items' refs count from the start of `text`; with 100 characters already here, ref 4
    // becomes 104.
    const auto base = quint32(m_text.size());
    m_text.append(text);
    // No exact reserve here: it would copy the page's items on every band; push_back grows
    // the storage geometrically.
    for (const PageItem& item : items)
        m_items.push_back(item.movedBy(dx, dy, base));
}

bool Page::printsPageCount() const
{
    for (const PageItem& item : m_items) {
        if (item.variable == quint8(SystemVariable::Kind::PageCount) + 1 ||
            item.variable == quint8(SystemVariable::Kind::PageNofM) + 1)
            return true;
    }
    return false;
}

size_t Page::memoryUse() const
{
    return sizeof(Page) + m_items.capacity() * sizeof(PageItem) +
           size_t(m_text.capacity()) * sizeof(QChar);
}

namespace {

static_assert(std::is_trivially_copyable_v<PageItem>, "page items are stored as bytes");

struct SerializedHeader
{
    qint32 number;
    quint32 itemCount;
    quint32 textLength;
};

} // namespace

QByteArray Page::serialize() const
{
    // Header, items and characters follow one another in the machine's own byte order and struct
    // layout, so the bytes suit only a program with the same PageItem layout.
    const SerializedHeader header{m_number, quint32(m_items.size()), quint32(m_text.size())};
    const size_t itemBytes = m_items.size() * sizeof(PageItem);
    const size_t textBytes = size_t(m_text.size()) * sizeof(QChar);
    QByteArray out(qsizetype(sizeof header + itemBytes + textBytes), Qt::Uninitialized);
    char* at = out.data();
    std::memcpy(at, &header, sizeof header);
    at += sizeof header;
    if (itemBytes)
        std::memcpy(at, m_items.data(), itemBytes);
    at += itemBytes;
    if (textBytes)
        std::memcpy(at, m_text.constData(), textBytes);
    return out;
}

std::unique_ptr<Page> Page::deserialize(QByteArrayView data)
{
    SerializedHeader header{};
    if (size_t(data.size()) < sizeof header)
        return nullptr;
    std::memcpy(&header, data.data(), sizeof header);
    const size_t itemBytes = size_t(header.itemCount) * sizeof(PageItem);
    const size_t textBytes = size_t(header.textLength) * sizeof(QChar);
    // The size must match exactly, checked before anything is allocated from the counts: 2 items
    // and 10 characters need 12 + 96 + 20 = 128 bytes.
    if (size_t(data.size()) != sizeof header + itemBytes + textBytes)
        return nullptr;
    auto page = std::make_unique<Page>(header.number);
    const char* at = data.data() + sizeof header;
    page->m_items.resize(header.itemCount);
    if (itemBytes)
        std::memcpy(page->m_items.data(), at, itemBytes);
    at += itemBytes;
    page->m_text = QString(reinterpret_cast<const QChar*>(at), qsizetype(header.textLength));
    return page;
}

} // namespace report
