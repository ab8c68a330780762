#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <vector>

namespace report {

class FontTable;

// Widths and line breaks of texts in points, measured on the measuring device.
//
// A long list writes a million figures, so measuring must be cheap: texts made only of digits
// and the characters numbers and dates use are summed from a per-font table of advances (these
// glyphs neither kern nor form ligatures); other texts are measured once per font and kept.
class TextMeasurer
{
public:
    struct Line
    {
        int start = 0;
        int length = 0;
        float width = 0;     // hyphen included
        bool hyphen = false; // a word broken here: the line ends with a hyphen not in the text
    };

    explicit TextMeasurer(const FontTable& fonts);
    ~TextMeasurer();

    float width(quint16 font, QStringView text);
    // How many characters from the start of `text` fit in `width` points.
    int fittingLength(quint16 font, const QString& text, float width);
    // Breaks `text` into lines no wider than `width` points, at the blanks between words; a
    // word is broken only when it is wider than the line on its own. Line breaks in the text
    // ("\n", "\r\n", "\r") are kept. Lines index `text` itself, without the blanks around
    // the break. The result of a text and width wrapped before is reused.
    void wrap(quint16 font, const QString& text, float width, std::vector<Line>& lines);

private:
    struct FontData
    {
        std::unique_ptr<QFontMetricsF> metrics;
        std::array<float, 128> advances{};
        QHash<QString, float> widths;
        QHash<QString, QPair<float, int>> fits;
        // Wrapped texts repeat row after row (names of suppliers, agents, products).
        struct Wrapped
        {
            float width = 0;
            std::vector<Line> lines;
        };
        QHash<QString, Wrapped> wraps;
    };

    FontData& data(quint16 font);
    // The width of `text` in points, kept nowhere: the pieces a wrap tries are not worth it.
    static float measure(FontData& d, QStringView text);
    // The lines of the paragraph text[begin, end), appended to `lines`.
    static void wrapParagraph(FontData& d, const QString& text, qsizetype begin, qsizetype end,
                              float width, std::vector<Line>& lines);
    // Where a line that starts at `start` with a word too wide for it (ending at `end`) ends,
    // its width in `width`, and whether it needs a hyphen of its own in `hyphenate`.
    static qsizetype breakInsideWord(FontData& d, const QString& text, qsizetype start,
                                     qsizetype end, float limit, float& width, bool& hyphenate);

    const FontTable& m_fonts;
    std::vector<std::unique_ptr<FontData>> m_data;
};

} // namespace report
