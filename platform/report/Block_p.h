#pragma once

#include "platform/report/PageItem.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace report {

// A piece of a band that must not be split across pages: its items with x from the band's left
// edge and y from the block's top, and their texts. Bands without subreports are one block.
struct Block
{
    float height = 0;
    std::vector<PageItem> items;
    QString text;
    // Keep-together groups that start before this block and end after it (see BlockSink).
    quint8 keepOpens = 0;
    quint8 keepCloses = 0;

    // Empties the block, keeping its memory for the next band.
    void clear();
    // Adds a text item; `text` is copied (at most 65,535 characters).
    void addText(PageItem item, QStringView text);
    void addItem(const PageItem& item) { items.push_back(item); }
    // Adds the items of `other`, moved by (dx, dy).
    void append(const Block& other, float dx, float dy);
    // Adds one item whose text lives in `itemText`, moved by (dx, dy).
    void appendItem(PageItem item, const QString& itemText, float dx, float dy);
};

} // namespace report
