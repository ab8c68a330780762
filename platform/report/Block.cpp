/*
 * Gathers items and their texts in one block, where a text item finds its characters by offset and
 * length in a string shared by the whole block.
 */
#include "platform/report/Block_p.h"

namespace report {

void Block::clear()
{
    height = 0;
    items.clear();
    // Not clear(), which lets the buffer go: every band would grow a new one.
    text.resize(0);
    keepOpens = 0;
    keepCloses = 0;
}

void Block::addText(PageItem item, QStringView itemText)
{
    item.kind = PageItem::Text;
    item.ref = quint32(text.size());
    // The length has 16 bits: of 70,000 characters the first 65,535 are kept, and the same count
    // is appended below.
    item.length = quint16(std::min<qsizetype>(itemText.size(), 0xffff));
    text.append(itemText.left(item.length));
    items.push_back(item);
}

void Block::append(const Block& other, float dx, float dy)
{
    // Taken before the append, as the other block's characters start where this text ended.
    const auto base = quint32(text.size());
    text.append(other.text);
    for (const PageItem& item : other.items)
        items.push_back(item.movedBy(dx, dy, base));
}

void Block::appendItem(PageItem item, const QString& itemText, float dx, float dy)
{
    item.x += dx;
    item.y += dy;
    if (item.kind == PageItem::Text) {
        item.originX += dx;
        item.baseline += dy;
        const auto ref = quint32(text.size());
        // Copies this item's characters alone, reading the old ref before it is replaced.
        text.append(QStringView(itemText).mid(item.ref, item.length));
        item.ref = ref;
    }
    items.push_back(item);
}

} // namespace report
