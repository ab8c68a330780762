#pragma once

#include "platform/core/Error.h"

namespace format {

// Thrown when text or a value cannot be turned into what the caller asked for. The message
// quotes the offending input so it can be shown to the user as it is.
class ConversionError : public core::Error
{
public:
    explicit ConversionError(const QString& message);
};

} // namespace format
