/*
 * Turns drawing calls into the operator text of one page, kept in memory until data() is read.
 * Coordinates come in from the page's top left and are flipped on the way out. The colour and pen
 * setters compare with the values last written and append an operator only on a change. Glyphs and
 * moves gather in a second buffer, which flushShow() turns into one show operator, so a caller has
 * to flush before an operator that must come after those glyphs, such as a new font or a new
 * position. begin() empties the stream for each new page.
 */
#include "platform/report/PdfContentStream_p.h"

#include "platform/report/PdfGraphicsStates_p.h"

namespace report::pdf {

ContentStream::ContentStream(GraphicsStates& states, double height)
    : m_states(states), m_height(height)
{
    // Clearing a string normally keeps its room, so the 64 KiB taken here serve the later pages
    // too.
    m_content.reserve(1 << 16);
}

void ContentStream::begin()
{
    // Glyphs still gathered in m_show are not dropped here: they would come out on the new page,
    // so the last text has to be flushed before.
    m_content.clear();
    forgetState();
    // Set after forgetState(), so that a first opaque black or 1 pt pen is known to be in force
    // and costs no operator.
    m_fill = m_stroke = 0xff000000;
    m_lineWidth = 1;
    m_cap = m_join = 0;
}

// What Q brings back: the state the page began with.
void ContentStream::forgetState()
{
    m_fill.reset();
    m_stroke.reset();
    m_fillAlpha = m_strokeAlpha = 255;
    // No real width, cap or join is negative, so the next setter call writes its operator whatever
    // value it is given.
    m_lineWidth = -1;
    m_cap = m_join = -1;
}

void ContentStream::setAlpha(bool stroke, int alpha)
{
    int& current = stroke ? m_strokeAlpha : m_fillAlpha;
    if (current == alpha)
        return;
    // PDF has no operator that takes an opacity directly: it is an entry of a graphics state
    // resource, which gs selects by the name that use() returns.
    m_content.append(m_states.use(stroke, alpha));
    m_content.append(" gs\n");
    current = alpha;
}

void ContentStream::setFill(QRgb color)
{
    // The comparison takes in the alpha byte, so the same colour at another opacity counts as a
    // change.
    if (m_fill == color)
        return;
    setColor(false, color);
    m_fill = color;
}

void ContentStream::setStroke(QRgb color)
{
    if (m_stroke == color)
        return;
    setColor(true, color);
    m_stroke = color;
}

void ContentStream::setColor(bool stroke, QRgb color)
{
    setAlpha(stroke, qAlpha(color));
    // The components go from 0..255 to 0..1: red 51, green 102 and blue 153 come out as 0.2, 0.4
    // and 0.6. RG sets the stroking colour, rg the filling one.
    num(qRed(color) / 255.0);
    m_content.push_back(' ');
    num(qGreen(color) / 255.0);
    m_content.push_back(' ');
    num(qBlue(color) / 255.0);
    m_content.append(stroke ? " RG\n" : " rg\n");
}

void ContentStream::setLineWidth(double width)
{
    if (m_lineWidth == width)
        return;
    num(width);
    m_content.append(" w\n");
    m_lineWidth = width;
}

void ContentStream::setCapAndJoin(int cap, int join)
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

void ContentStream::point(double x, double y)
{
    num(x);
    m_content.push_back(' ');
    // On a page 842 points high, y = 100 from the top becomes 742 from the bottom.
    num(flipY(y));
}

void ContentStream::box(double x, double top, double width, double height)
{
    // The re operator wants the lower left corner, hence top + height before the flip: a box 20
    // high at top 100 on an 842 point page starts at 722.
    point(x, top + height);
    m_content.push_back(' ');
    num(width);
    m_content.push_back(' ');
    num(height);
}

void ContentStream::saveAndClip(double x, double top, double width, double height)
{
    m_content.append("q\n");
    box(x, top, width, height);
    // W takes the box as the clip and n ends the path without painting it. The state tracked stays
    // right, as q copies the current state without changing it.
    m_content.append(" re W n\n");
}

void ContentStream::restore()
{
    m_content.append("Q\n");
    forgetState();
}

void ContentStream::rectangle(double x, double top, double width, double height, bool fill,
                              bool stroke)
{
    box(x, top, width, height);
    // B fills and outlines in one go. S is what remains, so it is also written when neither flag
    // is set.
    m_content.append(fill && stroke ? " re B\n" : fill ? " re f\n" : " re S\n");
}

// Only adds to the current path, so several lines can share one stroke(). Set the colour and pen
// before the first line: PDF allows no state operators between building a path and painting it.
void ContentStream::line(double x0, double y0, double x1, double y1)
{
    point(x0, y0);
    m_content.append(" m ");
    point(x1, y1);
    m_content.append(" l\n");
}

void ContentStream::stroke()
{
    m_content.append("S\n");
}

void ContentStream::image(std::string_view name, double x, double top, double width, double height)
{
    // Pixels as they are, not smoothed (no /Interpolate), as QPainter draws them without
    // SmoothPixmapTransform.
    m_content.append("q\n");
    // An image fills the unit square, and this matrix stretches the square to width by height and
    // moves its lower left corner to the box's.
    num(width);
    m_content.append(" 0 0 ");
    num(height);
    m_content.push_back(' ');
    point(x, top + height);
    m_content.append(" cm\n");
    m_content.append(name);
    m_content.append(" Do\n");
    restore();
}

void ContentStream::beginText()
{
    m_content.append("BT\n");
}

void ContentStream::endText()
{
    m_content.append("ET\n");
}

// Not tracked like the pen: every call writes. Glyphs still gathered would be shown in the new
// font, so flush them first.
void ContentStream::setFont(std::string_view name, double size)
{
    m_content.append(name);
    m_content.push_back(' ');
    num(size);
    m_content.append(" Tf\n");
}

// Td counts from the start of the current line, which is the origin just after BT, so here the
// point works as an absolute one.
void ContentStream::startLine(double x, double y)
{
    point(x, y);
    m_content.append(" Td\n");
}

void ContentStream::nextLine(double dx)
{
    // Counted from where the last line started, not from where its glyphs ended, and at the same
    // height.
    num(dx);
    m_content.append(" 0 Td\n");
}

void ContentStream::placeAt(double x, double y)
{
    // Tm replaces the text matrix instead of adding to it, and a later Td counts from this place.
    m_content.append("1 0 0 1 ");
    point(x, y);
    m_content.append(" Tm\n");
}

void ContentStream::glyph(quint32 index)
{
    if (!m_inString) {
        m_show.push_back('(');
        m_inString = true;
    }
    // Two bytes of the glyph's id, as the fonts' Identity encoding reads them: a literal string
    // takes half the room of hex digits, so the page is written and compressed faster.
    const char bytes[2] = {char(index >> 8), char(index & 0xFF)};
    // Parentheses and backslashes are syntax inside a literal string. Glyph 40 is the bytes 0x00
    // 0x28, and 0x28 is an opening parenthesis, so it needs a backslash before it.
    const auto plain = [](char byte) {
        return byte != '(' && byte != ')' && byte != '\\' && byte != '\r' && byte != '\n';
    };
    if (plain(bytes[0]) && plain(bytes[1])) {
        m_show.append(bytes, 2);
        m_showGlyphs = true;
        return;
    }
    for (const char byte : bytes) {
        if (plain(byte))
            m_show.push_back(byte);
        else if (byte == '\r') // a reader turns a bare line end inside a string into '\n'
            m_show.append("\\r");
        else if (byte == '\n')
            m_show.append("\\n");
        else
            m_show.append({'\\', byte});
    }
    m_showGlyphs = true;
}

void ContentStream::adjust(double thousandths)
{
    // A number cannot stand inside a string, so an open one is closed first. After another number
    // a space is needed, or 120 and 30 would read as 12030; after a closing parenthesis none is.
    if (m_inString) {
        m_show.push_back(')');
        m_inString = false;
    } else if (!m_show.empty() && m_show.back() != ')') {
        m_show.push_back(' ');
    }
    Writer::number(m_show, thousandths);
    m_showArray = true;
}

void ContentStream::flushShow()
{
    if (m_inString) {
        m_show.push_back(')');
        m_inString = false;
    }
    // Without a move the string was never closed in between, so the buffer is a single string and
    // Tj will do.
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
        m_content.append("[()");
        m_content.append(m_show);
        m_content.append("]TJ\n");
    }
    m_show.clear();
    m_showArray = false;
    m_showGlyphs = false;
}

void ContentStream::beginMarked(char32_t ucs4)
{
    // Glyphs gathered earlier must go out before the span opens, or they would be taken for part
    // of this character. FEFF marks the text as big-endian UTF-16.
    flushShow();
    m_content.append("/Span<</ActualText<FEFF");
    Writer::utf16Hex(m_content, ucs4);
    m_content.append(">>>BDC\n");
}

void ContentStream::endMarked()
{
    // The span's own glyphs have to be written before EMC closes it.
    flushShow();
    m_content.append("EMC\n");
}

} // namespace report::pdf
