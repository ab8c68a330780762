/*
 * Writes the engine's own values as text. The static text() works from its arguments alone, so it
 * can be called again with the real numbers once they are known, without the element at hand.
 */
#include "platform/report/SystemVariable.h"

#include "platform/format/FormatSettings.h"
#include "platform/report/ElementVisitor.h"

#include <QCoreApplication>

namespace report {

SystemVariable::SystemVariable(Kind kind) : m_kind(kind) {}

QString SystemVariable::text(Kind kind, const QDateTime& printedAt, int pageNumber, int pageCount)
{
    // Prepared once for both kinds that print the count: page 3 with a count of 0 gives "?" alone
    // or "Página 3 de ?".
    const QString count = pageCount > 0 ? QString::number(pageCount) : QStringLiteral("?");
    switch (kind) {
    case Kind::PrintDate:
        return format::FormatSettings::instance().formatDate(printedAt);
    case Kind::PrintTime:
        return format::FormatSettings::instance().formatTime(printedAt);
    case Kind::PageNumber:
        return QString::number(pageNumber);
    case Kind::PageCount:
        return count;
    case Kind::PageNofM:
        //: Printed on a report's page: its number and the report's count of pages.
        return QCoreApplication::translate("report::SystemVariable", "Página %1 de %2")
            .arg(pageNumber)
            .arg(count);
    }
    // Reached only by a value outside the enumeration, which prints nothing.
    return {};
}

void SystemVariable::accept(ElementVisitor& visitor)
{
    visitor.visit(*this);
}

} // namespace report
