#include "platform/db/HostHandle.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/mp_db_handle.h"

#include <cerrno>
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

} // namespace

std::unique_ptr<Connection> adoptHostHandle(const void* handle)
{
    if (!handle)
        refuse();
    mp_db_handle h{};
    if (!readSafely(handle, &h, sizeof h))
        refuse();
    if (h.marker != MP_DB_HANDLE_MARKER || h.size != sizeof(mp_db_handle) || !h.connection)
        refuse();
    char probe[16];
    if (!readSafely(h.connection, probe, sizeof probe))
        refuse();
    switch (h.engine) {
    case MP_DB_ENGINE_SQLITE:
        return SqliteConnection::adopt(static_cast<sqlite3*>(h.connection));
    default:
        refuse();
    }
}

} // namespace db
