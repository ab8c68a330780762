#pragma once

#include "platform/core/Error.h"

namespace soap {

/// A message that cannot be written or read, or a registration that contradicts the type it
/// names. what() is the message in UTF-8.
class SoapError : public core::Error
{
public:
    explicit SoapError(const QString& message);
};

} // namespace soap
