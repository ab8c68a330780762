/*
 * Finds a text on a page by comparing folded forms. The needle is folded once at construction;
 * scan() folds each text item and reports every hit to a callback. count() and matches() both run
 * on scan(), so they agree on the number of hits.
 */
#include "platform/report/TextSearch.h"

#include "platform/format/TextFold.h"
#include "platform/report/FontTable.h"
#include "platform/report/Page.h"
#include "platform/report/TextMeasurer_p.h"

namespace report {

TextSearch::TextSearch(const QString& text) : m_folded(format::TextFold::fold(text.trimmed())) {}

template <typename Found>
void TextSearch::scan(const Page& page, int printedPageCount, Found&& found) const
{
    // An empty needle would be found at the same offset for ever, as the loop below advances by
    // its length.
    if (m_folded.isEmpty())
        return;
    for (const PageItem& item : page.items()) {
        if (item.kind != PageItem::Text)
            continue;
        const QString text = page.displayText(item, printedPageCount);
        if (text.size() < m_folded.size())
            continue;
        const QString folded = format::TextFold::fold(text);
        // Matches do not overlap: "aa" in "aaaa" is found at 0 and 2, not at 1.
        for (qsizetype at = folded.indexOf(m_folded); at >= 0;
             at = folded.indexOf(m_folded, at + m_folded.size()))
            found(item, text, at);
    }
}

int TextSearch::count(const Page& page, int printedPageCount) const
{
    int n = 0;
    scan(page, printedPageCount, [&n](const PageItem&, const QString&, qsizetype) { ++n; });
    return n;
}

std::vector<QRectF> TextSearch::matches(const Page& page, const FontTable& fonts,
                                        int printedPageCount) const
{
    std::vector<QRectF> out;
    TextMeasurer measurer(fonts);
    const auto length = m_folded.size();
    scan(page, printedPageCount, [&](const PageItem& item, const QString& text, qsizetype at) {
        // Two hits in one such text add the same box twice, which keeps one entry per hit.
        if (item.variable != 0) {
            // Page numbers are placed in their box when painted: the box is the match.
            out.emplace_back(item.x, item.y, item.w, item.h);
            return;
        }
        const FontTable::Metrics& m = fonts.metrics(item.font);
        // The offset was found in the folded text but cuts the displayed one, so it relies on
        // fold() keeping positions.
        const float left = item.originX + measurer.width(item.font, QStringView(text).left(at));
        const float width = measurer.width(item.font, QStringView(text).mid(at, length));
        out.emplace_back(left, item.baseline - m.ascent, width, m.ascent + m.descent);
    });
    return out;
}

} // namespace report
