/*
 * Creates the elements of the report layouts with their font, alignment and mask already set. Each
 * builder adds its element to the container given and returns a pointer for further settings,
 * except reportCode(), which returns nothing. Boxes are in millimetres, font sizes and rule
 * weights in points.
 */
#include "reports/materia_prima/layouts/LayoutKit.h"

#include "platform/report/DataText.h"
#include "platform/report/ElementContainer.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/report/Shape.h"
#include "platform/report/Total.h"

namespace materia_prima {

using report::FontDescription;

namespace {

// Qt::AlignHCenter alone becomes centred both ways, while Qt::AlignRight | Qt::AlignTop already
// names a vertical position and passes unchanged.
Qt::Alignment withVertical(Qt::Alignment alignment)
{
    return alignment & Qt::AlignVertical_Mask ? alignment : alignment | Qt::AlignVCenter;
}

} // namespace

FontDescription LayoutKit::arial(double pointSize, bool bold, bool italic)
{
    return FontDescription{QStringLiteral("Arial"), pointSize, bold, italic};
}

FontDescription LayoutKit::verdana(double pointSize)
{
    return FontDescription{QStringLiteral("Verdana"), pointSize, false, false};
}

void LayoutKit::setUpPage(report::Report& report, report::PageSetup::Orientation orientation)
{
    report.page().setA4(orientation);
    // kPortraitWidth and kLandscapeWidth are worked out from this same margin: 297 - 2 * 6.35
    // gives 284.3 mm across in landscape. A change here must be made there too, or the layouts no
    // longer fit the printable width.
    report.page().setMarginsMm(QMarginsF(6.35, 6.35, 6.35, 6.35));
    report.setDocumentName(QStringLiteral("Report"));
    report.output().allowPrintToFile = true;
    // The program a PDF of the report names as its creator.
    report.output().creator = QStringLiteral("Reporting Matéria-Prima");
}

report::Label* LayoutKit::label(report::ElementContainer& container, const QString& text,
                                const QRectF& box, const FontDescription& font,
                                Qt::Alignment alignment)
{
    auto* label = container.add<report::Label>(text);
    label->setGeometry(box);
    label->setFont(font);
    label->setAlignment(withVertical(alignment));
    return label;
}

report::Label* LayoutKit::heading(report::ElementContainer& container, const QString& text,
                                  const QRectF& box, const FontDescription& font)
{
    // No vertical flag is passed, so label() adds the vertical centring.
    auto* heading = label(container, text, box, font, Qt::AlignHCenter);
    heading->setWordWrap(true);
    return heading;
}

report::DataText* LayoutKit::field(report::ElementContainer& container, const QString& field,
                                   const QRectF& box, const FontDescription& font,
                                   const QString& mask, Qt::Alignment alignment)
{
    auto* text = container.add<report::DataText>(field);
    text->setGeometry(box);
    text->setFont(font);
    text->setAlignment(withVertical(alignment));
    text->setDisplayFormat(mask);
    return text;
}

report::DataText* LayoutKit::figure(report::ElementContainer& container, const QString& field,
                                    const QRectF& box, const FontDescription& font,
                                    const QString& mask, Qt::Alignment vertical)
{
    // The class name is needed because the parameter `field` hides the function of that name.
    // `vertical` should hold only a vertical flag, since it is combined with Qt::AlignRight.
    return LayoutKit::field(container, field, box, font, mask, Qt::AlignRight | vertical);
}

report::Total* LayoutKit::total(report::ElementContainer& container, const QString& field,
                                const QRectF& box, const FontDescription& font, const QString& mask)
{
    auto* total = container.add<report::Total>(field);
    total->setGeometry(box);
    total->setFont(font);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setDisplayFormat(mask);
    // Without this a sum wider than its column would be cut at the box; being right-aligned, it
    // runs out on the left and its last digit stays in line with the figures above.
    total->setClipToBox(false);
    return total;
}

report::Line* LayoutKit::rule(report::ElementContainer& container, report::Line::Position position,
                              const QRectF& box)
{
    auto* line = container.add<report::Line>(position, kRuleWeight);
    line->setGeometry(box);
    return line;
}

report::Shape* LayoutKit::titleBar(report::ElementContainer& container, const QString& title,
                                   const QRectF& box)
{
    // The bar goes in before its title, which is white and readable only on top of the black.
    auto* bar = container.add<report::Shape>(QColor(Qt::black), QColor(Qt::black), 0);
    bar->setGeometry(box);
    // The title's box is 2 mm narrower on each side: a bar 100 mm wide leaves 96 mm for the text.
    auto* text = label(container, title, box.adjusted(2, 0, -2, 0), arial(10, true));
    text->setColor(Qt::white);
    text->setOutlineEntry(true);
    return bar;
}

void LayoutKit::reportCode(report::ElementContainer& container, const QRectF& box)
{
    container.add<report::Shape>(QColor(0xc0, 0xc0, 0xc0), QColor(Qt::black), 0)->setGeometry(box);
    label(container, QStringLiteral("ABT010"), box, arial(8, true), Qt::AlignHCenter);
}

report::Shape* LayoutKit::frame(report::ElementContainer& container, const QRectF& box)
{
    // The default QColor is invalid and stands for no fill, so what lies inside the frame stays
    // visible.
    auto* shape = container.add<report::Shape>(QColor(), QColor(Qt::black), kRuleWeight);
    shape->setGeometry(box);
    return shape;
}

} // namespace materia_prima
