/* A host written in C, without Qt, that knows the module only through its
 * public header: it loads the library, lends it a SQLite connection, runs
 * reports, and survives every failure by reading its message. It also ends
 * its process in the ways a host may: exit() without LibExit, dlclose without
 * LibExit.
 *
 * Usage: test_module_plain_c_host DATABASE_FILE OUTPUT_FOLDER
 * DATABASE_FILE is a stand-in ERP database with demo data of early 2026. */
#define _POSIX_C_SOURCE 200809L

#include "materiaprima.h"

#include <dlfcn.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* These types must match the declarations in materiaprima.h by hand, because dlsym returns a bare
   pointer and the compiler cannot compare the signatures. */
typedef int (*dbsync_fn)(intptr_t, const void*, intptr_t);
typedef int (*report_fn)(const mp_report_request*);
typedef int (*send_fn)(const mp_report_request*, const mp_mail_request*);
typedef int (*exit_fn)(void);
typedef const char* (*last_error_fn)(void);
typedef const char* (*strerror_fn)(int);

/* Filled by load(). The function pointers point into lib, so none of them may be called after
   dlclose(lib). */
struct module
{
    void* lib;
    dbsync_fn dbsync;
    report_fn report;
    send_fn send;
    exit_fn libexit;
    last_error_fn last_error;
    strerror_fn strerror;
};

/* Failed checks are counted and the run goes on, so one run reports as many problems as it can;
   main turns the count into the exit status. */
static int failures = 0;
static const char* database_file;
static const char* output_folder;

/* The do/while wrapper makes the macro a single statement, usable in an if without braces. The
   message arguments are evaluated after cond and only when it is false, so m.last_error() in them
   reads the message left by the call just checked. */
#define CHECK(cond, ...)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            fprintf(stderr, "%s:%d: ", __FILE__, __LINE__);                                        \
            fprintf(stderr, __VA_ARGS__);                                                          \
            fputc('\n', stderr);                                                                   \
            ++failures;                                                                            \
        }                                                                                          \
    } while (0)

/* RTLD_NOW resolves the library's undefined functions here, so a missing one shows up as a load
   failure and not in the middle of a test. RTLD_LOCAL keeps its symbols out of the lookup for
   libraries loaded later. The result is nonzero only if all six names were found. */
static int load(struct module* m)
{
    m->lib = dlopen(MP_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!m->lib) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 0;
    }
    m->dbsync = (dbsync_fn)dlsym(m->lib, "DBSync");
    m->report = (report_fn)dlsym(m->lib, "Ex_RReportingMateriaPrimaArquivo");
    m->send = (send_fn)dlsym(m->lib, "Ex_RReportingMateriaPrimaEnvia");
    m->libexit = (exit_fn)dlsym(m->lib, "LibExit");
    m->last_error = (last_error_fn)dlsym(m->lib, "mp_last_error");
    m->strerror = (strerror_fn)dlsym(m->lib, "mp_strerror");
    return m->dbsync && m->report && m->send && m->libexit && m->last_error && m->strerror;
}

/* The host's connection, with the ERP's packages and the session table. */
static sqlite3* open_erp(void)
{
    sqlite3* db = NULL;
    char* error = NULL;
    if (sqlite3_open_v2(database_file, &db, SQLITE_OPEN_READWRITE, NULL) != SQLITE_OK)
        return NULL;
    /* Waits up to 10 seconds for a lock held by another connection before a statement gives
       SQLITE_BUSY. */
    sqlite3_busy_timeout(db, 10000);
    /* SQLite refuses to load extensions unless a connection allows it. This setting opens the C
       function used next and leaves the SQL function load_extension() as it was. */
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, NULL);
    /* The || keeps the order: the company is set to 1 only once the extension has loaded. Either
       failure closes the connection and gives NULL, and the error text, allocated by SQLite, goes
       back through sqlite3_free. */
    if (sqlite3_load_extension(db, ERP_EMULATION_PATH, "sqlite3_erpemulation_init", &error) !=
            SQLITE_OK ||
        sqlite3_exec(db, "SELECT orvex_pkg_orvex_set_empresa(1)", NULL, NULL, &error) !=
            SQLITE_OK) {
        fprintf(stderr, "ERP connection: %s\n", error ? error : "?");
        sqlite3_free(error);
        sqlite3_close(db);
        return NULL;
    }
    return db;
}

/* Leaves the four session rows that DBSync reads and deletes, so they must be written anew before
   each hand-over. The last column numbers them 1 to 4. */
static void write_session_rows(sqlite3* db)
{
    sqlite3_exec(db,
                 "INSERT INTO orvex_session VALUES ('*BDE*USER NAME', 'comprador', 1);"
                 "INSERT INTO orvex_session VALUES ('*BDE*PASSWORD', 'segredo', 2);"
                 "INSERT INTO orvex_session VALUES ('*BDE*LANGUAGE', '1', 3);"
                 "INSERT INTO orvex_session VALUES ('*BDE*DEFAULT COMPANY', '1', 4);",
                 NULL, NULL, NULL);
}

static int count_session_rows(sqlite3* db)
{
    sqlite3_stmt* s = NULL;
    /* Stays -1 when the count cannot be read, so a connection that no longer works fails a check
       for 0 rows instead of passing it. */
    int n = -1;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM orvex_session", -1, &s, NULL);
    if (s && sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return n;
}

/* Gives a valid handle that borrows db without owning it. The refusal tests take a fresh one and
   spoil a single field, so that each message can be tied to that field. */
static mp_db_handle handle_of(sqlite3* db)
{
    mp_db_handle h = {MP_DB_HANDLE_MARKER, sizeof(mp_db_handle), MP_DB_ENGINE_SQLITE, 0, db};
    return h;
}

/* Fields not set here stay zero, so the output paths and the result pointer are NULL until the
   caller fills them in. The date strings are kept as pointers and must live as long as the
   request. */
static mp_report_request request(uint32_t style, const char* from, const char* to)
{
    mp_report_request r;
    memset(&r, 0, sizeof r);
    r.size = sizeof r;
    r.style = style;
    r.company = 1;
    r.date_from = from;
    r.date_to = to;
    return r;
}

static int exists(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0;
}

static void path_in_output(char* out, size_t size, const char* name)
{
    snprintf(out, size, "%s/%s", output_folder, name);
}

/* Takes the caller's line as a parameter, since __LINE__ in here would point at this function for
   every failure. It looks for a part, so the message may say more around it. */
static void contains(const char* text, const char* part, int line)
{
    if (!strstr(text, part)) {
        fprintf(stderr, "%s:%d: \"%s\" does not contain \"%s\"\n", __FILE__, line, text, part);
        ++failures;
    }
}

/* Takes one loaded module through its whole life: before the hand-over, refused hand-overs, an
   accepted one, refused requests, a good report, LibExit. Each stage relies on the state left by
   the one before, so the blocks cannot be reordered freely. */
static void failures_are_results(void)
{
    struct module m;
    sqlite3* db = open_erp();
    CHECK(db != NULL, "cannot open the ERP database %s", database_file);
    if (!db || !load(&m)) {
        ++failures;
        return;
    }

    /* Every status has its name, known or not. */
    CHECK(strcmp(m.strerror(MP_OK), "success") == 0, "MP_OK is named %s", m.strerror(MP_OK));
    CHECK(strcmp(m.strerror(MP_ERROR_OUTPUT), "output refused or not written") == 0,
          "MP_ERROR_OUTPUT is named %s", m.strerror(MP_ERROR_OUTPUT));
    CHECK(strcmp(m.strerror(MP_ERROR_MAIL), "e-mail not sent") == 0, "MP_ERROR_MAIL is named %s",
          m.strerror(MP_ERROR_MAIL));
    CHECK(strcmp(m.strerror(-7), "unknown status") == 0, "-7 is named %s", m.strerror(-7));

    /* Before DBSync: refused, nothing opened. */
    mp_report_request early = request(MP_REPORT_SINTETICO, "01/01/2026", "31/03/2026");
    CHECK(m.report(&early) == MP_ERROR_CALL_ORDER, "a report before DBSync was run");
    contains(m.last_error(), "DBSync has not handed a database connection over yet", __LINE__);

    /* Bad handles, each with its own message. */
    mp_db_handle h = handle_of(db);
    CHECK(m.dbsync(0, NULL, 0) == MP_ERROR_DATABASE, "a NULL handle was accepted");
    contains(m.last_error(), "Database handle owned by a different session", __LINE__);
    h.marker = 0;
    CHECK(m.dbsync(0, &h, 0) == MP_ERROR_DATABASE, "a foreign handle was accepted");
    contains(m.last_error(), "Database handle owned by a different session", __LINE__);
    /* A fresh handle brings the right marker back, so the size is the only thing wrong. */
    h = handle_of(db);
    h.size = 16;
    CHECK(m.dbsync(0, &h, 0) == MP_ERROR_DATABASE, "a handle of the wrong size was accepted");
    contains(m.last_error(), "unknown size", __LINE__);
    h = handle_of(db);
    h.engine = 99;
    CHECK(m.dbsync(0, &h, 0) == MP_ERROR_DATABASE, "a handle of an unknown engine was accepted");
    contains(m.last_error(), "engine 99", __LINE__);
    /* A refused hand-over must leave the module as it was, so the same request still meets the
       call-order error. */
    CHECK(m.report(&early) == MP_ERROR_CALL_ORDER, "a report after refused hand-overs was run");

    /* The hand-over takes the rows, the password among them. */
    write_session_rows(db);
    h = handle_of(db);
    CHECK(m.dbsync(0, &h, 0) == 0, "DBSync failed: %s", m.last_error());
    /* The refusals above left messages behind; a successful call must clear them, which lets a
       host trust an empty text. */
    CHECK(strcmp(m.last_error(), "") == 0, "a success left a message: %s", m.last_error());
    CHECK(count_session_rows(db) == 0, "the session rows stayed");

    /* Refusals of the report. */
    mp_report_request inverted = request(MP_REPORT_ANALITICO, "02/01/2026", "01/01/2026");
    CHECK(m.report(&inverted) == MP_ERROR_REQUEST, "an inverted period was run");
    contains(m.last_error(), "Data Inicial não pode ser maior que a Data Final!", __LINE__);
    mp_report_request empty = request(MP_REPORT_SINTETICO, "01/01/1990", "31/01/1990");
    CHECK(m.report(&empty) == MP_ERROR_REQUEST, "an empty synthetic month was run");
    contains(m.last_error(), "Não Existem Dados para o Período Informado!", __LINE__);
    mp_report_request huge = request(MP_REPORT_ANALITICO, "01/01/2026", "31/03/2026");
    /* A finite double far beyond the range of any 64-bit integer, so it cannot be converted to a
       whole company code and must be refused before that. */
    huge.company = 1e300;
    CHECK(m.report(&huge) == MP_ERROR_REQUEST, "a company code of 1e300 was accepted");
    contains(m.last_error(), "company", __LINE__);

    /* Refusals of the e-mail, before the report runs. */
    mp_report_request march = request(MP_REPORT_SINTETICO, "01/01/2026", "31/03/2026");
    mp_mail_request mail;
    memset(&mail, 0, sizeof mail);
    mail.size = sizeof mail;
    mail.to = "gerente@example.com.br";
    CHECK(m.send(&march, NULL) == MP_ERROR_REQUEST, "a NULL mail request was taken");
    contains(m.last_error(), "no mail request", __LINE__);
    /* Only the size is wrong here. It is put back below, so that the next refusal can come from
       the subject alone. */
    mail.size = 8;
    CHECK(m.send(&march, &mail) == MP_ERROR_REQUEST, "a mail request of 8 bytes was taken");
    contains(m.last_error(), "mp_mail_request of an unknown size", __LINE__);
    mail.size = sizeof mail;
    /* A CR LF inside the subject would end that header and let the rest stand as a Bcc header of
       its own. The hex bytes are the UTF-8 form of an accented o; the escape ends at the following
       r, which is no hex digit. */
    mail.subject = "Relat\xc3\xb3rio\r\nBcc: intruso@example.com";
    CHECK(m.send(&march, &mail) == MP_ERROR_REQUEST, "a subject with a header in it was taken");
    contains(m.last_error(), "quebra de linha", __LINE__);

    /* An unwritable PDF: the JSON of the same request is not left behind either. */
    char json[4096], pdf[4096];
    path_in_output(json, sizeof json, "c-host.json");
    path_in_output(pdf, sizeof pdf, "no-such-folder/c-host.pdf");
    /* A file left by an earlier run would make the check for the missing JSON fail. */
    remove(json);
    mp_report_request unwritable = request(MP_REPORT_SINTETICO, "01/01/2026", "31/03/2026");
    unwritable.json_path = json;
    unwritable.pdf_path = pdf;
    CHECK(m.report(&unwritable) == MP_ERROR_OUTPUT, "a PDF in a missing folder was written");
    contains(m.last_error(), "no-such-folder", __LINE__);
    CHECK(!exists(json), "the JSON of a failed request was written");

    /* A good run tells what it wrote. */
    path_in_output(pdf, sizeof pdf, "c-host.pdf");
    mp_report_result result;
    /* Filled with 0xff so that a count the module does not write reads as a huge number and breaks
       the upper limits below, 100 pages and 1,000,000 rows. With zeros, only the lower limits
       would notice. */
    memset(&result, 0xff, sizeof result);
    /* The same period and JSON path as the failed request, now with a PDF path that can be
       written, so it also shows that the failure left the module usable. */
    mp_report_request good = request(MP_REPORT_SINTETICO, "01/01/2026", "31/03/2026");
    good.json_path = json;
    good.pdf_path = pdf;
    good.result = &result;
    CHECK(m.report(&good) == 0, "the synthetic report failed: %s", m.last_error());
    CHECK(exists(json) && exists(pdf), "the outputs are missing");
    CHECK(result.pdf_pages >= 1 && result.pdf_pages < 100, "pages: %u", result.pdf_pages);
    CHECK(result.rows > 0 && result.rows < 1000000, "rows: %llu", (unsigned long long)result.rows);

    CHECK(m.libexit() == 0, "LibExit failed: %s", m.last_error());
    /* LibExit may be repeated: with nothing left to release it still succeeds. A report afterwards
       is refused just as one before DBSync. */
    CHECK(m.libexit() == 0, "a second LibExit failed");
    CHECK(m.report(&good) == MP_ERROR_CALL_ORDER, "a report after LibExit was run");
    dlclose(m.lib);
    /* The connection is still the host's and still open. */
    CHECK(count_session_rows(db) == 0, "the host's connection is gone");
    sqlite3_close(db);
}

/* Runs `how` in a child process that loads the module and hands the session
 * over; the child must end with status 0 and no signal, within a minute. */
enum ending
{
    /* exit() runs the exit handlers and library destructors while the module still holds the
       session. */
    EXIT_WITHOUT_LIBEXIT,
    /* Unloads the module while the session is open; the host then closes its connection, which
       must still be usable. */
    DLCLOSE_WITHOUT_LIBEXIT,
    EXIT_AFTER_LIBEXIT
};

/* A child that fails in its setup ends with 10 (database or library) or 11 (DBSync), so the status
   in the failure message tells these apart from a crash in the ending itself, which shows as a
   signal. */
static void child_ends(enum ending how)
{
    /* Empties the stdio buffers first; otherwise text still waiting in them would be copied by
       fork and printed by both processes. */
    fflush(NULL);
    pid_t pid = fork();
    if (pid == 0) {
        struct module m;
        sqlite3* db = open_erp();
        if (!db || !load(&m))
            _exit(10);
        write_session_rows(db);
        mp_db_handle h = handle_of(db);
        if (m.dbsync(0, &h, 0) != 0) {
            fprintf(stderr, "child: DBSync failed: %s\n", m.last_error());
            _exit(11);
        }
        switch (how) {
        case EXIT_WITHOUT_LIBEXIT:
            exit(0);
        case DLCLOSE_WITHOUT_LIBEXIT:
            dlclose(m.lib);
            sqlite3_close(db);
            exit(0);
        case EXIT_AFTER_LIBEXIT:
            m.libexit();
            exit(0);
        }
        _exit(12);
    }
    int status = 0;
    int waited = 0;
    /* WNOHANG gives 0 while the child runs. After 600 pauses of 0.1 second, about 60 seconds, the
       child is killed, and the second waitpid collects it, so a hang is reported as signal 9. */
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (++waited > 600) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        struct timespec tenth = {0, 100000000};
        nanosleep(&tenth, NULL);
    }
    CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0, "ending %d: the child ended with %s %d",
          (int)how, WIFSIGNALED(status) ? "signal" : "status",
          WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
}

/* Ends with 0 when every check held, 1 when some failed and 2 on wrong usage. */
int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s DATABASE_FILE OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    database_file = argv[1];
    output_folder = argv[2];
    /* The children first, while this process has loaded nothing (and runs no thread of Qt's
     * that a fork could catch holding a lock). */
    child_ends(EXIT_WITHOUT_LIBEXIT);
    child_ends(DLCLOSE_WITHOUT_LIBEXIT);
    child_ends(EXIT_AFTER_LIBEXIT);
    failures_are_results();
    if (failures) {
        fprintf(stderr, "plain C host: %d failure(s)\n", failures);
        return 1;
    }
    printf("plain C host: ok\n");
    return 0;
}
