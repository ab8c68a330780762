#include "platform/db/DatabaseError.h"

namespace db {

DatabaseError::DatabaseError(const QString& message, int code, const QString& sqlState)
    : m_message(message), m_utf8(message.toUtf8()), m_code(code), m_sqlState(sqlState)
{
}

} // namespace db
