#include "platform/report/PdfPainter_p.h"

#include "platform/report/Document.h"
#include "platform/report/PdfWriter_p.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr int kAlignmentMask = 0x0fff;
// Qt gives advances in 64ths of the device's pixel, so they stray from the font's own (the
// widths the PDF holds) by a few thousandths of a point a glyph. A text is moved back where
// Qt puts it once it has strayed this far, in points: a hundredth of a point, a fortieth of
// a pixel at 300 dpi, far below what shows on paper or screen.
constexpr double kDriftTolerance = 0.01;

constexpr quint16 kNone = pdf::FontResources::kNone;

bool isPlainText(const PageItem& item)
{
    return item.kind == PageItem::Text && item.variable == 0 && !(item.flags & PageItem::ClipToBox);
}

// Items whose ink is their colour alone: texts drawn as laid out, and lines.
bool isInk(const PageItem& item)
{
    return isPlainText(item) || item.kind == PageItem::Line;
}

} // namespace

PdfPainter::PdfPainter(const Document& document, pdf::Writer& writer, int resolution, QSizeF paper)
    : m_document(document), m_writer(writer), m_scale(std::max(resolution, 1) / 72.0),
      m_paper(paper), m_states(writer), m_fonts(document.fonts(), writer, m_scale),
      m_images(document, writer), m_content(m_states, paper.height())
{
    m_pages = m_writer.reserve();
    m_resources = m_writer.reserve();
}

PdfPainter::~PdfPainter() = default;

void PdfPainter::paint(const Page& page)
{
    m_pageCount = m_document.printedPageCount();
    m_content.begin();
    const std::vector<PageItem>& items = page.items();
    for (size_t i = 0; i < items.size();) {
        const PageItem& item = items[i];
        if (isInk(item)) {
            i = paintInk(page, i);
            continue;
        }
        if (item.kind == PageItem::Text)
            paintText(page, item);
        else
            paintShape(item);
        ++i;
    }

    const int contents = m_writer.reserve();
    m_writer.writeStream(contents, {}, m_content.data());
    const int object = m_writer.reserve();
    m_writer.writePage(object, m_pages, m_paper, m_resources, contents);
    m_kids.push_back(object);
}

size_t PdfPainter::paintInk(const Page& page, size_t first)
{
    // Texts and lines of one opaque colour that follow each other (the rows of a list with
    // the rules between their columns) are one ink: the order they are painted in cannot
    // show. So the texts go out as one text object per font and baseline, and the lines as
    // one path per width. In a colour that is not opaque only neighbours of the same kind
    // are joined.
    const std::vector<PageItem>& items = page.items();
    const QRgb color = items[first].color;
    const bool opaque = qAlpha(color) == 255;
    m_order.clear();
    m_groups.clear();
    for (size_t i = first; i < items.size(); ++i) {
        const PageItem& item = items[i];
        if (!isInk(item) || item.color != color)
            break;
        const InkKey key{item.kind, item.kind == PageItem::Text ? item.font : quint16(0),
                         item.kind == PageItem::Text ? item.baseline : item.penWidth};
        int group;
        if (!m_order.empty() && m_groups[size_t(m_order.back().group)] == key) {
            group = m_order.back().group;
        } else {
            const auto known =
                opaque ? std::find(m_groups.begin(), m_groups.end(), key) : m_groups.end();
            group = int(known - m_groups.begin());
            if (known == m_groups.end())
                m_groups.push_back(key);
        }
        m_order.push_back({group, i});
    }
    std::stable_sort(m_order.begin(), m_order.end(),
                     [](const InkItem& a, const InkItem& b) { return a.group < b.group; });

    for (size_t k = 0; k < m_order.size();) {
        const int group = m_order[k].group;
        const PageItem& head = items[m_order[k].index];
        if (head.kind == PageItem::Line) {
            m_content.setStroke(color);
            // A pen of no width is the device's thinnest line, one pixel, as Qt draws it.
            m_content.setLineWidth(head.penWidth > 0 ? head.penWidth : 1 / m_scale);
            m_content.setCapAndJoin(0, -1);
            m_segments.clear();
            for (; k < m_order.size() && m_order[k].group == group; ++k) {
                const PageItem& item = items[m_order[k].index];
                Segment segment{item.x, item.y, item.x + item.w, item.y + item.h};
                if (segment.x0 == segment.x1 && segment.y1 < segment.y0)
                    std::swap(segment.y0, segment.y1);
                else if (segment.y0 == segment.y1 && segment.x1 < segment.x0)
                    std::swap(segment.x0, segment.x1);
                m_segments.push_back(segment);
            }
            writeSegments();
            m_content.stroke();
            continue;
        }
        m_content.setFill(color);
        Font& font = m_fonts.font(head.font);
        m_content.beginText();
        bool firstItem = true;
        for (; k < m_order.size() && m_order[k].group == group; ++k) {
            const PageItem& item = items[m_order[k].index];
            writeText(font, page.text(item), item.originX, item.baseline, firstItem);
            firstItem = false;
        }
        writeStrays(font.pointSize);
        m_content.endText();
    }
    return first + m_order.size();
}

// The segments of one stroke, rules that continue each other (a column's rules from row to
// row, with flat ends) joined into one: one path is stroked as a whole, so the ink is the
// same, and a page of a list has a tenth of its segments to write.
void PdfPainter::writeSegments()
{
    const auto axis = [](const Segment& s) { return s.x0 == s.x1 ? 0 : s.y0 == s.y1 ? 1 : 2; };
    std::sort(m_segments.begin(), m_segments.end(), [&](const Segment& a, const Segment& b) {
        const int aa = axis(a), ab = axis(b);
        if (aa != ab)
            return aa < ab;
        if (aa == 0)
            return a.x0 != b.x0 ? a.x0 < b.x0 : a.y0 < b.y0;
        if (aa == 1)
            return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0;
        return false;
    });
    for (size_t i = 0; i < m_segments.size();) {
        Segment joined = m_segments[i];
        const int kind = axis(joined);
        size_t next = i + 1;
        for (; kind != 2 && next < m_segments.size() && axis(m_segments[next]) == kind; ++next) {
            const Segment& s = m_segments[next];
            if (kind == 0 && s.x0 == joined.x0 && s.y0 <= joined.y1)
                joined.y1 = std::max(joined.y1, s.y1);
            else if (kind == 1 && s.y0 == joined.y0 && s.x0 <= joined.x1)
                joined.x1 = std::max(joined.x1, s.x1);
            else
                break;
        }
        i = next;
        m_content.line(joined.x0, joined.y0, joined.x1, joined.y1);
    }
}

// A glyph of the text's own face; moved back where Qt puts it once the PDF's advances have
// strayed too far from Qt's.
void PdfPainter::writeGlyph(const Glyph& glyph)
{
    m_content.glyph(glyph.index);
    m_drift += glyph.kern;
    if (std::abs(m_drift) > m_driftTolerance) {
        m_content.adjust(m_drift);
        m_drift = 0;
    }
}

// A glyph whose character is not the one the font's ToUnicode map gives it (a space and a
// no-break space, a hyphen and a soft one): marked with its own text.
void PdfPainter::writeMarkedGlyph(const Glyph& glyph, char32_t ucs4)
{
    m_content.beginMarked(ucs4);
    writeGlyph(glyph);
    m_content.endMarked();
}

void PdfPainter::writeText(Font& font, QStringView text, double x, double y, bool first)
{
    // Inside a text object (BT) whose font is `font`: the text starts a new line at (x, y).
    if (first) {
        m_runFace = font.face;
        m_strays.clear();
        if (font.face != kNone)
            m_content.setFont(m_fonts.name(font.face), font.pointSize);
        m_content.startLine(x, y);
    } else {
        m_content.nextLine(x - m_lineX);
    }
    m_lineX = x;

    const char16_t* units = text.utf16();
    const qsizetype length = text.size();
    const double toThousandths = font.pointSize > 0 ? 1000 / font.pointSize : 0;
    // How far the PDF's glyphs are ahead of Qt's, in thousandths of the size.
    m_drift = 0;
    m_driftTolerance = kDriftTolerance * toThousandths;
    for (qsizetype i = 0; i < length; ++i) {
        char32_t ucs4 = units[i];
        const Glyph* g;
        if (QChar::isHighSurrogate(units[i]) && i + 1 < length &&
            QChar::isLowSurrogate(units[i + 1])) {
            ucs4 = QChar::surrogateToUcs4(units[i], units[i + 1]);
            g = &m_fonts.astralGlyph(font, ucs4);
            ++i;
        } else {
            g = &m_fonts.glyph(font, units[i]);
        }
        if (g->face == m_runFace && g->face != kNone) {
            if (!g->plain)
                writeMarkedGlyph(*g, ucs4);
            else
                writeGlyph(*g);
        } else if (g->advance != 0) {
            if (g->face != kNone)
                m_strays.push_back({g->face, g->index, x, y, ucs4, g->plain});
            // Past the glyph the text's font does not draw.
            m_content.adjust(m_drift - g->advance * toThousandths);
            m_drift = 0;
        } else if (g->face != kNone) {
            m_strays.push_back({g->face, g->index, x, y, ucs4, g->plain});
        }
        x += g->advance;
    }
    m_content.flushShow();
}

void PdfPainter::writeStrays(double pointSize)
{
    if (m_strays.empty())
        return;
    std::stable_sort(m_strays.begin(), m_strays.end(),
                     [](const Stray& a, const Stray& b) { return a.face < b.face; });
    int face = -1;
    for (const Stray& stray : m_strays) {
        if (stray.face != face) {
            face = stray.face;
            m_content.setFont(m_fonts.name(stray.face), pointSize);
        }
        m_content.placeAt(stray.x, stray.y);
        if (stray.plain) {
            m_content.glyph(stray.index);
            m_content.flushShow();
        } else {
            Glyph glyph;
            glyph.index = stray.index;
            m_drift = 0;
            writeMarkedGlyph(glyph, stray.ucs4);
        }
    }
    m_strays.clear();
}

void PdfPainter::paintText(const Page& page, const PageItem& item)
{
    Font& font = m_fonts.font(item.font);
    if (item.variable != 0) {
        paintPageNumber(page, item, font);
        return;
    }
    // Clipped to its box, widened to the font's height as PagePainter does.
    const FontTable::Metrics& fm = m_document.fonts().metrics(item.font);
    const double top = std::min<double>(item.y, item.baseline - fm.ascent);
    const double bottom = std::max<double>(item.y + item.h, item.baseline + fm.descent);
    m_content.saveAndClip(item.x, top, item.w, bottom - top);
    m_content.setFill(item.color);
    m_content.beginText();
    writeText(font, page.text(item), item.originX, item.baseline, true);
    writeStrays(font.pointSize);
    m_content.endText();
    m_content.restore();
}

void PdfPainter::paintPageNumber(const Page& page, const PageItem& item, Font& font)
{
    // Aligned in its box as QPainter::drawText(box, flags, text) aligns one line: the line is
    // as high as the font's ascent and descent, as wide as its advances. The font is the
    // layout's own size; Qt would round it to whole pixels of the device (at 300 dpi 8 pt
    // comes out 7.92 pt), which the layout never measured.
    const QString text = page.displayText(item, m_pageCount);
    const int flags = item.flags & kAlignmentMask;
    const FontTable::Metrics& fm = m_document.fonts().metrics(item.font);
    const double width = m_fonts.measure(font, text);
    const double height = double(fm.ascent) + fm.descent;
    double x = item.x;
    if (flags & Qt::AlignRight)
        x += item.w - width;
    else if (flags & Qt::AlignHCenter)
        x += (item.w - width) / 2;
    double y = item.y;
    if (flags & Qt::AlignBottom)
        y += item.h - height;
    else if (flags & Qt::AlignVCenter)
        y += (item.h - height) / 2;
    // Qt clips a text that does not fit its box to the box.
    const bool clip = !(flags & Qt::TextDontClip) &&
                      (x < item.x || y < item.y || x + width > double(item.x) + item.w ||
                       y + height > double(item.y) + item.h);
    if (clip)
        m_content.saveAndClip(item.x, item.y, item.w, item.h);
    m_content.setFill(item.color);
    m_content.beginText();
    writeText(font, text, x, y + fm.ascent, true);
    writeStrays(font.pointSize);
    m_content.endText();
    if (clip)
        m_content.restore();
}

void PdfPainter::paintShape(const PageItem& item)
{
    switch (item.kind) {
    case PageItem::Line: // paintInk()
        break;
    case PageItem::Rect: {
        const bool outlined = item.penWidth > 0;
        const bool filled = qAlpha(item.fill) > 0;
        if (!outlined && !filled)
            break;
        if (filled)
            m_content.setFill(item.fill);
        if (outlined) {
            m_content.setStroke(item.color);
            m_content.setLineWidth(item.penWidth);
            m_content.setCapAndJoin(2, 0);
        }
        m_content.rectangle(item.x, item.y, item.w, item.h, filled, outlined);
        break;
    }
    case PageItem::Image:
        paintImage(item);
        break;
    case PageItem::Text:
        break;
    }
}

void PdfPainter::paintImage(const PageItem& item)
{
    // One object per image of the document: the PDF then holds each image once.
    const std::string name = m_images.use(item.ref);
    if (name.empty() || item.w <= 0 || item.h <= 0)
        return;
    m_content.image(name, item.x, double(item.y), item.w, item.h);
}

int PdfPainter::finish()
{
    m_fonts.write();
    m_states.write();
    m_writer.writeResources(m_resources, m_fonts.names(), m_images.names(), m_states.names());
    m_writer.writePageTree(m_pages, m_kids);
    return m_pages;
}

} // namespace report
