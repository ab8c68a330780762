#include "platform/db/HostHandle.h"

#include "mp_db_handle.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/PostgresConnection.h"
#include "platform/db/SqliteConnection.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <libpq-fe.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace db {

namespace {

// Copies `size` bytes from an address that may not be mapped, without
// faulting: the kernel reports EFAULT to write() instead of raising SIGSEGV.
bool readSafely(const void* from, void* to, size_t size)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    bool ok = false;
    ssize_t w;
    do {
        w = write(fds[1], from, size);
    } while (w < 0 && errno == EINTR);
    if (w == ssize_t(size))
        ok = read(fds[0], to, size) == ssize_t(size);
    close(fds[0]);
    close(fds[1]);
    return ok;
}

// How many bytes an engine's connection structure takes in this process, measured on one the
// engine allocates itself (the structures are private to the engines and differ between their
// versions). A connection pointer must be readable that far before the engine is asked anything
// about it.
size_t sqliteConnectionSize()
{
    static const size_t size = [] {
        sqlite3* db = nullptr;
        size_t n = 0;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            n = size_t(sqlite3_msize(db));
        sqlite3_close_v2(db);
        return std::max(n, size_t(512));
    }();
    return size;
}

size_t postgresConnectionSize()
{
    static const size_t size = [] {
        // An option libpq does not know stops it before any connection is attempted; the
        // structure is allocated all the same.
        const char* keys[] = {"mp_size_probe", nullptr};
        const char* values[] = {"", nullptr};
        PGconn* conn = PQconnectStartParams(keys, values, 0);
        const size_t n = conn ? malloc_usable_size(conn) : 0;
        PQfinish(conn);
        return std::max(n, size_t(512));
    }();
    return size;
}

[[noreturn]] void refuse()
{
    throw DatabaseError(QStringLiteral("Database handle owned by a different session"));
}

mp_db_handle readHostHandle(const void* handle)
{
    if (!handle)
        refuse();
    // The marker first, then the size, then the rest only from a structure of the size this
    // build knows: never more than the caller's structure holds (a pointer to anything smaller
    // than a handle is read no further than its first four bytes).
    static_assert(offsetof(mp_db_handle, marker) == 0 && offsetof(mp_db_handle, size) == 4);
    uint32_t marker = 0;
    if (!readSafely(handle, &marker, sizeof marker) || marker != MP_DB_HANDLE_MARKER)
        refuse();
    uint32_t size = 0;
    if (!readSafely(static_cast<const char*>(handle) + offsetof(mp_db_handle, size), &size,
                    sizeof size))
        refuse();
    if (size != sizeof(mp_db_handle))
        throw DatabaseError(
            QStringLiteral("Database handle of an unknown size (%1 bytes; this build expects %2)")
                .arg(size)
                .arg(sizeof(mp_db_handle)));
    mp_db_handle h{};
    if (!readSafely(handle, &h, sizeof h) || !h.connection)
        refuse();
    // Memory that cannot be read as far as the engine's connection structure reaches holds no
    // connection of that engine: asking the engine about it could read beyond it and crash.
    const auto readable = [&h](size_t size) {
        std::vector<char> probe(size);
        if (!readSafely(h.connection, probe.data(), size))
            refuse();
    };
    switch (h.engine) {
    case MP_DB_ENGINE_SQLITE:
        readable(sqliteConnectionSize());
        SqliteConnection::checkOpen(static_cast<sqlite3*>(h.connection));
        return h;
    case MP_DB_ENGINE_POSTGRESQL:
        readable(postgresConnectionSize());
        PostgresConnection::checkUsable(static_cast<pg_conn*>(h.connection));
        return h;
    default:
        throw DatabaseError(
            QStringLiteral("Database handle of engine %1, which this build does not support")
                .arg(h.engine));
    }
}

} // namespace

void checkHostHandle(const void* handle)
{
    readHostHandle(handle);
}

std::unique_ptr<Connection> adoptHostHandle(const void* handle)
{
    const mp_db_handle h = readHostHandle(handle);
    if (h.engine == MP_DB_ENGINE_POSTGRESQL)
        return PostgresConnection::adopt(static_cast<pg_conn*>(h.connection));
    return SqliteConnection::adopt(static_cast<sqlite3*>(h.connection));
}

} // namespace db
