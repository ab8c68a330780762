#pragma once

#include <QRectF>
#include <QString>
#include <vector>

namespace report {

class FontTable;
class Page;

// A text looked for in the pages of a document, ignoring case and accents. A match lies within
// one text of the page (a cell, a line of a wrapped cell): what a reader sees as one piece.
class TextSearch
{
public:
    explicit TextSearch(const QString& text = {});

    // Blanks around the text do not count; an empty text matches nothing.
    bool isEmpty() const { return m_folded.isEmpty(); }

    // How many times the text is on `page`, page numbers written in as `printedPageCount`
    // prints them (see Document::printedPageCount).
    int count(const Page& page, int printedPageCount) const;
    // The matches on `page`, in painting order: the box of each, in points.
    std::vector<QRectF> matches(const Page& page, const FontTable& fonts,
                                int printedPageCount) const;

private:
    template <typename Found>
    void scan(const Page& page, int printedPageCount, Found&& found) const;

    QString m_folded;
};

} // namespace report
