/* A host in plain C built against the installed module alone: its headers found through
 * pkg-config (or CMake's package), its library linked. It checks that the contract holds as
 * installed: a refused hand-over gives its kind and its message. */
#include <materiaprima.h>

#include <stdio.h>
#include <string.h>

int main(void)
{
    const int status = DBSync(0, NULL, 0);
    if (status != MP_ERROR_DATABASE) {
        fprintf(stderr, "DBSync(NULL) gave %d (%s), not MP_ERROR_DATABASE\n", status,
                mp_strerror(status));
        return 1;
    }
    if (strcmp(mp_last_error(), "Database handle owned by a different session") != 0) {
        fprintf(stderr, "unexpected message: %s\n", mp_last_error());
        return 1;
    }
    if (LibExit() != MP_OK) {
        fprintf(stderr, "LibExit failed: %s\n", mp_last_error());
        return 1;
    }
    printf("installed module: %s, then %s\n", mp_strerror(status), mp_strerror(MP_OK));
    return 0;
}
