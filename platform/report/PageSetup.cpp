/*
 * Answers for paper size, body area and printer layout from one stored choice of A4 or custom
 * paper. A4 is turned by the orientation when asked for, while a custom size is kept as it lies
 * and its orientation is derived from it.
 */
#include "platform/report/PageSetup.h"

#include "platform/report/Units.h"

#include <QPageSize>

namespace report {

namespace {

constexpr double kA4WidthMm = 210.0;
constexpr double kA4HeightMm = 297.0;

} // namespace

void PageSetup::setA4(Orientation orientation)
{
    m_a4 = true;
    m_orientation = orientation;
}

void PageSetup::setCustomSize(const QSizeF& sizeMm)
{
    m_a4 = false;
    m_customSize = sizeMm;
    // A square paper counts as portrait.
    m_orientation =
        sizeMm.width() > sizeMm.height() ? Orientation::Landscape : Orientation::Portrait;
}

QSizeF PageSetup::paperSizeMm() const
{
    if (!m_a4)
        return m_customSize;
    if (m_orientation == Orientation::Landscape)
        return {kA4HeightMm, kA4WidthMm};
    return {kA4WidthMm, kA4HeightMm};
}

QSizeF PageSetup::paperSizePt() const
{
    const QSizeF mm = paperSizeMm();
    return {mmToPt(mm.width()), mmToPt(mm.height())};
}

QRectF PageSetup::bodyRectPt() const
{
    const QSizeF paper = paperSizeMm();
    // On A4 portrait with 6.35 mm margins the body is 197.3 by 284.3 mm.
    const QRectF body(m_margins.left(), m_margins.top(),
                      paper.width() - m_margins.left() - m_margins.right(),
                      paper.height() - m_margins.top() - m_margins.bottom());
    return {mmToPt(body.x()), mmToPt(body.y()), mmToPt(body.width()), mmToPt(body.height())};
}

QPageLayout PageSetup::pageLayout() const
{
    const auto orientation =
        m_orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (m_a4)
        return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF());
    // QPageSize wants the portrait sense; the orientation turns it back.
    QSizeF size = m_customSize;
    // A 300 by 200 mm paper is passed as 200 by 300 with landscape; unswapped, it would be turned
    // twice.
    if (size.width() > size.height())
        size.transpose();
    // ExactMatch keeps Qt from replacing the size with a standard one that is merely close.
    return QPageLayout(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       orientation, QMarginsF());
}

} // namespace report
