// The stand-in ERP's packages as a loadable SQLite extension, for hosts that are not written
// in C++: a host loads it on its connection (sqlite3_load_extension) and gets what erp-host
// installs itself: the emulated packages and the session table of the connection.

#include "erp/Emulation.h"
#include "erp/Schema.h"

#include <exception>
#include <sqlite3.h>

extern "C" __attribute__((visibility("default"))) int
sqlite3_erpemulation_init(sqlite3* db, char** error, const void* /*api*/)
{
    try {
        erp::installEmulation(db);
        erp::createSessionTable(db);
        return SQLITE_OK;
    } catch (const std::exception& failure) {
        if (error)
            *error = sqlite3_mprintf("%s", failure.what());
    } catch (...) {
        if (error)
            *error = sqlite3_mprintf("the ERP's packages could not be installed");
    }
    return SQLITE_ERROR;
}
