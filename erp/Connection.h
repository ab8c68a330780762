#pragma once

#include <QString>

struct sqlite3;

namespace erp {

/// Runs a script of one or more statements on `db`; throws std::runtime_error with sqlite's
/// message when one fails (the statements before it stay done).
void execute(sqlite3* db, const char* script);

/// A connection to a stand-in database file, closed when it goes out of scope.
class Connection
{
public:
    enum class Mode
    {
        ReadOnly,
        ReadWrite,
        /// Read-write, creating the file when it does not exist.
        Create,
    };

    /// Opens `path`; throws std::runtime_error with sqlite's message when it cannot.
    explicit Connection(const QString& path, Mode mode = Mode::ReadWrite);
    ~Connection();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// The native handle, owned by this object.
    sqlite3* handle() const { return m_db; }
    void execute(const char* script) { erp::execute(m_db, script); }

private:
    sqlite3* m_db = nullptr;
};

} // namespace erp
