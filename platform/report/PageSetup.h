#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

namespace report {

// Paper and margins of a report, in millimetres. The default is A4 portrait with the 6.35 mm
// margins of the module's layouts.
class PageSetup
{
public:
    enum class Orientation
    {
        Portrait,
        Landscape,
    };

    PageSetup() = default;

    void setA4(Orientation orientation);
    // A paper that is not A4, width and height as the paper lies (no orientation applied).
    void setCustomSize(const QSizeF& sizeMm);
    bool isA4() const { return m_a4; }
    Orientation orientation() const { return m_orientation; }

    // Width and height as printed, orientation applied.
    QSizeF paperSizeMm() const;
    QSizeF paperSizePt() const;

    const QMarginsF& marginsMm() const { return m_margins; }
    void setMarginsMm(const QMarginsF& margins) { m_margins = margins; }
    // The printable area inside the margins, in points from the paper's top left corner.
    QRectF bodyRectPt() const;

    // What printers and PDF writers are given: the paper and orientation with no margins of
    // their own, as the layout has already placed everything inside its margins.
    QPageLayout pageLayout() const;

private:
    bool m_a4 = true;
    Orientation m_orientation = Orientation::Portrait;
    QSizeF m_customSize;
    QMarginsF m_margins{6.35, 6.35, 6.35, 6.35};
};

} // namespace report
