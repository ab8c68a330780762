#include "erp/Connection.h"

#include "platform/core/FileName.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace erp {

void execute(sqlite3* db, const char* script)
{
    char* message = nullptr;
    if (sqlite3_exec(db, script, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message != nullptr ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

Connection::Connection(const QString& path, Mode mode)
{
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == Mode::ReadOnly)
        flags = SQLITE_OPEN_READONLY;
    else if (mode == Mode::Create)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(core::fileNameToNative(path).constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close_v2(m_db);
        throw std::runtime_error(message + ": " + path.toStdString());
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Other programs (another workstation's host, a report running) share the file: wait for
    // them a while instead of failing at once with "database is locked".
    sqlite3_busy_timeout(m_db, 10000);
}

Connection::~Connection()
{
    sqlite3_close_v2(m_db);
}

} // namespace erp
