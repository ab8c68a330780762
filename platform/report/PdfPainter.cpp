#include "platform/report/PdfPainter_p.h"

#include "platform/report/Document.h"
#include "platform/report/OutputError.h"
#include "platform/report/PdfFonts_p.h"
#include "platform/report/PdfWriter_p.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace report {

using pdf::Writer;

namespace {

constexpr int kAlignmentMask = 0x0fff;
// Qt gives advances in 64ths of the device's pixel, so they stray from the font's own (the
// widths the PDF holds) by a few thousandths of a point a glyph. A text is moved back where
// Qt puts it once it has strayed this far, in points: a hundredth of a point, a fortieth of
// a pixel at 300 dpi, far below what shows on paper or screen.
constexpr double kDriftTolerance = 0.01;

const char kHex[] = "0123456789ABCDEF";

bool isPlainText(const PageItem& item)
{
    return item.kind == PageItem::Text && item.variable == 0 && !(item.flags & PageItem::ClipToBox);
}

// Items whose ink is their colour alone: texts drawn as laid out, and lines.
bool isInk(const PageItem& item)
{
    return isPlainText(item) || item.kind == PageItem::Line;
}

// Characters that print nothing: a font has no glyph for them and a fallback font should not
// be looked for.
bool isInvisible(char32_t ucs4)
{
    const QChar::Category category = QChar::category(ucs4);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

void appendHex4(std::string& out, quint32 value)
{
    out.push_back(kHex[(value >> 12) & 0xf]);
    out.push_back(kHex[(value >> 8) & 0xf]);
    out.push_back(kHex[(value >> 4) & 0xf]);
    out.push_back(kHex[value & 0xf]);
}

// `ucs4` as UTF-16 in hex, as ToUnicode maps and marked texts want it.
void appendUtf16Hex(std::string& out, char32_t ucs4)
{
    if (QChar::requiresSurrogates(ucs4)) {
        appendHex4(out, QChar::highSurrogate(ucs4));
        appendHex4(out, QChar::lowSurrogate(ucs4));
    } else {
        appendHex4(out, quint32(ucs4));
    }
}

// A name as PDF names may hold it: letters, digits and a few signs.
std::string pdfName(const QByteArray& name)
{
    std::string out;
    for (const char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.')
            out.push_back(c);
    }
    return out.empty() ? std::string("Font") : out;
}

} // namespace

PdfPainter::PdfPainter(const Document& document, Writer& writer, int resolution, QSizeF paper)
    : m_document(document),
      m_writer(writer),
      m_scale(std::max(resolution, 1) / 72.0),
      m_width(paper.width()),
      m_height(paper.height())
{
    m_pages = m_writer.reserve();
    m_resources = m_writer.reserve();
    m_content.reserve(1 << 16);
}

PdfPainter::~PdfPainter() = default;

void PdfPainter::num(double value)
{
    Writer::number(m_content, value);
}

PdfPainter::Font& PdfPainter::font(quint16 id)
{
    const FontTable& fonts = m_document.fonts();
    for (auto i = quint16(m_fonts.size()); i <= id; ++i) {
        auto font = std::make_unique<Font>();
        font->pointSize = fonts.description(i).pointSize;
        // As PagePainter sizes it: advances at the device's pixels, where Qt rounds them.
        font->raw = QRawFont::fromFont(fonts.font(i));
        font->raw.setPixelSize(font->pointSize * m_scale);
        const pdf::Face* face = pdf::exactFace(font->raw);
        font->exact = face != nullptr;
        if (!face) {
            qWarning("PDF: no font file is the face of %s %s; its glyphs are looked up by character",
                     qPrintable(font->raw.familyName()), qPrintable(font->raw.styleName()));
            face = pdf::nearestFace(font->raw);
        }
        font->face = face ? pdfFont(face) : kNone;
        m_fonts.push_back(std::move(font));
    }
    return *m_fonts[id];
}

quint16 PdfPainter::pdfFont(const pdf::Face* face)
{
    const auto known = m_pdfFontIds.find(face);
    if (known != m_pdfFontIds.end())
        return known->second;
    PdfFont font;
    font.face = face;
    font.metrics = &pdf::metrics(face);
    font.object = m_writer.reserve();
    const auto id = quint16(m_pdfFonts.size());
    font.name = "/F" + std::to_string(id);
    const size_t glyphs = size_t(std::max(font.metrics->glyphCount, 1));
    font.used.assign(glyphs, false);
    font.chars.assign(glyphs, 0);
    m_pdfFonts.push_back(std::move(font));
    m_pdfFontIds.emplace(face, id);
    return id;
}

inline const PdfPainter::Glyph& PdfPainter::glyph(Font& font, char16_t unit)
{
    auto& block = font.blocks[unit >> 8];
    if (!block)
        block = std::make_unique<std::array<Glyph, 256>>();
    Glyph& glyph = (*block)[unit & 0xff];
    if (glyph.face == kUnknown)
        glyph = lookUp(font, unit);
    return glyph;
}

const PdfPainter::Glyph& PdfPainter::astralGlyph(Font& font, char32_t ucs4)
{
    auto found = font.astral.find(ucs4);
    if (found == font.astral.end())
        found = font.astral.insert(ucs4, lookUp(font, ucs4));
    return *found;
}

PdfPainter::Glyph PdfPainter::use(quint16 face, quint32 index, char32_t ucs4, double advance,
                                  double pointSize)
{
    PdfFont& font = m_pdfFonts[face];
    if (index >= font.used.size())
        index = 0;
    Glyph glyph;
    glyph.index = index;
    glyph.face = face;
    glyph.advance = advance;
    font.used[index] = true;
    if (font.chars[index] == 0)
        font.chars[index] = ucs4;
    glyph.plain = font.chars[index] == ucs4;
    if (pointSize > 0) {
        glyph.kern = float(font.metrics->width(index) - advance * 1000 / pointSize);
    }
    return glyph;
}

PdfPainter::Glyph PdfPainter::lookUp(Font& font, char32_t ucs4)
{
    char16_t units[2];
    int length = 1;
    if (QChar::requiresSurrogates(ucs4)) {
        units[0] = QChar::highSurrogate(ucs4);
        units[1] = QChar::lowSurrogate(ucs4);
        length = 2;
    } else {
        units[0] = char16_t(ucs4);
    }
    quint32 index = 0;
    int count = 1;
    if (!font.raw.glyphIndexesForChars(reinterpret_cast<const QChar*>(units), length, &index,
                                       &count) ||
        count != 1)
        index = 0;

    QPointF advance;
    if (index != 0) {
        font.raw.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics);
        const double points = advance.x() / m_scale;
        if (font.exact)
            return use(font.face, index, ucs4, points, font.pointSize);
        if (font.face != kNone) {
            if (const quint32 own = pdf::glyphForChar(m_pdfFonts[font.face].face, ucs4))
                return use(font.face, own, ucs4, points, font.pointSize);
        }
    }
    if (isInvisible(ucs4))
        return {0, kNone, true, 0, 0};

    // A character the font lacks: drawn from a font that has it, at its own advance.
    if (const pdf::Face* other = pdf::fallbackFace(font.raw, ucs4)) {
        const quint16 face = pdfFont(other);
        if (const quint32 fallback = pdf::glyphForChar(other, ucs4)) {
            const double own = m_pdfFonts[face].metrics->width(fallback) * font.pointSize / 1000;
            return use(face, fallback, ucs4, index != 0 ? advance.x() / m_scale : own,
                       font.pointSize);
        }
    }
    // No font has it: the font's empty box, as Qt draws it.
    if (font.face == kNone)
        return {0, kNone, true, 0, 0};
    font.raw.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics);
    return use(font.face, 0, ucs4, advance.x() / m_scale, font.pointSize);
}

void PdfPainter::setAlpha(bool stroke, int alpha)
{
    int& current = stroke ? m_strokeAlpha : m_fillAlpha;
    if (current == alpha)
        return;
    auto known = m_alphaStates.find({stroke, alpha});
    if (known == m_alphaStates.end())
        known = m_alphaStates.emplace(std::make_pair(stroke, alpha), m_writer.reserve()).first;
    m_content.append(stroke ? "/As" : "/Af");
    Writer::integer(m_content, alpha);
    m_content.append(" gs\n");
    current = alpha;
}

void PdfPainter::setFill(QRgb color)
{
    if (m_fill == color)
        return;
    setColor(false, color);
    m_fill = color;
}

void PdfPainter::setStroke(QRgb color)
{
    if (m_stroke == color)
        return;
    setColor(true, color);
    m_stroke = color;
}

void PdfPainter::setColor(bool stroke, QRgb color)
{
    setAlpha(stroke, qAlpha(color));
    num(qRed(color) / 255.0);
    m_content.push_back(' ');
    num(qGreen(color) / 255.0);
    m_content.push_back(' ');
    num(qBlue(color) / 255.0);
    m_content.append(stroke ? " RG\n" : " rg\n");
}

void PdfPainter::box(double x, double top, double width, double height)
{
    num(x);
    m_content.push_back(' ');
    num(flipY(top + height));
    m_content.push_back(' ');
    num(width);
    m_content.push_back(' ');
    num(height);
}

void PdfPainter::setLineWidth(double width)
{
    if (m_lineWidth == width)
        return;
    num(width);
    m_content.append(" w\n");
    m_lineWidth = width;
}

void PdfPainter::setCapAndJoin(int cap, int join)
{
    if (m_cap != cap) {
        Writer::integer(m_content, cap);
        m_content.append(" J\n");
        m_cap = cap;
    }
    if (join >= 0 && m_join != join) {
        Writer::integer(m_content, join);
        m_content.append(" j\n");
        m_join = join;
    }
}

// What Q brings back: the state the page began with.
void PdfPainter::forgetState()
{
    m_fill.reset();
    m_stroke.reset();
    m_fillAlpha = m_strokeAlpha = 255;
    m_lineWidth = -1;
    m_cap = m_join = -1;
}

void PdfPainter::paint(const Page& page)
{
    m_pageCount = m_document.printedPageCount();
    m_content.clear();
    forgetState();
    // The graphics state's own start: black, 1 pt, flat caps and miter joins.
    m_fill = m_stroke = 0xff000000;
    m_lineWidth = 1;
    m_cap = m_join = 0;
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
    m_writer.writeStream(contents, {}, m_content);
    const int object = m_writer.reserve();
    m_writer.beginObject(object);
    std::string& out = m_writer.out();
    out.append("<</Type/Page/Parent ");
    Writer::integer(out, m_pages);
    out.append(" 0 R/MediaBox[0 0 ");
    Writer::number(out, m_width);
    out.push_back(' ');
    Writer::number(out, m_height);
    out.append("]/Resources ");
    Writer::integer(out, m_resources);
    out.append(" 0 R/Contents ");
    Writer::integer(out, contents);
    out.append(" 0 R>>");
    m_writer.endObject();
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
            setStroke(color);
            // A pen of no width is the device's thinnest line, one pixel, as Qt draws it.
            setLineWidth(head.penWidth > 0 ? head.penWidth : 1 / m_scale);
            setCapAndJoin(0, -1);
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
            m_content.append("S\n");
            continue;
        }
        setFill(color);
        Font& font = this->font(head.font);
        m_content.append("BT\n");
        bool firstItem = true;
        for (; k < m_order.size() && m_order[k].group == group; ++k) {
            const PageItem& item = items[m_order[k].index];
            writeText(font, page.text(item), item.originX, item.baseline, firstItem);
            firstItem = false;
        }
        writeStrays(font.pointSize);
        m_content.append("ET\n");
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
        num(joined.x0);
        m_content.push_back(' ');
        num(flipY(joined.y0));
        m_content.append(" m ");
        num(joined.x1);
        m_content.push_back(' ');
        num(flipY(joined.y1));
        m_content.append(" l\n");
    }
}

double PdfPainter::measure(Font& font, QStringView text)
{
    const char16_t* units = text.utf16();
    const qsizetype length = text.size();
    double width = 0;
    for (qsizetype i = 0; i < length; ++i) {
        if (QChar::isHighSurrogate(units[i]) && i + 1 < length &&
            QChar::isLowSurrogate(units[i + 1])) {
            width += astralGlyph(font, QChar::surrogateToUcs4(units[i], units[i + 1])).advance;
            ++i;
        } else {
            width += glyph(font, units[i]).advance;
        }
    }
    return width;
}

void PdfPainter::writeGlyphHex(quint32 index)
{
    if (!m_inHex) {
        m_show.push_back('<');
        m_inHex = true;
    }
    appendHex4(m_show, index);
    m_showGlyphs = true;
}

void PdfPainter::writeAdjustment(double thousandths)
{
    if (m_inHex) {
        m_show.push_back('>');
        m_inHex = false;
    } else if (!m_show.empty() && m_show.back() != '>') {
        m_show.push_back(' ');
    }
    Writer::number(m_show, thousandths);
    m_showArray = true;
}

void PdfPainter::flushShow()
{
    if (m_inHex) {
        m_show.push_back('>');
        m_inHex = false;
    }
    if (m_showGlyphs) {
        if (m_showArray) {
            m_content.push_back('[');
            m_content.append(m_show);
            m_content.append("]TJ\n");
        } else {
            m_content.append(m_show);
            m_content.append("Tj\n");
        }
    } else if (!m_show.empty()) {
        // Only a move (past glyphs drawn from another face).
        m_content.push_back('[');
        m_content.append("<>");
        m_content.append(m_show);
        m_content.append("]TJ\n");
    }
    m_show.clear();
    m_showArray = false;
    m_showGlyphs = false;
}

// A glyph whose character is not the one the font's ToUnicode map gives it (a space and a
// no-break space, a hyphen and a soft one): marked with its own text.
void PdfPainter::writeMarkedGlyph(const Glyph& glyph, char32_t ucs4)
{
    flushShow();
    m_content.append("/Span<</ActualText<FEFF");
    appendUtf16Hex(m_content, ucs4);
    m_content.append(">>>BDC\n");
    writeGlyphHex(glyph.index);
    m_drift += glyph.kern;
    if (std::abs(m_drift) > m_driftTolerance) {
        writeAdjustment(m_drift);
        m_drift = 0;
    }
    flushShow();
    m_content.append("EMC\n");
}

void PdfPainter::writeText(Font& font, QStringView text, double x, double y, bool first)
{
    // Inside a text object (BT) whose font is `font`: the text starts a new line at (x, y).
    if (first) {
        m_runFace = font.face;
        m_runSize = font.pointSize;
        m_strays.clear();
        if (font.face != kNone) {
            m_content.append(m_pdfFonts[font.face].name);
            m_content.push_back(' ');
            num(font.pointSize);
            m_content.append(" Tf\n");
        }
        num(x);
        m_content.push_back(' ');
        num(flipY(y));
        m_content.append(" Td\n");
    } else {
        num(x - m_lineX);
        m_content.append(" 0 Td\n");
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
            g = &astralGlyph(font, ucs4);
            ++i;
        } else {
            g = &glyph(font, units[i]);
        }
        if (g->face == m_runFace && g->face != kNone) {
            if (!g->plain) {
                writeMarkedGlyph(*g, ucs4);
            } else {
                writeGlyphHex(g->index);
                m_drift += g->kern;
                if (std::abs(m_drift) > m_driftTolerance) {
                    writeAdjustment(m_drift);
                    m_drift = 0;
                }
            }
        } else if (g->advance != 0) {
            if (g->face != kNone)
                m_strays.push_back({g->face, g->index, x, y, ucs4, g->plain});
            // Past the glyph the text's font does not draw.
            writeAdjustment(m_drift - g->advance * toThousandths);
            m_drift = 0;
        } else if (g->face != kNone) {
            m_strays.push_back({g->face, g->index, x, y, ucs4, g->plain});
        }
        x += g->advance;
    }
    flushShow();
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
            m_content.append(m_pdfFonts[stray.face].name);
            m_content.push_back(' ');
            num(pointSize);
            m_content.append(" Tf\n");
        }
        m_content.append("1 0 0 1 ");
        num(stray.x);
        m_content.push_back(' ');
        num(flipY(stray.y));
        m_content.append(" Tm\n");
        if (stray.plain) {
            writeGlyphHex(stray.index);
            flushShow();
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
    Font& font = this->font(item.font);
    if (item.variable != 0) {
        paintPageNumber(page, item, font);
        return;
    }
    // Clipped to its box, widened to the font's height as PagePainter does.
    const FontTable::Metrics& fm = m_document.fonts().metrics(item.font);
    const double top = std::min<double>(item.y, item.baseline - fm.ascent);
    const double bottom = std::max<double>(item.y + item.h, item.baseline + fm.descent);
    m_content.append("q\n");
    box(item.x, top, item.w, bottom - top);
    m_content.append(" re W n\n");
    setFill(item.color);
    m_content.append("BT\n");
    writeText(font, page.text(item), item.originX, item.baseline, true);
    writeStrays(font.pointSize);
    m_content.append("ET\nQ\n");
    forgetState();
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
    const double width = measure(font, text);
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
    if (clip) {
        m_content.append("q\n");
        box(item.x, item.y, item.w, item.h);
        m_content.append(" re W n\n");
    }
    setFill(item.color);
    m_content.append("BT\n");
    writeText(font, text, x, y + fm.ascent, true);
    writeStrays(font.pointSize);
    m_content.append("ET\n");
    if (clip) {
        m_content.append("Q\n");
        forgetState();
    }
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
            setFill(item.fill);
        if (outlined) {
            setStroke(item.color);
            setLineWidth(item.penWidth);
            setCapAndJoin(2, 0);
        }
        box(item.x, item.y, item.w, item.h);
        m_content.append(filled && outlined ? " re B\n" : filled ? " re f\n" : " re S\n");
        break;
    }
    case PageItem::Image:
        paintImage(item);
        break;
    case PageItem::Text:
        break;
    }
}

int PdfPainter::image(quint32 ref)
{
    // One object per image of the document: the PDF then holds each image once.
    const auto known = m_images.constFind(ref);
    if (known != m_images.cend())
        return *known;
    const QImage source = m_document.image(ref);
    int index = -1;
    if (!source.isNull()) {
        const bool alpha = source.hasAlphaChannel();
        const QImage pixels = source.convertToFormat(QImage::Format_ARGB32);
        const int width = pixels.width();
        const int height = pixels.height();
        std::string rgb;
        std::string mask;
        rgb.reserve(size_t(width) * size_t(height) * 3);
        if (alpha)
            mask.reserve(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                rgb.push_back(char(qRed(line[x])));
                rgb.push_back(char(qGreen(line[x])));
                rgb.push_back(char(qBlue(line[x])));
                if (alpha)
                    mask.push_back(char(qAlpha(line[x])));
            }
        }
        std::string size = "/Width " + std::to_string(width) + "/Height " + std::to_string(height) +
                           "/BitsPerComponent 8";
        int smask = 0;
        if (alpha) {
            smask = m_writer.reserve();
            m_writer.writeStream(smask, "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceGray",
                                 mask);
        }
        const int object = m_writer.reserve();
        std::string entries = "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceRGB";
        if (smask)
            entries += "/SMask " + std::to_string(smask) + " 0 R";
        m_writer.writeStream(object, entries, rgb);
        index = int(m_imageObjects.size());
        m_imageObjects.push_back(object);
    }
    m_images.insert(ref, index);
    return index;
}

void PdfPainter::paintImage(const PageItem& item)
{
    const int index = image(item.ref);
    if (index < 0 || item.w <= 0 || item.h <= 0)
        return;
    // Pixels as they are, not smoothed (no /Interpolate), as QPainter writes them without
    // SmoothPixmapTransform.
    m_content.append("q\n");
    num(item.w);
    m_content.append(" 0 0 ");
    num(item.h);
    m_content.push_back(' ');
    num(item.x);
    m_content.push_back(' ');
    num(flipY(double(item.y) + item.h));
    m_content.append(" cm\n/I");
    Writer::integer(m_content, index);
    m_content.append(" Do\nQ\n");
    forgetState();
}

void PdfPainter::writeFont(const PdfFont& font, int index)
{
    const pdf::FaceMetrics& m = *font.metrics;
    // A subset's tag: six capital letters, the last ones the font's place in the file.
    std::string name(6, 'A');
    quint32 seed = 0x9e3779b9u;
    for (const char c : m.postscriptName)
        seed = (seed ^ quint32(uchar(c))) * 16777619u;
    for (int i = 0; i < 3; ++i, seed /= 26)
        name[size_t(i)] = char('A' + seed % 26);
    for (int i = 5, n = index; i >= 3; --i, n /= 26)
        name[size_t(i)] = char('A' + n % 26);
    name += '+';
    name += pdfName(m.postscriptName);

    const int cidFont = m_writer.reserve();
    const int descriptor = m_writer.reserve();
    const int toUnicode = m_writer.reserve();
    const QByteArray program = m.hasOutlines ? pdf::subset(font.face, font.used) : QByteArray();
    const int file = program.isEmpty() ? 0 : m_writer.reserve();

    std::string* out = &m_writer.out();
    m_writer.beginObject(font.object);
    out->append("<</Type/Font/Subtype/Type0/BaseFont/" + name +
                "/Encoding/Identity-H/DescendantFonts[" + std::to_string(cidFont) +
                " 0 R]/ToUnicode " + std::to_string(toUnicode) + " 0 R>>");
    m_writer.endObject();

    m_writer.beginObject(cidFont);
    out = &m_writer.out();
    out->append("<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
                "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor " +
                std::to_string(descriptor) + " 0 R/CIDToGIDMap/Identity/W[");
    for (size_t g = 0; g < font.used.size();) {
        if (!font.used[g]) {
            ++g;
            continue;
        }
        Writer::integer(*out, (long long)g);
        out->push_back('[');
        for (bool firstWidth = true; g < font.used.size() && font.used[g]; ++g) {
            if (!firstWidth)
                out->push_back(' ');
            firstWidth = false;
            Writer::number(*out, m.width(quint32(g)));
        }
        out->append("]");
    }
    out->append("]>>");
    m_writer.endObject();

    m_writer.beginObject(descriptor);
    out = &m_writer.out();
    out->append("<</Type/FontDescriptor/FontName/" + name + "/Flags ");
    Writer::integer(*out, m.flags);
    out->append("/FontBBox[");
    for (int i = 0; i < 4; ++i) {
        if (i)
            out->push_back(' ');
        Writer::integer(*out, m.bbox[i]);
    }
    out->append("]/ItalicAngle ");
    Writer::number(*out, m.italicAngle);
    out->append("/Ascent ");
    Writer::integer(*out, m.ascent);
    out->append("/Descent ");
    Writer::integer(*out, m.descent);
    out->append("/CapHeight ");
    Writer::integer(*out, m.capHeight);
    out->append("/StemV ");
    Writer::integer(*out, m.stemV);
    if (file) {
        out->append("/FontFile2 ");
        Writer::integer(*out, file);
        out->append(" 0 R");
    }
    out->append(">>");
    m_writer.endObject();

    // Each glyph's character, a hundred to a block as CMaps allow.
    std::string cmap =
        "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
        "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    std::vector<quint32> mapped;
    for (size_t g = 0; g < font.chars.size(); ++g) {
        if (font.used[g] && font.chars[g] != 0)
            mapped.push_back(quint32(g));
    }
    for (size_t i = 0; i < mapped.size(); i += 100) {
        const size_t end = std::min(mapped.size(), i + 100);
        Writer::integer(cmap, (long long)(end - i));
        cmap.append(" beginbfchar\n");
        for (size_t k = i; k < end; ++k) {
            cmap.push_back('<');
            appendHex4(cmap, mapped[k]);
            cmap.append("><");
            appendUtf16Hex(cmap, font.chars[mapped[k]]);
            cmap.append(">\n");
        }
        cmap.append("endbfchar\n");
    }
    cmap.append("endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n");
    m_writer.writeStream(toUnicode, {}, cmap);

    if (file) {
        m_writer.writeStream(file, "/Length1 " + std::to_string(program.size()),
                             std::string_view(program.constData(), size_t(program.size())));
    }
}

int PdfPainter::finish()
{
    for (size_t i = 0; i < m_pdfFonts.size(); ++i)
        writeFont(m_pdfFonts[i], int(i));

    for (const auto& [key, object] : m_alphaStates) {
        m_writer.beginObject(object);
        std::string& out = m_writer.out();
        out.append(key.first ? "<</Type/ExtGState/CA " : "<</Type/ExtGState/ca ");
        Writer::number(out, key.second / 255.0);
        out.append(">>");
        m_writer.endObject();
    }

    m_writer.beginObject(m_resources);
    std::string& out = m_writer.out();
    out.append("<<");
    if (!m_pdfFonts.empty()) {
        out.append("/Font<<");
        for (const PdfFont& font : m_pdfFonts)
            out.append(font.name + ' ' + std::to_string(font.object) + " 0 R");
        out.append(">>");
    }
    if (!m_imageObjects.empty()) {
        out.append("/XObject<<");
        for (size_t i = 0; i < m_imageObjects.size(); ++i)
            out.append("/I" + std::to_string(i) + ' ' + std::to_string(m_imageObjects[i]) + " 0 R");
        out.append(">>");
    }
    if (!m_alphaStates.empty()) {
        out.append("/ExtGState<<");
        for (const auto& [key, object] : m_alphaStates)
            out.append((key.first ? "/As" : "/Af") + std::to_string(key.second) + ' ' +
                       std::to_string(object) + " 0 R");
        out.append(">>");
    }
    out.append(">>");
    m_writer.endObject();

    m_writer.beginObject(m_pages);
    std::string& pages = m_writer.out();
    pages.append("<</Type/Pages/Count ");
    Writer::integer(pages, (long long)m_kids.size());
    pages.append("/Kids[");
    for (size_t i = 0; i < m_kids.size(); ++i) {
        if (i)
            pages.push_back(' ');
        Writer::integer(pages, m_kids[i]);
        pages.append(" 0 R");
    }
    pages.append("]>>");
    m_writer.endObject();
    return m_pages;
}

} // namespace report
