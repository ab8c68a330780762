#pragma once

#include "platform/report/Element.h"
#include "platform/report/FontDescription.h"

#include <QColor>

namespace report {

// What every element that prints text shares: font, colour, alignment in its box and wrapping.
class TextElement : public Element
{
public:
    const FontDescription& font() const { return m_font; }
    void setFont(const FontDescription& font) { m_font = font; }

    const QColor& color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

    // Horizontal (left, right, centre) and vertical (top, centre, bottom) placement in the box.
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }

    // Breaks the text into lines at the box width. Without stretch the lines that do not fit
    // the box's height are cut off.
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on) { m_wordWrap = on; }

    // With word wrap, the box grows to hold every line, and the band or region with it.
    bool stretches() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }

    // A single line wider than the box is cut at the box's edges. Labels size themselves to
    // their caption instead and are not cut by default; data fields are.
    bool clipsToBox() const { return m_clip; }
    void setClipToBox(bool on) { m_clip = on; }

    // The text heads a part of the report: each time it prints, it becomes an entry of the
    // document's outline (the preview's list of parts, the PDF file's bookmarks).
    bool isOutlineEntry() const { return m_outlineEntry; }
    void setOutlineEntry(bool on) { m_outlineEntry = on; }

protected:
    TextElement() = default;

private:
    FontDescription m_font;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_wordWrap = false;
    bool m_stretch = false;
    bool m_clip = true;
    bool m_outlineEntry = false;
};

} // namespace report
