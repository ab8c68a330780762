/*
 * Paints a page's items in their stored order, so later items cover earlier ones. Plain texts are
 * gathered into glyph runs, while clipped texts, page numbers and texts with glyphs the font lacks
 * go through QPainter's own text drawing. Fonts and glyph advances are cached for one resolution
 * and scale. The pen and font last set are tracked between items, so code that changes them on the
 * painter must also update or reset that record.
 */
#include "platform/report/PagePainter.h"

#include "platform/report/Document.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>

namespace report {

namespace {

// Keeps the low 12 bits for Qt's alignment; ClipToBox (0x1000) and OutlineEntry (0x2000) lie above
// them.
constexpr int kAlignmentMask = 0x0fff;

QString rawText(QStringView text)
{
    // No copy: the page keeps the characters while the painter draws them.
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.utf16()), text.size());
}

// Only such texts can join a run: a variable has no stored characters, and a clipped text needs a
// clip of its own.
bool isPlainText(const PageItem& item)
{
    return item.kind == PageItem::Text && item.variable == 0 && !(item.flags & PageItem::ClipToBox);
}

} // namespace

PagePainter::PagePainter(const Document& document) : m_document(document) {}

void PagePainter::prepare(QPainter& painter, double scale)
{
    const int dpi = painter.device()->logicalDpiY();
    if (dpi != m_dpi || scale != m_scale) {
        // Cached advances are in device pixels, so they must go together with the fonts they were
        // measured in.
        m_fonts.clear();
        m_rawFonts.clear();
        m_glyphCache.clear();
        m_dpi = dpi;
        m_scale = scale;
    }
    // Read again for each painted page, as the count may become known between calls.
    m_pageCount = m_document.printedPageCount();
    // The painter may be another one or have been changed since the last call, so nothing is
    // assumed about its font or pen.
    m_currentFont = -1;
    m_textPen = false;
    painter.setBrush(Qt::NoBrush);
}

const QFont& PagePainter::deviceFont(quint16 id)
{
    const FontTable& fonts = m_document.fonts();
    // Fills the list up to `id` without gaps, so that a font's position equals its id.
    for (auto i = quint16(m_fonts.size()); i <= id; ++i) {
        // QPainter sizes point fonts by the device's dpi; coordinates here are already device
        // pixels at m_scale per point.
        QFont font = fonts.font(i);
        // A 10 pt font at scale 2 on a 96 dpi device becomes 10 * 2 * 72 / 96 = 15 pt, which
        // QPainter draws 20 pixels high.
        font.setPointSizeF(fonts.description(i).pointSize * m_scale * 72.0 / m_dpi);
        m_fonts.push_back(font);
    }
    return m_fonts[id];
}

// The returned reference holds until a later call grows the list. paintRun() keeps it while
// calling paintText(), which uses the separate deviceFont() list.
const QRawFont& PagePainter::rawFont(quint16 id)
{
    const FontTable& fonts = m_document.fonts();
    for (auto i = quint16(m_rawFonts.size()); i <= id; ++i) {
        QRawFont raw = QRawFont::fromFont(fonts.font(i));
        raw.setPixelSize(fonts.description(i).pointSize * m_scale);
        m_rawFonts.push_back(raw);
    }
    return m_rawFonts[id];
}

void PagePainter::setTextPen(QPainter& painter, QRgb color)
{
    // A false `m_textPen` means the painter's pen is unknown, so it is set even if the colour
    // matches.
    if (!m_textPen || color != m_textColor) {
        painter.setPen(QColor::fromRgba(color));
        m_textPen = true;
        m_textColor = color;
    }
}

void PagePainter::paint(QPainter& painter, int index, double scale)
{
    prepare(painter, scale);
    // Holds the page for the whole call, since the items and the raw text strings point into it.
    const std::shared_ptr<const Page> held = m_document.page(index);
    const Page& page = *held;
    const std::vector<PageItem>& items = page.items();
    for (size_t i = 0; i < items.size();) {
        const PageItem& item = items[i];
        if (isPlainText(item)) {
            // The run's first item matches itself, so the returned index lies at least one further
            // on.
            i = paintRun(painter, page, i);
            continue;
        }
        if (item.kind == PageItem::Text)
            paintText(painter, page, item);
        else
            paintShape(painter, item);
        ++i;
    }
}

size_t PagePainter::paintRun(QPainter& painter, const Page& page, size_t first)
{
    const std::vector<PageItem>& items = page.items();
    const PageItem& head = items[first];
    const QRawFont& font = rawFont(head.font);
    setTextPen(painter, head.color);
    size_t i = first;
    for (; i < items.size(); ++i) {
        const PageItem& item = items[i];
        if (!isPlainText(item) || item.font != head.font || item.color != head.color ||
            item.baseline != head.baseline)
            break;
        if (!appendGlyphs(head.font, font, page.text(item), item.originX * m_scale,
                          item.baseline * m_scale)) {
            // A character the font lacks: QPainter finds it in another font.
            flushRun(painter, font);
            // The glyphs gathered so far were flushed first to keep the painting order. The run
            // then goes on with the next item.
            paintText(painter, page, item);
            setTextPen(painter, head.color);
        }
    }
    flushRun(painter, font);
    return i;
}

bool PagePainter::appendGlyphs(quint16 fontId, const QRawFont& font, QStringView text, double x,
                               double y)
{
    if (fontId >= m_glyphCache.size())
        m_glyphCache.resize(size_t(fontId) + 1);
    std::vector<Glyph>& cache = m_glyphCache[fontId];
    // The first use of a font allocates all 12288 entries, so characters index the table directly.
    if (cache.empty())
        cache.resize(kCachedChars);
    const auto count = int(text.size());
    const qsizetype start = m_glyphs.size();
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[i].unicode();
        // Surrogates start at 0xD800 and so land here too. Glyphs already added for this text are
        // dropped, as the whole text is redone; those of earlier texts stay.
        if (c >= kCachedChars) {
            // Rare characters, and pairs of surrogates, are looked up text by text.
            m_glyphs.resize(start);
            m_positions.resize(start);
            return appendUncached(font, text, x, y);
        }
        Glyph& g = cache[c];
        if (g.advance < 0) {
            quint32 index = 0;
            int n = 1;
            const QChar ch(c);
            if (!font.glyphIndexesForChars(&ch, 1, &index, &n) || n != 1)
                index = 0;
            QPointF advance;
            if (index != 0)
                font.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics);
            // A character without a glyph is stored as index 0 with advance 0, so its absence is
            // remembered and not looked up again.
            g.index = index;
            g.advance = float(advance.x());
        }
        if (g.index == 0) {
            m_glyphs.resize(start);
            m_positions.resize(start);
            return false;
        }
        m_glyphs.append(g.index);
        // Positions are absolute: from x = 100, advances of 6 and 5 put the glyphs at 100 and 106
        // and the next one at 111.
        m_positions.append(QPointF(x, y));
        x += double(g.advance);
    }
    return true;
}

bool PagePainter::appendUncached(const QRawFont& font, QStringView text, double x, double y)
{
    const auto count = int(text.size());
    m_glyphBuffer.resize(size_t(count));
    m_advanceBuffer.resize(size_t(count));
    // Goes in as the buffer's capacity and comes back as the number of glyphs, which is smaller
    // when surrogate pairs are present.
    int glyphCount = count;
    if (!font.glyphIndexesForChars(reinterpret_cast<const QChar*>(text.utf16()), count,
                                   m_glyphBuffer.data(), &glyphCount))
        return false;
    // Checked before anything is appended, so a false result leaves the gathered run untouched.
    for (int g = 0; g < glyphCount; ++g) {
        if (m_glyphBuffer[size_t(g)] == 0)
            return false;
    }
    font.advancesForGlyphIndexes(m_glyphBuffer.data(), m_advanceBuffer.data(), glyphCount,
                                 QRawFont::UseDesignMetrics);
    for (int g = 0; g < glyphCount; ++g) {
        m_glyphs.append(m_glyphBuffer[size_t(g)]);
        m_positions.append(QPointF(x, y));
        x += m_advanceBuffer[size_t(g)].x();
    }
    return true;
}

void PagePainter::flushRun(QPainter& painter, const QRawFont& font)
{
    if (m_glyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(m_glyphs);
    run.setPositions(m_positions);
    // The origin is zero because the positions already are device coordinates.
    painter.drawGlyphRun(QPointF(0, 0), run);
    m_glyphs.clear();
    m_positions.clear();
}

void PagePainter::paintText(QPainter& painter, const Page& page, const PageItem& item)
{
    if (item.font != m_currentFont) {
        painter.setFont(deviceFont(item.font));
        m_currentFont = item.font;
    }
    setTextPen(painter, item.color);
    const double s = m_scale;
    const QRectF box(item.x * s, item.y * s, item.w * s, item.h * s);
    if (item.variable != 0) {
        // Laid out by box and alignment, since the text and its width depend on the page number
        // and count.
        painter.drawText(box, item.flags & kAlignmentMask, page.displayText(item, m_pageCount));
        return;
    }
    const QPointF origin(item.originX * s, item.baseline * s);
    if (!(item.flags & PageItem::ClipToBox)) {
        painter.drawText(origin, rawText(page.text(item)));
        return;
    }
    const FontTable::Metrics& fm = m_document.fonts().metrics(item.font);
    // The clip is meant for the width, so it is stretched to the font's height. With a box from 10
    // to 20, baseline 18, ascent 9 and descent 3, it runs from 9 to 21.
    const double top = std::min<double>(item.y, item.baseline - fm.ascent) * s;
    const double bottom = std::max<double>(item.y + item.h, item.baseline + fm.descent) * s;
    painter.save();
    // Intersecting keeps a clip the caller has already set.
    painter.setClipRect(QRectF(box.x(), top, box.width(), bottom - top), Qt::IntersectClip);
    painter.drawText(origin, rawText(page.text(item)));
    painter.restore();
    // Forgets the tracked pen and font after restore(), so the next text sets both afresh.
    m_textPen = false;
    m_currentFont = -1;
}

void PagePainter::paintShape(QPainter& painter, const PageItem& item)
{
    const double s = m_scale;
    // Shapes may change the pen but not the font, so only the pen is forgotten.
    m_textPen = false;
    switch (item.kind) {
    case PageItem::Line:
        painter.setPen(
            QPen(QColor::fromRgba(item.color), item.penWidth * s, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(
            QLineF(item.x * s, item.y * s, (item.x + item.w) * s, (item.y + item.h) * s));
        break;
    case PageItem::Rect:
        // A QPen of width 0 would still draw a thin line, so no outline needs NoPen.
        if (item.penWidth > 0)
            painter.setPen(QPen(QColor::fromRgba(item.color), item.penWidth * s, Qt::SolidLine,
                                Qt::SquareCap, Qt::MiterJoin));
        else
            painter.setPen(Qt::NoPen);
        if (qAlpha(item.fill) > 0)
            painter.setBrush(QColor::fromRgba(item.fill));
        painter.drawRect(QRectF(item.x * s, item.y * s, item.w * s, item.h * s));
        // A brush left on the painter would be written again around every later text.
        painter.setBrush(Qt::NoBrush);
        break;
    case PageItem::Image:
        painter.drawImage(QRectF(item.x * s, item.y * s, item.w * s, item.h * s),
                          m_document.image(item.ref));
        break;
    // paint() sends texts elsewhere; the case completes the switch.
    case PageItem::Text:
        break;
    }
}

} // namespace report
