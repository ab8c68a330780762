#include "platform/db/HostHandle.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/PostgresConnection.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/mp_db_handle.h"

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <unistd.h>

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
    // The engine's connection structures are larger than this: memory that cannot even be
    // read that far holds no connection.
    char probe[512];
    if (!readSafely(h.connection, probe, sizeof probe))
        refuse();
    switch (h.engine) {
    case MP_DB_ENGINE_SQLITE:
        SqliteConnection::checkOpen(static_cast<sqlite3*>(h.connection));
        return h;
    case MP_DB_ENGINE_POSTGRESQL:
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
