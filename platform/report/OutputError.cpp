/*
 * Passes the message to std::runtime_error as UTF-8 text.
 */
#include "platform/report/OutputError.h"

namespace report {

OutputError::OutputError(const QString& message) : std::runtime_error(message.toStdString()) {}

} // namespace report
