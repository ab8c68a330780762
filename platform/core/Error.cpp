/*
 * Keeps one text twice: UTF-8 for what(), QString for message().
 */
#include "platform/core/Error.h"

namespace core {

Error::Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

} // namespace core
