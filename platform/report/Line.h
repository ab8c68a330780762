#pragma once

#include "platform/report/Element.h"

#include <QColor>

namespace report {

// A rule along one edge of its box: top or bottom for a horizontal rule, left or right for a
// vertical one. The stroke lies inside the box.
class Line : public Element
{
public:
    enum class Position
    {
        Top,
        Bottom,
        Left,
        Right,
    };

    explicit Line(Position position = Position::Top, double weightPt = 0.75);

    Position position() const { return m_position; }
    void setPosition(Position position) { m_position = position; }
    bool isVertical() const
    {
        return m_position == Position::Left || m_position == Position::Right;
    }

    // Thickness in points.
    double weight() const { return m_weight; }
    void setWeight(double points) { m_weight = points; }

    const QColor& color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

    void accept(ElementVisitor& visitor) override;

private:
    Position m_position;
    double m_weight;
    QColor m_color = Qt::black;
};

} // namespace report
