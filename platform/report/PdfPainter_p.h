#pragma once

#include "platform/report/PageItem.h"
#include "platform/report/PdfContentStream_p.h"
#include "platform/report/PdfFontResources_p.h"
#include "platform/report/PdfGraphicsStates_p.h"
#include "platform/report/PdfImageObjects_p.h"

#include <QSizeF>
#include <QStringView>
#include <vector>

namespace report {

class Document;
class Page;

namespace pdf {
class Writer;
} // namespace pdf

// Writes pages of a Document into a PDF file, what PagePainter does on a QPainter: each page
// as a content stream, the fonts, images and page tree when finished.
//
// Texts come out as PagePainter draws them: the texts of one font, colour and baseline that
// follow each other go out as one text object, with the glyphs of the font's character map
// and the advances Qt gives at the device's resolution (design metrics), so every glyph lands
// where the layout measured it. Each glyph goes with its character (the font's ToUnicode map,
// or the marked text of a glyph that stands for another character elsewhere), so the PDF's
// text reads as the report's. Texts written when painted (page numbers) and texts clipped to
// their box are drawn the same way, at the layout's size. Texts and lines of one opaque
// colour that follow each other are gathered into one text object per font and baseline and
// one path per line width, as their order cannot show.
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
    // The objects of the pages painted so far, in order.
    const std::vector<int>& pageObjects() const { return m_kids; }

private:
    using Font = pdf::FontResources::Font;
    using Glyph = pdf::FontResources::Glyph;

    size_t paintInk(const Page& page, size_t first);
    void writeText(Font& font, QStringView text, double x, double y, bool first);
    void writeStrays(double pointSize);
    void writeSegments();
    void writeGlyph(const Glyph& glyph);
    void writeMarkedGlyph(const Glyph& glyph, char32_t ucs4);
    void paintText(const Page& page, const PageItem& item);
    void paintPageNumber(const Page& page, const PageItem& item, Font& font);
    void paintShape(const PageItem& item);
    void paintImage(const PageItem& item);

    const Document& m_document;
    pdf::Writer& m_writer;
    double m_scale;
    QSizeF m_paper;
    int m_pageCount = 0;
    int m_pages = 0;     // the page tree's object
    int m_resources = 0; // one resource dictionary for every page
    std::vector<int> m_kids;
    pdf::GraphicsStates m_states;
    pdf::FontResources m_fonts;
    pdf::ImageObjects m_images;
    pdf::ContentStream m_content;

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

    // The text object being written: its face and the x of the last line start.
    quint16 m_runFace = 0;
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
