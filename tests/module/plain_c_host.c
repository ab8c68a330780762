/* A host written in C, without Qt: loads the module, hands over a SQLite
 * connection with one session row, and releases the module. */
#include "mp_db_handle.h"

#include <dlfcn.h>
#include <sqlite3.h>
#include <stdint.h>
#include <stdio.h>

typedef void (*dbsync_fn)(intptr_t, const void *, intptr_t);
typedef void (*exit_fn)(void);

static int count_rows(sqlite3 *db)
{
    sqlite3_stmt *s = NULL;
    int n = -1;
    sqlite3_prepare_v2(db, "select count(*) from orvex_session", -1, &s, NULL);
    if (s && sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return n;
}

int main(void)
{
    sqlite3 *db = NULL;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK)
        return 1;
    sqlite3_exec(db,
                 "create table orvex_session (name text, c_value text, n_value real);"
                 "insert into orvex_session values ('*BDE*LANGUAGE', '1', 1);",
                 NULL, NULL, NULL);

    void *lib = dlopen(MP_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 2;
    }
    dbsync_fn dbsync = (dbsync_fn)dlsym(lib, "DBSync");
    exit_fn libexit = (exit_fn)dlsym(lib, "LibExit");
    if (!dbsync || !libexit)
        return 3;

    mp_db_handle h = {MP_DB_HANDLE_MARKER, sizeof(mp_db_handle), MP_DB_ENGINE_SQLITE, 0, db};
    dbsync(0, &h, 0);
    if (count_rows(db) != 0) {
        fprintf(stderr, "session rows were not taken\n");
        return 4;
    }
    libexit();
    dlclose(lib);
    /* The connection is still the host's and still open. */
    if (count_rows(db) != 0)
        return 5;
    sqlite3_close(db);
    printf("plain C host: ok\n");
    return 0;
}
