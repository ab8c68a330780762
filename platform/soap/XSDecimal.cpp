/*
 * Checks decimal text against a pattern and keeps it as written apart from surrounding blanks, so
 * "1.", ".5" and "+007" stay unchanged while "." and "1e5" throw.
 */
#include "platform/soap/XSDecimal.h"

#include "platform/soap/SoapError.h"

#include <QRegularExpression>

namespace soap {

XSDecimal::XSDecimal(const QString& text)
{
    setText(text);
}

void XSDecimal::setText(const QString& text)
{
    if (!isDecimal(text))
        throw SoapError(QStringLiteral("\"%1\" is not a decimal number").arg(text));
    m_text = text.trimmed();
}

bool XSDecimal::isDecimal(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return pattern.match(text.trimmed()).hasMatch();
}

} // namespace soap
