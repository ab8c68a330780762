#pragma once

#include "platform/db/Connection.h"

#include <memory>

namespace db {

// Turns the handle a host passes (an mp_db_handle*) into an adopted
// connection. Anything that is not a readable, well-formed handle of a
// supported engine is refused with "Database handle owned by a different
// session" before the native connection is touched.
std::unique_ptr<Connection> adoptHostHandle(const void* handle);
// The same checks without adopting anything: throws DatabaseError, changes
// nothing.
void checkHostHandle(const void* handle);

} // namespace db
