#pragma once

#include "platform/report/Element.h"

#include <QColor>

namespace report {

// A rectangle filling its box: an outline, a filled box (the black title bars, the silver box
// behind a report code) or both.
class Shape : public Element
{
public:
    explicit Shape(const QColor& brush = QColor(), const QColor& pen = Qt::black,
                   double penWidthPt = 0.75);

    // Invalid or fully transparent: no fill.
    const QColor& brushColor() const { return m_brush; }
    void setBrushColor(const QColor& color) { m_brush = color; }

    const QColor& penColor() const { return m_pen; }
    void setPenColor(const QColor& color) { m_pen = color; }
    // Outline thickness in points; 0 draws no outline.
    double penWidth() const { return m_penWidth; }
    void setPenWidth(double points) { m_penWidth = points; }

    void accept(ElementVisitor& visitor) override;

private:
    QColor m_brush;
    QColor m_pen;
    double m_penWidth;
};

} // namespace report
