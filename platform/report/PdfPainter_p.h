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
#include <utility>
#include <vector>

#include <cairo.h>

namespace report {

class Document;
class Page;

// Paints pages of a Document on a cairo context whose units are points from the paper's top
// left corner: what PagePainter does on a QPainter, for the PDF device.
//
// Texts come out as PagePainter draws them: the texts of one font, colour and baseline that
// follow each other go out as one glyph run, with the glyphs of the font's character map and
// the advances Qt gives at the device's resolution (design metrics), so every glyph lands
// where the layout measured it. The faces are the very files Qt draws from. Each glyph goes
// with its character, so the PDF's text reads as the report's. A character the font lacks is
// drawn from a font that has it (fontconfig's choice), never dropped. Texts written when
// painted (page numbers) and texts clipped to their box are drawn the same way, at the
// layout's size. Texts and lines of one opaque colour that follow each other are gathered
// into one run per font and baseline and one path per line width, as their order cannot show.
class PdfPainter
{
public:
    // `document` is not owned and must outlive the painter; neither is `context`.
    // `resolution` is the dpi of the device whose glyph advances the texts follow.
    PdfPainter(const Document& document, cairo_t* context, int resolution);
    ~PdfPainter();
    PdfPainter(const PdfPainter&) = delete;
    PdfPainter& operator=(const PdfPainter&) = delete;

    void paint(const Page& page);

private:
    // A glyph of a font, for one character: which face draws it (an index into m_scaled) and
    // how far on the next one goes, in points.
    struct Glyph
    {
        quint32 index = 0;
        quint16 face = kUnknown;
        double advance = 0;
    };
    static constexpr quint16 kUnknown = 0xffff; // not looked up yet
    static constexpr quint16 kNone = 0xfffe;    // nothing to draw (a control character, no font)

    struct Font
    {
        QRawFont raw;
        double pointSize = 0;
        quint16 face = 0;   // the scaled font of the face Qt draws from (or the nearest one)
        bool exact = false; // Qt's glyph indexes apply to that face
        // Glyphs by UTF-16 code unit, 256 at a time as they are first met.
        std::array<std::unique_ptr<std::array<Glyph, 256>>, 256> blocks;
        QHash<char32_t, Glyph> astral;
    };

    Font& font(quint16 id);
    const Glyph& glyph(Font& font, char16_t unit);
    const Glyph& astralGlyph(Font& font, char32_t ucs4);
    Glyph lookUp(Font& font, char32_t ucs4);
    quint16 scaledFont(cairo_font_face_t* face, double pointSize);

    size_t paintInk(const Page& page, size_t first);
    double appendText(Font& font, QStringView text, double x, double y);
    void showRun();
    void clearRun();
    void flushRun();
    void paintText(const Page& page, const PageItem& item);
    void paintPageNumber(const Page& page, const PageItem& item, Font& font);
    void paintShape(const PageItem& item);
    void paintImage(const PageItem& item);
    cairo_surface_t* imageSurface(quint32 ref);
    void setColor(QRgb color);
    void setScaledFont(quint16 face);
    void forgetState();

    const Document& m_document;
    cairo_t* m_cr;
    double m_scale;
    int m_pageCount = 0;
    cairo_font_options_t* m_options;
    std::vector<std::unique_ptr<Font>> m_fonts;
    std::vector<cairo_scaled_font_t*> m_scaled;
    std::map<std::pair<cairo_font_face_t*, double>, quint16> m_scaledIds;
    QHash<quint32, cairo_surface_t*> m_images;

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

    std::optional<QRgb> m_color;
    int m_currentFace = -1;
    quint16 m_runFace = 0;
    std::vector<cairo_glyph_t> m_run;
    // The characters of the run's glyphs, one cluster (of one glyph) each.
    std::string m_text;
    std::vector<cairo_text_cluster_t> m_clusters;
    // Glyphs of the run that other faces draw (characters its font lacks).
    struct Stray
    {
        quint16 face;
        cairo_glyph_t glyph;
        char32_t ucs4;
    };
    std::vector<Stray> m_strays;
};

} // namespace report
