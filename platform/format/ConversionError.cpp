#include "platform/format/ConversionError.h"

namespace format {

ConversionError::ConversionError(const QString& message)
    : m_message(message), m_utf8(message.toUtf8())
{
}

const char* ConversionError::what() const noexcept
{
    return m_utf8.constData();
}

} // namespace format
