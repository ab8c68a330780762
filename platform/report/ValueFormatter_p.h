#pragma once

#include <QString>
#include <QVariant>

namespace report {

// Writes field values as the report shows them: numbers through the module's format settings
// and a display mask, dates through a date mask, everything else as text.
class ValueFormatter
{
public:
    static bool isNumber(const QVariant& value);
    // A number equal to zero ("print blank when zero").
    static bool isZero(const QVariant& value);
    static QString format(const QVariant& value, const QString& mask);
    // "DD/MM/YYYY" or "hh:nn" in Qt's notation: letters in any case, "m" is the month except
    // right after an hour, where it is the minutes, as is "n".
    static QString qtDateFormat(const QString& mask);
};

} // namespace report
