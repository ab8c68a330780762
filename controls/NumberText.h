#pragma once

#include <QChar>
#include <QString>

namespace controls {

// The text of a numeric edit read back as a number, whatever the user left in
// it: only the digits and the first decimal separator count, and a minus sign
// in front makes the number negative. "1.234,56" reads 1234.56, "12-" reads
// 12, "-0" and "" read 0.
class NumberText
{
public:
    static double parse(const QString& text, QChar decimalSeparator);
    // With the module's decimal separator.
    static double parse(const QString& text);
};

} // namespace controls
