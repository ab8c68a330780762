/*
 * Passes the caller's finished message unchanged to core::Error; callers translate it.
 */
#include "platform/format/ConversionError.h"

namespace format {

ConversionError::ConversionError(const QString& message) : core::Error(message) {}

} // namespace format
