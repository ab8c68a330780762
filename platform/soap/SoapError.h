#pragma once

#include <QString>

#include <stdexcept>

namespace soap {

/// A message that cannot be written or read, or a registration that contradicts the type it
/// names. what() is the message in UTF-8.
class SoapError : public std::runtime_error
{
public:
    explicit SoapError(const QString& message);
    QString message() const;
};

} // namespace soap
