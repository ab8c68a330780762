#pragma once

#include <QString>
#include <stdexcept>

namespace core {

// The base of this system's failures that carry a message for the user: the message as the
// user reads it, and what() as its UTF-8 bytes for code that only knows std::exception. It is a
// std::runtime_error because callers of the output and SOAP layers catch that.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message);

    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace core
