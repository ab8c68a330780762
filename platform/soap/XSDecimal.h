#pragma once

#include <QString>

namespace soap {

/// An xs:decimal value. It is kept as its decimal text, never through a binary float, so that
/// amounts travel digit for digit.
class XSDecimal
{
public:
    /// Zero.
    XSDecimal() = default;
    /// Throws SoapError when `text` is not a decimal.
    explicit XSDecimal(const QString& text);
    virtual ~XSDecimal() = default;

    QString text() const { return m_text; }
    /// Throws SoapError when `text` is not a decimal, leaving the value as it was.
    void setText(const QString& text);

    /// Optional sign, digits with at most one point, at least one digit; surrounding blanks are
    /// allowed as XML Schema collapses them.
    static bool isDecimal(const QString& text);

private:
    QString m_text = QStringLiteral("0");
};

} // namespace soap
