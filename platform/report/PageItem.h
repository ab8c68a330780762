#pragma once

#include <QRgb>
#include <QtGlobal>

namespace report {

// One thing painted on a page, kept small because a long list has a million of them: fonts,
// texts and images live in tables of the page and document, items hold indexes into them.
// Coordinates are points from the paper's top left corner.
struct PageItem
{
    enum Kind : quint8
    {
        Text,  // the page's text at [ref, ref + length) starting at (originX, baseline)
        Line,  // from (x, y) to (x + w, y + h)
        Rect,  // the box, filled with `fill` and outlined with `color` unless penWidth is 0
        Image, // the document's image `ref` stretched to the box
    };
    enum Flag : quint16
    {
        // The text is wider than its box and is clipped to it.
        ClipToBox = 0x1000,
        // The text heads a part of the report (see Document::outline).
        OutlineEntry = 0x2000,
    };

    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    float originX = 0;
    float baseline = 0;
    float penWidth = 0;
    quint32 ref = 0;
    QRgb color = 0xff000000;
    QRgb fill = 0;
    quint16 length = 0;
    quint16 font = 0;
    // Qt::Alignment bits in the box (used by texts written when painted) and Flag bits.
    quint16 flags = 0;
    Kind kind = Text;
    // SystemVariable::Kind + 1 for a text written when the page is painted (page number and
    // count); the text is then empty and the box and alignment place it.
    quint8 variable = 0;

    // The item moved by (dx, dy), its text found `textBase` characters further on (after
    // the text it came with was appended to another buffer).
    PageItem movedBy(float dx, float dy, quint32 textBase) const
    {
        PageItem moved = *this;
        moved.x += dx;
        moved.y += dy;
        if (moved.kind == Text) {
            moved.ref += textBase;
            moved.originX += dx;
            moved.baseline += dy;
        }
        return moved;
    }
};

} // namespace report
