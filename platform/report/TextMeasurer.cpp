#include "platform/report/TextMeasurer_p.h"

#include "platform/report/FontTable.h"
#include "platform/report/MeasuringDevice_p.h"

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
    QString layoutText = text;
    layoutText.replace(QLatin1String("\r\n"), QStringLiteral("\n"));
    layoutText.replace(u'\n', QChar::LineSeparator);

    QTextLayout layout(layoutText, m_fonts.font(font), measuringDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qreal(width) * kMeasuringUnitsPerPoint);
        int length = line.textLength();
        // Blanks and the break character at the end of a line are not printed.
        while (length > 0 && layoutText.at(line.textStart() + length - 1).isSpace())
            --length;
        lines.push_back({line.textStart(), length, float(line.naturalTextWidth()) * kScale});
    }
    layout.endLayout();

    if (d.wraps.size() >= kCacheLimit)
        d.wraps.clear();
    d.wraps.insert(text, {width, lines});
}

} // namespace report
