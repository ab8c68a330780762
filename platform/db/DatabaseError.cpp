/*
 * Hands the message to core::Error unchanged and keeps both engine codes.
 */
#include "platform/db/DatabaseError.h"

namespace db {

DatabaseError::DatabaseError(const QString& message, int code, const QString& sqlState)
    : core::Error(message), m_code(code), m_sqlState(sqlState)
{
}

} // namespace db
