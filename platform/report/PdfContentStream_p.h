#pragma once

#include "platform/report/PdfWriter_p.h"

#include <QColor>
#include <optional>
#include <string>
#include <string_view>

namespace report::pdf {

class GraphicsStates;

// The operators of one page's content stream, in points from the page's top left (the
// paper's height turns the y axis up). The colours, opacities and pen are written only when
// they change; glyphs shown one after the other go out as one show operator, with the moves
// between them in an array when there are any.
class ContentStream
{
public:
    // `states` is not owned and must outlive the stream; `height` is the page's, in points.
    ContentStream(GraphicsStates& states, double height);

    // Starts a new page: an empty stream in the graphics state's own start (black, 1 pt,
    // flat caps and miter joins).
    void begin();
    const std::string& data() const { return m_content; }

    void setFill(QRgb color);
    void setStroke(QRgb color);
    void setLineWidth(double width);
    // A `join` below 0 leaves the join as it is.
    void setCapAndJoin(int cap, int join);

    // Saves the graphics state and clips to the box whose top left is (x, top).
    void saveAndClip(double x, double top, double width, double height);
    // Brings the saved state back; the state tracked is forgotten (written again when set).
    void restore();

    // The box, filled with the fill colour and/or outlined with the stroke.
    void rectangle(double x, double top, double width, double height, bool fill, bool stroke);
    void line(double x0, double y0, double x1, double y1);
    // Strokes the lines given since the last stroke.
    void stroke();
    // Draws the image named `name` (a resource name) into the box.
    void image(std::string_view name, double x, double top, double width, double height);

    void beginText();
    void endText();
    void setFont(std::string_view name, double size);
    // The first line of a text object, starting at (x, y).
    void startLine(double x, double y);
    // A next line of the text object, `dx` right of the last one's start.
    void nextLine(double dx);
    // Places the next glyph at (x, y) whatever the lines before.
    void placeAt(double x, double y);
    // A glyph of the current font, shown after the ones before.
    void glyph(quint32 index);
    // Moves the next glyph back by `thousandths` of the font size (forwards when negative).
    void adjust(double thousandths);
    // Writes out the show operator gathered.
    void flushShow();
    // The glyphs until endMarked() stand for the character `ucs4`.
    void beginMarked(char32_t ucs4);
    void endMarked();

private:
    void setColor(bool stroke, QRgb color);
    void setAlpha(bool stroke, int alpha);
    void forgetState();
    void num(double value) { Writer::number(m_content, value); }
    void point(double x, double y);
    // "x y w h" of a box given from its top, in the PDF's upward coordinates.
    void box(double x, double top, double width, double height);
    double flipY(double y) const { return m_height - y; }

    GraphicsStates& m_states;
    double m_height;
    std::string m_content;
    std::optional<QRgb> m_fill;
    std::optional<QRgb> m_stroke;
    int m_fillAlpha = 255;
    int m_strokeAlpha = 255;
    double m_lineWidth = -1;
    int m_cap = -1;
    int m_join = -1;

    // The show operator being gathered: its glyphs and moves, whether a string is open,
    // whether it needs an array (moves), whether it holds any glyph.
    std::string m_show;
    bool m_inString = false;
    bool m_showArray = false;
    bool m_showGlyphs = false;
};

} // namespace report::pdf
