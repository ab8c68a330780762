/*
 * Lays out a printed A4 list of accounting inconsistencies, one detail line for each row of the
 * query it is given. The constructor does all the work: it sets up the page, connects the report
 * to the query through m_pipeline, then fills the header, detail and footer bands. The small
 * helpers above it keep fonts and alignment uniform. Detail fields are bound to the query by
 * column name, so the statement must deliver the names used here.
 */
#include "module/RelatorioInconsistencia.h"

#include "platform/report/DataText.h"
#include "platform/report/FontDescription.h"
#include "platform/report/Label.h"
#include "platform/report/Line.h"
#include "platform/report/SystemVariable.h"

namespace {

using report::FontDescription;

constexpr double kWidth = 202.1;

FontDescription arial(double size, bool bold = false, bool italic = false)
{
    return FontDescription{QStringLiteral("Arial"), size, bold, italic};
}

// Callers give the horizontal alignment only, as vertical centring is added here. The label is
// returned so that the constructor can keep those whose text is set later.
report::Label* label(report::Band& band, const QString& text, const QRectF& box,
                     const FontDescription& font, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* l = band.add<report::Label>(text);
    l->setFont(font);
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->setGeometry(box.x(), box.y(), box.width(), box.height());
    return l;
}

void field(report::Band& band, const QString& name, const QRectF& box,
           Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* t = band.add<report::DataText>(name);
    t->setFont(arial(8));
    t->setAlignment(alignment | Qt::AlignTop);
    t->setGeometry(box.x(), box.y(), box.width(), box.height());
    // Of the fields made by this helper, DATA alone gets a display format.
    if (name == QLatin1String("DATA"))
        t->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
}

void rule(report::Band& band, double top)
{
    band.add<report::Line>(report::Line::Position::Top, 0.75)->setGeometry(0, top, kWidth, 0.5);
}

} // namespace

RelatorioInconsistencia::RelatorioInconsistencia(db::Query& query) : m_pipeline(query)
{
    m_report.page().setA4(report::PageSetup::Orientation::Portrait);
    // The order is left, top, right, bottom, so the wide margin of 19.05 is the one at the foot of
    // the page.
    m_report.page().setMarginsMm(QMarginsF(6.35, 6.35, 6.35, 19.05));
    m_report.setDocumentName(QStringLiteral("Relatorio"));
    m_report.output().allowPrintToFile = true;
    // The report receives a pointer to this object's own pipeline, which must therefore stay in
    // place while the report uses it.
    m_report.setPipeline(&m_pipeline);

    report::Band& header = m_report.pageHeader();
    header.setHeight(38.1);
    label(header, tr("Relação Inconsistências Contabilização"), QRectF(99.7, 9.4, 97.2, 7),
          arial(14, true), Qt::AlignRight);
    rule(header, 18.3);
    label(header, tr("Empresa:"), QRectF(0.8, 20.6, 15, 4), arial(9, false, true));
    // The company and the period start out blank and are kept in members, so that they can be
    // filled in after construction.
    m_empresa = label(header, QString(), QRectF(15.6, 20.6, 113.2, 4), arial(9, false, true));
    label(header, tr("Período:"), QRectF(2.1, 25.4, 14, 4), arial(9, false, true));
    m_periodo = label(header, QString(), QRectF(15.6, 25.4, 67.7, 4), arial(9, false, true));
    rule(header, 32.8);
    rule(header, 37.3);
    // Each heading is paired with its left edge, which need not equal that of its field. CHAVE is
    // right-aligned in a box from 31.0 to 48.5, so its heading starts at 40.2, above the end of
    // the numbers. The headings occupy 33.3 to 36.9, between the lines at 32.8 and 37.3.
    const std::pair<QString, double> titles[] = {{tr("Empresa"), 0.8},    {tr("Data"), 13.2},
                                                 {tr("Chave"), 40.2},     {tr("Espécie"), 49.5},
                                                 {tr("Documento"), 86.5}, {tr("Descrição"), 108.0}};
    for (const auto& [title, left] : titles)
        label(header, title, QRectF(left, 33.3, 22, 3.6), arial(8));

    report::Band& detail = m_report.detail();
    detail.setHeight(3.7);
    // The band has to stretch along with the description, the one field in it that can take
    // several lines.
    detail.setStretch(true);
    field(detail, QStringLiteral("CODIGO_EMPRESA"), QRectF(0.5, 0, 11.1, 3.7), Qt::AlignRight);
    field(detail, QStringLiteral("DATA"), QRectF(13.2, 0, 16.9, 3.7));
    field(detail, QStringLiteral("CHAVE"), QRectF(31.0, 0, 17.5, 3.7), Qt::AlignRight);
    field(detail, QStringLiteral("ESPECIE"), QRectF(49.2, 0, 36.0, 3.7));
    field(detail, QStringLiteral("DOCUMENTO"), QRectF(86.5, 0, 20.6, 3.7));
    // Set up by hand instead of through field, because it also needs word wrap and stretching.
    auto* descricao = detail.add<report::DataText>(QStringLiteral("DESCRICAO_ERRO"));
    descricao->setFont(arial(8));
    descricao->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descricao->setWordWrap(true);
    descricao->setStretch(true);
    descricao->setGeometry(108.0, 0, 85.5, 3.7);

    report::Band& footer = m_report.pageFooter();
    footer.setHeight(5.0);
    rule(footer, 0);
    label(footer, QStringLiteral("Orvex - Sistemas Corporativos - RB"), QRectF(0, 0.5, 80, 4),
          arial(9));
    //: Before the date the list was printed.
    label(footer, tr("Emissão:"), QRectF(138.4, 0.5, 15, 4), arial(9));
    auto* date = footer.add<report::SystemVariable>(report::SystemVariable::Kind::PrintDate);
    date->setFont(arial(9));
    date->setGeometry(153.7, 0.5, 22, 4);
    //: Before the page number.
    label(footer, tr("Pag.:"), QRectF(178.9, 0.5, 9, 4), arial(9));
    auto* page = footer.add<report::SystemVariable>(report::SystemVariable::Kind::PageNumber);
    page->setFont(arial(9));
    // The number's box starts at 185.0, inside the caption's box, which ends at 187.9; right
    // alignment keeps short numbers clear of the caption.
    page->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    page->setGeometry(185.0, 0.5, 10.0, 4);
}
