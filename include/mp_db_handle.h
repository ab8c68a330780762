/*
 * mp_db_handle.h - the database handle a host passes to the module.
 *
 * The host owns an open connection to the ERP database and lends it to the
 * module by passing a pointer to an mp_db_handle. The module adopts the
 * connection while it needs it and releases it again; it never closes it.
 *
 * Ownership: the structure and the connection it names stay the host's. The
 * host keeps both alive and unchanged from the call that passes the handle
 * until the module has been released (LibExit), and closes the connection
 * itself afterwards.
 *
 * Threads: the handle is used on the host's user-interface thread only, the
 * thread that calls DBSync() (see materiaprima.h).
 *
 * What the module checks, without ever faulting on it:
 *   - handle: a null pointer, memory that cannot be read as far as an
 *     mp_db_handle reaches, a wrong marker or a null connection are refused
 *     with the database error "Database handle owned by a different session";
 *     a wrong size and an engine this build does not support are refused with
 *     messages that say so. Only the marker and the size are read before the
 *     size is known to match.
 *   - connection: memory that cannot be read as far as the engine's own
 *     connection structure reaches (its size as the engine library loaded in
 *     the process allocates it) is refused the same way.
 * Then the engine itself is asked about the connection: one that it reports
 * as not open (never opened, or closed), and a PostgreSQL connection in a
 * failed transaction, busy with a command of the host's, in pipeline mode or
 * in a client encoding other than UTF8, is refused with a message that says
 * which.
 * What stays the host's duty: the connection pointer must be a live connection
 * of the engine the handle names, opened through the engine library loaded in
 * the process. Readable memory that is not one (a freed connection, one of the
 * other engine, any other structure) cannot be told apart from one without
 * reading the engine's private state; passing it is undefined behaviour and
 * may crash the process.
 * Nothing of a refused handle is kept.
 */
#ifndef MP_DB_HANDLE_H
#define MP_DB_HANDLE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Value of mp_db_handle.marker: the bytes "MPDB". */
#define MP_DB_HANDLE_MARKER 0x4250444Du

/* Engines a handle may name. A build supports a subset of them. */
enum mp_db_engine
{
    MP_DB_ENGINE_SQLITE = 1,    /* connection: a sqlite3* opened by the host */
    MP_DB_ENGINE_POSTGRESQL = 2 /* connection: a PGconn* opened by the host, in the client
                                   encoding UTF8, not in a failed transaction */
};

typedef struct mp_db_handle
{
    uint32_t marker;   /* must be MP_DB_HANDLE_MARKER */
    uint32_t size;     /* must be sizeof(mp_db_handle) */
    uint32_t engine;   /* one of mp_db_engine */
    uint32_t reserved; /* 0 */
    void* connection;  /* the engine's native connection; never NULL */
} mp_db_handle;

#ifdef __cplusplus
}
#endif

#endif /* MP_DB_HANDLE_H */
