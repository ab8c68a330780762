/*
 * Holds the colours and line width of a box and passes itself to a visitor as a Shape.
 */
#include "platform/report/Shape.h"

#include "platform/report/ElementVisitor.h"

namespace report {

Shape::Shape(const QColor& brush, const QColor& pen, double penWidthPt)
    : m_brush(brush), m_pen(pen), m_penWidth(penWidthPt)
{
}

void Shape::accept(ElementVisitor& visitor)
{
    visitor.visit(*this);
}

} // namespace report
