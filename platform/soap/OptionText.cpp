/*
 * Turns name="value" pairs into one bracketed text and picks single values back out of it.
 */
#include "platform/soap/OptionText.h"

#include <QRegularExpression>

namespace soap {

QString OptionText::format(const Pairs& pairs)
{
    if (pairs.isEmpty())
        return {};
    QStringList parts;
    for (const auto& [name, value] : pairs)
        parts << QStringLiteral("%1=\"%2\"").arg(name, value);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString OptionText::value(const QString& text, const QString& name)
{
    // The name must follow the opening bracket or a comma and blank, so "Name" does not match
    // inside "ReturnName".
    const QRegularExpression pair(
        QStringLiteral("(?:^\\[|, )%1=\"([^\"]*)\"").arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch match = pair.match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace soap
