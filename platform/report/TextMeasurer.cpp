#include "platform/report/TextMeasurer_p.h"

#include "platform/report/FontTable.h"
#include "platform/report/MeasuringDevice_p.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace report {

namespace {

constexpr float kScale = float(1.0 / kMeasuringUnitsPerPoint);
// Beyond this many texts per font the cache starts again, so that a report of unique long
// texts does not grow it without end.
constexpr qsizetype kCacheLimit = 20000;

// Characters of figures and dates, whose advances simply add up.
bool isTableChar(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u' ' || c == u'.' || c == u',' || c == u'-' ||
           c == u'+' || c == u'/' || c == u':' || c == u'%' || c == u'(' || c == u')';
}

// Where a text starts a new line whatever the width: "\r\n" counts as one break.
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Blanks a line may break at; the no-break spaces hold their neighbours together.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' ||
           (c.category() == QChar::Separator_Space && c != QChar::Nbsp && c != u'\u2007' &&
            c != u'\u202f');
}

// A line may be as much wider than its box as texts may be (BandLayouter's tolerance).
constexpr float kWrapTolerance = 0.01f;

} // namespace

TextMeasurer::TextMeasurer(const FontTable& fonts) : m_fonts(fonts) {}

TextMeasurer::~TextMeasurer() = default;

TextMeasurer::FontData& TextMeasurer::data(quint16 font)
{
    if (font >= m_data.size())
        m_data.resize(size_t(font) + 1);
    auto& slot = m_data[font];
    if (!slot) {
        slot = std::make_unique<FontData>();
        slot->metrics = std::make_unique<QFontMetricsF>(m_fonts.font(font), measuringDevice());
        for (char16_t c = 0; c < 128; ++c) {
            if (isTableChar(c))
                slot->advances[c] = float(slot->metrics->horizontalAdvance(QChar(c))) * kScale;
        }
    }
    return *slot;
}

float TextMeasurer::width(quint16 font, QStringView text)
{
    FontData& d = data(font);
    float sum = 0;
    bool table = true;
    for (const QChar c : text) {
        if (c.unicode() >= 128 || !isTableChar(c.unicode())) {
            table = false;
            break;
        }
        sum += d.advances[c.unicode()];
    }
    if (table)
        return sum;

    const QString key = text.toString();
    const auto found = d.widths.constFind(key);
    if (found != d.widths.cend())
        return *found;
    if (d.widths.size() >= kCacheLimit)
        d.widths.clear();
    const float w = float(d.metrics->horizontalAdvance(key)) * kScale;
    d.widths.insert(key, w);
    return w;
}

int TextMeasurer::fittingLength(quint16 font, const QString& text, float width)
{
    FontData& d = data(font);
    const auto found = d.fits.constFind(text);
    if (found != d.fits.cend() && found->first == width)
        return found->second;

    QTextLayout layout(text, m_fonts.font(font), measuringDevice());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(int(text.size()));
    layout.endLayout();
    const qreal limit = qreal(width) * kMeasuringUnitsPerPoint;
    int length = line.xToCursor(limit, QTextLine::CursorBetweenCharacters);
    while (length > 0 && line.cursorToX(length) > limit)
        --length;

    if (d.fits.size() >= kCacheLimit)
        d.fits.clear();
    d.fits.insert(text, {width, length});
    return length;
}

void TextMeasurer::wrap(quint16 font, const QString& text, float width, std::vector<Line>& lines)
{
    FontData& d = data(font);
    const auto found = d.wraps.constFind(text);
    if (found != d.wraps.cend() && found->width == width) {
        lines = found->lines;
        return;
    }
    lines.clear();
    const qsizetype size = text.size();
    for (qsizetype start = 0;;) {
        qsizetype end = start;
        while (end < size && !isLineBreak(text[end]))
            ++end;
        wrapParagraph(d, text, start, end, width, lines);
        if (end == size)
            break;
        start = end + (text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n' ? 2 : 1);
    }

    if (d.wraps.size() >= kCacheLimit)
        d.wraps.clear();
    d.wraps.insert(text, {width, lines});
}

float TextMeasurer::measure(FontData& d, QStringView text)
{
    float sum = 0;
    for (const QChar c : text) {
        if (c.unicode() >= 128 || !isTableChar(c.unicode()))
            return float(d.metrics->horizontalAdvance(text.toString())) * kScale;
        sum += d.advances[c.unicode()];
    }
    return sum;
}

// Greedy, a word at a time: a line takes the words that fit, the blanks between two lines are
// not printed, and the blanks a paragraph starts with stay unless they push its first word
// off the line. Only a word wider than the whole box is broken, after a hyphen when one
// leaves a piece that fits, else after the last whole character (accents stay with their
// letter) that fits, and at least one character a line.
void TextMeasurer::wrapParagraph(FontData& d, const QString& text, qsizetype begin, qsizetype end,
                                 float width, std::vector<Line>& lines)
{
    const QStringView all(text);
    const float limit = width + kWrapTolerance;
    bool first = true;
    bool hyphenate = false;
    for (qsizetype pos = begin;;) {
        qsizetype lineStart = pos;
        if (!first) {
            while (lineStart < end && isBlank(text[lineStart]))
                ++lineStart;
            if (lineStart == end)
                break;
        }
        qsizetype lineEnd = lineStart;
        float lineWidth = 0;
        for (qsizetype next = lineStart; next < end;) {
            qsizetype wordStart = next;
            while (wordStart < end && isBlank(text[wordStart]))
                ++wordStart;
            if (wordStart == end)
                break; // blanks at the end of a line are not printed
            qsizetype wordEnd = wordStart;
            while (wordEnd < end && !isBlank(text[wordEnd]))
                ++wordEnd;
            const float w = measure(d, all.sliced(lineStart, wordEnd - lineStart));
            if (w <= limit) {
                lineEnd = wordEnd;
                lineWidth = w;
                next = wordEnd;
                continue;
            }
            if (lineEnd > lineStart)
                break; // the word starts the next line
            if (wordStart > lineStart) {
                // The paragraph's leading blanks give way to its first word.
                lineStart = wordStart;
                const float alone = measure(d, all.sliced(wordStart, wordEnd - wordStart));
                if (alone <= limit) {
                    lineEnd = wordEnd;
                    lineWidth = alone;
                    next = wordEnd;
                    continue;
                }
            }
            lineEnd = breakInsideWord(d, text, lineStart, wordEnd, limit, lineWidth, hyphenate);
            break;
        }
        first = false;
        lines.push_back({int(lineStart), int(lineEnd - lineStart), lineWidth, hyphenate});
        hyphenate = false;
        if (lineEnd == lineStart)
            break; // a paragraph of blanks only: one empty line
        pos = lineEnd;
    }
}

qsizetype TextMeasurer::breakInsideWord(FontData& d, const QString& text, qsizetype start,
                                        qsizetype end, float limit, float& width, bool& hyphenate)
{
    const QStringView all(text);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.constData() + start,
                                  end - start);
    const float hyphenAdvance = measure(d, u"-");
    qsizetype fit = 0;
    float fitWidth = 0;
    qsizetype hyphen = 0;
    float hyphenWidth = 0;
    qsizetype first = 0;
    float firstWidth = 0;
    for (qsizetype b = graphemes.toNextBoundary(); b > 0; b = graphemes.toNextBoundary()) {
        const float w = measure(d, all.sliced(start, b));
        if (first == 0) {
            first = b;
            firstWidth = w;
        }
        if (text[start + b - 1] == u'-' && start + b < end && w <= limit) {
            hyphen = b;
            hyphenWidth = w;
        }
        // A piece broken out of a word carries a hyphen, which must fit beside it.
        if (w + hyphenAdvance > limit)
            break;
        fit = b;
        fitWidth = w + hyphenAdvance;
    }
    hyphenate = false;
    if (hyphen > 0) {
        width = hyphenWidth;
        return start + hyphen;
    }
    if (fit == 0) {
        // Not even one character and a hyphen fit: the character takes the line alone.
        width = firstWidth;
        return start + first;
    }
    hyphenate = true;
    width = fitWidth;
    return start + fit;
}

} // namespace report
