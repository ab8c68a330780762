#pragma once

#include "platform/report/FontDescription.h"
#include "platform/report/Line.h"
#include "platform/report/PageSetup.h"

#include <QRectF>
#include <QString>

namespace report {
class DataText;
class ElementContainer;
class Label;
class Report;
class Shape;
class Total;
} // namespace report

namespace materia_prima {

// What the two layouts of the raw-material report share: page, fonts, display masks, and the
// few kinds of element they are made of, built in one call each.
class LayoutKit
{
public:
    static inline const QString kInteiro = QStringLiteral("#,0;-#,0");
    static inline const QString kTresDecimais = QStringLiteral("#,0.000;-#,0.000");
    static inline const QString kDuasDecimais = QStringLiteral("#,0.00;-#,0.00");

    // The printable width of A4 inside the 6.35 mm margins.
    static constexpr double kPortraitWidth = 210.0 - 2 * 6.35;
    static constexpr double kLandscapeWidth = 297.0 - 2 * 6.35;
    // Weight of every rule and outline of the layouts, in points.
    static constexpr double kRuleWeight = 0.75;

    static report::FontDescription arial(double pointSize, bool bold = false, bool italic = false);
    static report::FontDescription verdana(double pointSize);

    // A4 in `orientation`, 6.35 mm margins, document name "Report", and printing into a file
    // allowed in the print dialog.
    static void setUpPage(report::Report& report, report::PageSetup::Orientation orientation);

    // Texts are centred vertically in their boxes unless `alignment` says otherwise.
    static report::Label* label(report::ElementContainer& container, const QString& text,
                                const QRectF& box, const report::FontDescription& font,
                                Qt::Alignment alignment = Qt::AlignLeft);
    // A word-wrapped heading, centred both ways, for headings that may take two lines.
    static report::Label* heading(report::ElementContainer& container, const QString& text,
                                  const QRectF& box, const report::FontDescription& font);
    static report::DataText* field(report::ElementContainer& container, const QString& field,
                                   const QRectF& box, const report::FontDescription& font,
                                   const QString& mask = QString(),
                                   Qt::Alignment alignment = Qt::AlignLeft);
    // A right-aligned figure.
    static report::DataText* figure(report::ElementContainer& container, const QString& field,
                                    const QRectF& box, const report::FontDescription& font,
                                    const QString& mask, Qt::Alignment vertical = Qt::AlignVCenter);
    // A right-aligned total the engine sums (or averages) over the rows. Totals may reach out
    // of their column to the left rather than lose digits.
    static report::Total* total(report::ElementContainer& container, const QString& field,
                                const QRectF& box, const report::FontDescription& font,
                                const QString& mask);

    static report::Line* rule(report::ElementContainer& container, report::Line::Position position,
                              const QRectF& box);
    // A black title bar with its title in white, as the sections of the layouts open; the
    // title is an entry of the report's outline.
    static report::Shape* titleBar(report::ElementContainer& container, const QString& title,
                                   const QRectF& box);
    // The report code on its silver box.
    static void reportCode(report::ElementContainer& container, const QRectF& box);
    // An outline without fill.
    static report::Shape* frame(report::ElementContainer& container, const QRectF& box);
};

} // namespace materia_prima
