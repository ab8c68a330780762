/*
 * Reduces loosely edited text to plain digits with at most one separator, then lets the format
 * settings convert that and puts the sign back.
 */
#include "controls/NumberText.h"

#include "platform/format/FormatSettings.h"

namespace controls {

double NumberText::parse(const QString& text, QChar decimalSeparator)
{
    // The leading zero makes ",5" convert as "0,5".
    QString digits = QStringLiteral("0");
    bool separatorSeen = false;
    for (const QChar c : text) {
        if (c == decimalSeparator && !separatorSeen) {
            digits += c;
            separatorSeen = true;
        } else if (c >= u'0' && c <= u'9') {
            digits += c;
        }
    }
    // "12," is a number being typed: its decimals are still to come.
    if (digits.endsWith(decimalSeparator))
        digits += u'0';
    // Held by value, so changing the separator below leaves the shared settings as they were.
    format::FormatSettings settings = format::FormatSettings::instance();
    settings.setDecimalSeparator(decimalSeparator);
    double value = settings.toNumber(digits);
    if (digits != QLatin1String("0") && text.startsWith(u'-'))
        value = -value;
    return value;
}

double NumberText::parse(const QString& text)
{
    return parse(text, format::FormatSettings::instance().decimalSeparator());
}

} // namespace controls
