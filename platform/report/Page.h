#pragma once

#include "platform/report/PageItem.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace report {

// One laid-out page: its items in painting order and the texts they point into.
class Page
{
public:
    explicit Page(int number);

    // 1-based.
    int number() const { return m_number; }

    const std::vector<PageItem>& items() const { return m_items; }
    // The text an item holds as laid out (empty for texts written when painted).
    QStringView text(const PageItem& item) const
    {
        return QStringView(m_text).mid(item.ref, item.length);
    }
    // The text as printed: page numbers and counts written in. A count of 0 or less is not
    // known yet and prints as "?".
    QString displayText(const PageItem& item, int pageCount) const;

    // Adds `item` with `text` copied into the page (for texts; ref and length are set here).
    void add(PageItem item, QStringView text = {});
    // Adds items whose texts live in `text`, moved by (dx, dy).
    void add(const std::vector<PageItem>& items, const QString& text, float dx, float dy);

    // Whether a text of the page prints the page count, known only once the report is.
    bool printsPageCount() const;

    // Bytes the page takes in memory.
    size_t memoryUse() const;
    // The page as bytes, and back (for pages kept on disk while they are not needed).
    QByteArray serialize() const;
    // Null when `data` is not a page serialize() wrote.
    static std::unique_ptr<Page> deserialize(QByteArrayView data);

private:
    int m_number;
    std::vector<PageItem> m_items;
    QString m_text;
};

} // namespace report
