/*
 * Builds a rule and lets `*this` pick the visitor's overload for Line.
 */
#include "platform/report/Line.h"

#include "platform/report/ElementVisitor.h"

namespace report {

Line::Line(Position position, double weightPt) : m_position(position), m_weight(weightPt) {}

void Line::accept(ElementVisitor& visitor)
{
    visitor.visit(*this);
}

} // namespace report
