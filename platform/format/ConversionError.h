#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace format {

// Thrown when text or a value cannot be turned into what the caller asked for. The message
// quotes the offending input so it can be shown to the user as it is.
class ConversionError : public std::exception
{
public:
    explicit ConversionError(const QString& message);

    const QString& message() const noexcept { return m_message; }
    // The message in UTF-8; valid as long as the exception object lives.
    const char* what() const noexcept override;

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace format
