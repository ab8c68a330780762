/*
 * Carries the SOAP layer's error text into the common core::Error.
 */
#include "platform/soap/SoapError.h"

namespace soap {

SoapError::SoapError(const QString& message) : core::Error(message) {}

} // namespace soap
