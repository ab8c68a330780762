#include "reports/materia_prima/layouts/ColumnGrid.h"

#include "platform/report/ElementContainer.h"
#include "platform/report/Line.h"

namespace materia_prima {

namespace {

// The box of a vertical rule; the stroke lies inside it, against the boundary.
constexpr double kRuleBox = 0.4;
// The stroke of a rule (Line's default weight, 0.75 pt) in millimetres.
constexpr double kRuleInk = 0.75 * 25.4 / 72;

} // namespace

ColumnGrid::ColumnGrid(std::vector<double> widths) : m_joined(widths.size(), false)
{
    m_lefts.reserve(widths.size() + 1);
    double x = 0;
    m_lefts.push_back(x);
    for (const double w : widths) {
        x += w;
        m_lefts.push_back(x);
    }
}

QRectF ColumnGrid::cell(int column, double top, double height) const
{
    return span(column, column, top, height);
}

QRectF ColumnGrid::span(int first, int last, double top, double height) const
{
    const double x = left(first) + kPadding;
    // The rule on the table's right edge is stroked inside the last column: the padding
    // starts at its stroke, as it does at the rules that stand to the right of a column.
    const double end = right(last) - kPadding - (last == count() - 1 ? kRuleInk : 0);
    return QRectF(x, top, end - x, height);
}

void ColumnGrid::join(int column)
{
    m_joined[size_t(column)] = true;
}

void ColumnGrid::addRules(report::ElementContainer& container, double top, double height, int first,
                          int last, bool stretch) const
{
    if (last < 0)
        last = count() - 1;
    for (int c = first; c <= last; ++c) {
        if (!m_joined[size_t(c)] || c == first)
            addRule(container, c, top, height, stretch);
    }
    addRule(container, last + 1, top, height, stretch);
}

void ColumnGrid::addRule(report::ElementContainer& container, int boundary, double top,
                         double height, bool stretch) const
{
    using report::Line;
    const bool rightEdge = boundary == count();
    auto* rule = container.add<Line>(rightEdge ? Line::Position::Right : Line::Position::Left);
    const double x = m_lefts[size_t(boundary)];
    rule->setGeometry(rightEdge ? x - kRuleBox : x, top, kRuleBox, height);
    rule->setStretchWithParent(stretch);
}

} // namespace materia_prima
