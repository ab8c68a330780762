/*
 * Walks a layout's bands and gathers, for each field printed with a number mask, the spreadsheet
 * format matching that mask. Two mutually recursive collect() overloads do the walk, one for
 * containers and one for whole bodies, filling one hash that formatosDeExportacao() returns.
 */
#include "reports/materia_prima/layouts/ExportFormats.h"

#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Group.h"
#include "platform/report/Region.h"
#include "platform/report/ReportBody.h"
#include "platform/report/Subreport.h"
#include "platform/report/Total.h"

#include <QStringList>

namespace materia_prima {

namespace {

// Declared ahead because the container overload below calls it for subreports, whose bodies lead
// back to containers.
void collect(const report::ReportBody& body, QHash<QString, QString>& out);

void collect(const report::ElementContainer& container, QHash<QString, QString>& out)
{
    for (const auto& element : container.elements()) {
        QString field;
        QString mask;
        if (const auto* text = dynamic_cast<const report::DataText*>(element.get())) {
            field = text->field();
            mask = text->displayFormat();
        } else if (const auto* total = dynamic_cast<const report::Total*>(element.get())) {
            field = total->field();
            mask = total->displayFormat();
        } else if (const auto* region = dynamic_cast<const report::Region*>(element.get())) {
            collect(static_cast<const report::ElementContainer&>(*region), out);
        } else if (const auto* sub = dynamic_cast<const report::Subreport*>(element.get())) {
            collect(sub->body(), out);
        }
        const QString formato = formatoDePlanilha(mask);
        // Keys are upper case, so look-ups must use upper-case names. Elements of other kinds
        // leave field and mask empty and add nothing.
        if (!field.isEmpty() && !formato.isEmpty() && !out.contains(field.toUpper()))
            out.insert(field.toUpper(), formato);
    }
}

void collect(const report::ReportBody& body, QHash<QString, QString>& out)
{
    // The visiting order decides which mask wins: a field in a group footer and in the detail
    // keeps the footer's.
    collect(static_cast<const report::ElementContainer&>(body.title()), out);
    for (const auto& group : body.groups()) {
        const report::Group& g = *group;
        collect(static_cast<const report::ElementContainer&>(g.header()), out);
        collect(static_cast<const report::ElementContainer&>(g.footer()), out);
    }
    collect(static_cast<const report::ElementContainer&>(body.detail()), out);
    collect(static_cast<const report::ElementContainer&>(body.summary()), out);
}

} // namespace

// Returns an empty string for masks without a zero, so "DD/MM/YYYY" yields no format. Empty
// sections survive the split and join: "#,0;;0" becomes "#,##0;;0".
QString formatoDePlanilha(const QString& mask)
{
    // Only number masks: grouping "#,0" is written "#,##0" in a spreadsheet; the sections
    // (positive;negative;zero) carry over.
    if (mask.isEmpty() || !mask.contains(u'0'))
        return {};
    QStringList secoes = mask.split(u';');
    for (QString& s : secoes)
        s.replace(QStringLiteral("#,0"), QStringLiteral("#,##0"));
    return secoes.join(u';');
}

QHash<QString, QString> formatosDeExportacao(const report::ReportBody& body)
{
    QHash<QString, QString> out;
    collect(body, out);
    return out;
}

} // namespace materia_prima
