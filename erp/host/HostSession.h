#pragma once

#include "erp/Connection.h"
#include "mp_db_handle.h"

#include <QString>
#include <functional>
#include <memory>

struct pg_conn;

namespace erp::host {

// What the ERP does around the module: opens its database with the ERP's
// packages on the connection, leaves the session rows for the module, loads
// the library and hands the connection over. The library is released and
// unloaded when the session ends.
class HostSession
{
public:
    struct Options
    {
        // A file, or a PostgreSQL database as postgresql://USER@HOST:PORT/DB.
        QString databaseFile;
        int company = 1;
        int language = 1;
    };

    explicit HostSession(const Options& options);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Writes the session rows and calls DBSync. Failures of the module
    // arrive as exceptions.
    void handOver();
    // Resolves an export of the loaded library; throws when it is missing.
    void* symbol(const char* name) const;
    // Calls LibExit and unloads the library (also done by the destructor).
    void release();

    // Calls an export of the module; a non-zero result becomes a
    // std::runtime_error carrying the module's message (mp_last_error).
    void call(const std::function<int()>& moduleCall) const;

    // The module's library beside this program: ../lib/libmateriaprima.so.
    static QString libraryPath();

private:
    void writeSessionRows();
    void openFile();
    void openServer();

    struct ServerCloser
    {
        void operator()(pg_conn* connection) const;
    };

    Options m_options;
    std::unique_ptr<erp::Connection> m_connection;
    std::unique_ptr<pg_conn, ServerCloser> m_server;
    mp_db_handle m_handle{};
    void* m_library = nullptr;
};

} // namespace erp::host
