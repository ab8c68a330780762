#pragma once

#include <QRectF>
#include <vector>

namespace report {
class ElementContainer;
}

namespace materia_prima {

// The columns of a report table, left to right, in millimetres: headings, rows and totals of
// a section take their boxes from one grid, so that they stay under each other, and the rules
// between the columns come from it too.
class ColumnGrid
{
public:
    // `widths` from the left edge at 0.
    explicit ColumnGrid(std::vector<double> widths);

    int count() const { return int(m_lefts.size()) - 1; }
    double left(int column) const { return m_lefts[size_t(column)]; }
    double right(int column) const { return m_lefts[size_t(column) + 1]; }
    double width() const { return m_lefts.back(); }

    // The text box of a column or of columns first..last: the cell less a small margin on both
    // sides, so that texts never touch the rules; on the right it is measured from the rule's
    // stroke, so a right-aligned figure stands as far from the table's outer rule as from the
    // rules between columns.
    QRectF cell(int column, double top, double height) const;
    QRectF span(int first, int last, double top, double height) const;

    // No rule at the left of `column`: it reads as one column with the one before it (a code
    // and its description under one heading).
    void join(int column);

    // A thin vertical rule on `boundary`, the left edge of that column (count() for the right
    // edge of the last one).
    void addRule(report::ElementContainer& container, int boundary, double top, double height,
                 bool stretch = false) const;
    // Thin vertical rules at the left of columns first..last and at the right of last, from
    // `top` down `height`; with `stretch` they reach down to the bottom of the band as printed.
    void addRules(report::ElementContainer& container, double top, double height, int first = 0,
                  int last = -1, bool stretch = false) const;

    static constexpr double kPadding = 0.6;

private:
    std::vector<double> m_lefts;
    std::vector<bool> m_joined;
};

} // namespace materia_prima
