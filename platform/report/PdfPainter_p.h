#pragma once

#include "platform/report/PageItem.h"

#include <QHash>
#include <QRawFont>
#include <QStringView>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace report {

class Document;
class Page;

namespace pdf {
class Writer;
struct Face;
struct FaceMetrics;
} // namespace pdf

// Writes pages of a Document into a PDF file, what PagePainter does on a QPainter: each page
// as a content stream in points (the paper's height turns the y axis up), the fonts, images
// and page tree when finished.
//
// Texts come out as PagePainter draws them: the texts of one font, colour and baseline that
// follow each other go out as one text object, with the glyphs of the font's character map
// and the advances Qt gives at the device's resolution (design metrics), so every glyph lands
// where the layout measured it. The faces are the very files Qt draws from, embedded as
// subsets with their glyph indexes unchanged. Each glyph goes with its character (the font's
// ToUnicode map, or the marked text of a glyph that stands for another character elsewhere),
// so the PDF's text reads as the report's. A character the font lacks is drawn from a font
// that has it (fontconfig's choice), never dropped. Texts written when painted (page
// numbers) and texts clipped to their box are drawn the same way, at the layout's size.
// Texts and lines of one opaque colour that follow each other are gathered into one text
// object per font and baseline and one path per line width, as their order cannot show.
class PdfPainter
{
public:
    // `document` and `writer` are not owned and must outlive the painter. `resolution` is
    // the dpi of the device whose glyph advances the texts follow; `paper` the page's size in
    // points.
    PdfPainter(const Document& document, pdf::Writer& writer, int resolution, QSizeF paper);
    ~PdfPainter();
    PdfPainter(const PdfPainter&) = delete;
    PdfPainter& operator=(const PdfPainter&) = delete;

    void paint(const Page& page);
    // Writes the fonts (subsets of the glyphs of every page), the resources and the page
    // tree; returns the page tree's object.
    int finish();

private:
    // A glyph of a font, for one character: which PDF font draws it (an index into m_pdfFonts),
    // how far on the next one goes in points, and how much further the PDF's own advance of
    // the glyph goes (in thousandths of the size, the sign of a TJ adjustment).
    struct Glyph
    {
        quint32 index = 0;
        quint16 face = kUnknown;
        bool plain = true; // the font's ToUnicode map gives its character
        float kern = 0;
        double advance = 0;
    };
    static constexpr quint16 kUnknown = 0xffff; // not looked up yet
    static constexpr quint16 kNone = 0xfffe;    // nothing to draw (a control character, no font)

    struct Font
    {
        QRawFont raw;
        double pointSize = 0;
        quint16 face = 0;   // the PDF font of the face Qt draws from (or the nearest one)
        bool exact = false; // Qt's glyph indexes apply to that face
        // Glyphs by UTF-16 code unit, 256 at a time as they are first met.
        std::array<std::unique_ptr<std::array<Glyph, 256>>, 256> blocks;
        QHash<char32_t, Glyph> astral;
    };

    // A face as a font of the PDF: the glyphs drawn from it and their characters.
    struct PdfFont
    {
        const pdf::Face* face = nullptr;
        const pdf::FaceMetrics* metrics = nullptr;
        int object = 0;
        std::string name; // resource name, with its slash
        std::vector<bool> used;
        std::vector<char32_t> chars; // by glyph, the character its ToUnicode entry gives
    };

    Font& font(quint16 id);
    const Glyph& glyph(Font& font, char16_t unit);
    const Glyph& astralGlyph(Font& font, char32_t ucs4);
    Glyph lookUp(Font& font, char32_t ucs4);
    Glyph use(quint16 face, quint32 index, char32_t ucs4, double advance, double pointSize);
    quint16 pdfFont(const pdf::Face* face);

    size_t paintInk(const Page& page, size_t first);
    double measure(Font& font, QStringView text);
    void writeText(Font& font, QStringView text, double x, double y, bool first);
    void writeStrays(double pointSize);
    void writeSegments();
    void flushShow();
    void writeGlyphHex(quint32 index);
    void writeAdjustment(double thousandths);
    void writeMarkedGlyph(const Glyph& glyph, char32_t ucs4);
    void paintText(const Page& page, const PageItem& item);
    void paintPageNumber(const Page& page, const PageItem& item, Font& font);
    void paintShape(const PageItem& item);
    void paintImage(const PageItem& item);
    int image(quint32 ref);
    void setFill(QRgb color);
    void setStroke(QRgb color);
    void setColor(bool stroke, QRgb color);
    void setAlpha(bool stroke, int alpha);
    void setLineWidth(double width);
    void setCapAndJoin(int cap, int join);
    void forgetState();
    void num(double value);
    // "x y w h" of a box given from its top, in the PDF's upward coordinates.
    void box(double x, double top, double width, double height);
    double flipY(double y) const { return m_height - y; }
    void writeFont(const PdfFont& font, int index);

    const Document& m_document;
    pdf::Writer& m_writer;
    double m_scale;
    double m_width;
    double m_height;
    int m_pageCount = 0;
    int m_pages = 0;     // the page tree's object
    int m_resources = 0; // one resource dictionary for every page
    std::vector<int> m_kids;
    std::vector<std::unique_ptr<Font>> m_fonts;
    std::vector<PdfFont> m_pdfFonts;
    std::map<const pdf::Face*, quint16> m_pdfFontIds;
    QHash<quint32, int> m_images; // document image → index into m_imageObjects, -1 for none
    std::vector<int> m_imageObjects;
    std::map<std::pair<bool, int>, int> m_alphaStates; // (stroke, alpha) → ExtGState object

    // The texts and lines paintInk() joins: which kind, font and baseline or pen width.
    struct InkKey
    {
        PageItem::Kind kind;
        quint16 font;
        float position;
        bool operator==(const InkKey&) const = default;
    };
    struct InkItem
    {
        int group;
        size_t index;
    };
    std::vector<InkKey> m_groups;
    std::vector<InkItem> m_order;
    // The lines of one stroke, from (x0, y0) to (x1, y1); upwards or rightwards when straight.
    struct Segment
    {
        double x0, y0, x1, y1;
    };
    std::vector<Segment> m_segments;

    std::string m_content; // the page's content stream
    std::optional<QRgb> m_fill;
    std::optional<QRgb> m_stroke;
    int m_fillAlpha = 255;
    int m_strokeAlpha = 255;
    double m_lineWidth = -1;
    int m_cap = -1;
    int m_join = -1;

    // The text object being written: the glyph string of the current show operator, whether
    // it needs an array (adjustments), and the x of the last line start.
    quint16 m_runFace = 0;
    double m_runSize = 0;
    std::string m_show;
    bool m_inHex = false;
    bool m_showArray = false;
    bool m_showGlyphs = false;
    double m_lineX = 0;
    double m_drift = 0;          // how far the glyphs written are ahead of Qt's, in thousandths
    double m_driftTolerance = 0; // of the size, and how far they may be
    // Glyphs of the text object that other faces draw (characters its font lacks).
    struct Stray
    {
        quint16 face;
        quint32 index;
        double x;
        double y;
        char32_t ucs4;
        bool plain;
    };
    std::vector<Stray> m_strays;
};

} // namespace report
