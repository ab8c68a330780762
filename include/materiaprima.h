/*
 * materiaprima.h - the raw-material purchase report module ("Reporting
 * Matéria-Prima") of the ERP, as a shared library (libmateriaprima.so).
 *
 * This header and mp_db_handle.h are the whole contract between a host and
 * the module. A host may be written in any language that calls C functions.
 *
 * Calling order. The host drives the module in a fixed order, on its
 * user-interface thread only:
 *
 *   1. dlopen() the library. Loading creates the module's shared objects (the
 *      error window and the data module); it does not touch any database. If
 *      the process has no QApplication yet, the module creates one; a host
 *      that is itself a Qt program creates its QApplication BEFORE loading the
 *      library and keeps it alive until after LibExit().
 *   2. Before every DBSync(): write the session rows through the very
 *      connection whose handle is passed (see "Session rows" below).
 *   3. DBSync() with the handle.
 *   4. Ex_F_RReportingMateriaPrima(), Ex_RReportingMateriaPrimaArquivo() and
 *      Ex_RReportingMateriaPrimaEnvia() as often as wanted, only after a DBSync()
 *      that succeeded: before it they fail with "DBSync has not handed a
 *      database connection over yet".
 *   5. LibExit() once, after every modeless report screen has been closed,
 *      then dlclose().
 *
 * The process may also end at any point with exit() or a return from main(),
 * with or without LibExit() and dlclose(). The library is never unloaded
 * before the process ends (it is linked "nodelete": Qt keeps pointers into
 * the libraries that used it): dlclose() only gives the host's reference
 * back. A host that loads it again after LibExit() finds it as a new load
 * would: its first DBSync() creates the shared objects afresh.
 *
 * Threads. The first DBSync() takes the module for its thread; until LibExit()
 * every other export called from another thread fails with a message saying
 * so and touches nothing (mp_last_error() works on every thread). LibExit()
 * gives the module back, so a host that loads it again may use another thread.
 *
 * Results. Every export returns 0 (MP_OK) on success and a non-zero status
 * on failure that says what kind of failure it was (MP_ERROR_..., below);
 * nothing leaves the library as an exception. mp_last_error() then gives the
 * message of the failure, mp_strerror() names the status. Failures inside the module's windows
 * never reach the host: after DBSync() they are shown by the module's error window, before it in a
 * message box.
 *
 *   if (DBSync(0, &handle, 0) != 0) {
 *       fprintf(stderr, "module refused the session: %s\n", mp_last_error());
 *       ...
 *   }
 *
 * Session rows. The module reads its connection parameters from rows that
 * the host writes into the session table just before DBSync(); DBSync() reads
 * them (name beginning with "*BDE*", in the order of n_value) and deletes
 * them, whether it succeeds or fails. The table must show the connection
 * only its own session's rows:
 *   - on the ERP's Oracle database it is orvex.orvex_session, private to the
 *     session on the server;
 *   - on SQLite the host creates it as a temporary table of the connection it
 *     hands over (private to that connection, never stored in the database
 *     file), before writing the rows:
 *         CREATE TEMP TABLE IF NOT EXISTS orvex_session
 *             (name TEXT, c_value TEXT, n_value REAL);
 *     The module's statements name it orvex.orvex_session; the schema
 *     qualifier is read away on SQLite.
 * The rows, name = "*BDE*" + parameter, c_value = value:
 *   SERVER NAME      the database the ERP works on: on Oracle the service's
 *                    TNS alias, on SQLite the database file. The module never
 *                    opens it itself: it works on the handed-over connection
 *                    only. Kept as information.
 *   USER NAME        the ERP account of the session; the module reports it as
 *                    the user of the database session (printed on reports).
 *   PASSWORD         that account's password. The module keeps it in memory
 *                    only, never writes, logs or shows it; SQLite does not
 *                    use it. May be empty.
 *   LANGUAGE         1 Portuguese, 2 Spanish, 3 English; 1 when missing or
 *                    not a whole number.
 *   DEFAULT COMPANY  the company code of the session.
 */
#ifndef MATERIAPRIMA_H
#define MATERIAPRIMA_H

#include <stdint.h>

#include "mp_db_handle.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MP_EXPORT __attribute__((visibility("default")))

/* Result of every export other than mp_last_error() and mp_strerror(). A
 * host that only tests for non-zero needs to know no more; new kinds may be
 * added, so treat an unknown non-zero value as MP_FAILED. */
#define MP_OK 0
/* Any failure not named below. */
#define MP_FAILED 1
/* Called out of order: before a DBSync() that succeeded, after LibExit(), or
 * from another thread than DBSync()'s. */
#define MP_ERROR_CALL_ORDER 2
/* The request was refused: a bad size, style, code or date, no request, or a
 * run the screen would refuse ("Data Inicial ..."). */
#define MP_ERROR_REQUEST 3
/* The database refused the handle or a statement failed. */
#define MP_ERROR_DATABASE 4
/* An output file was refused or could not be written. */
#define MP_ERROR_OUTPUT 5
/* The report was written but its e-mail did not go out: the mail server refused the login or a
 * recipient, the connection failed or the time limit passed. */
#define MP_ERROR_MAIL 6

/*
 * A short English description of a status ("request refused"); "unknown
 * status" for a value this build does not know. Never NULL; static text.
 * May be called from any thread at any time.
 */
MP_EXPORT const char* mp_strerror(int status);

/*
 * The UTF-8 message of the calling thread's last failed call into the
 * library, or "" when that call succeeded. The text stays valid until the
 * thread's next call of an export other than mp_last_error(). Never NULL;
 * the library owns it.
 */
MP_EXPORT const char* mp_last_error(void);

/*
 * Hands the host's database session over to the module.
 *   ignored1, ignored3: any value; kept for the host's calling convention.
 *   handle: pointer to the host's mp_db_handle (see mp_db_handle.h).
 * Installs the error window as the handler of failures in the module's
 * windows, adopts the connection, reads and deletes the session rows, takes
 * them as the connection's parameters and switches to the language given by
 * LANGUAGE. May be called again with freshly written rows; without rows the
 * parameter list becomes empty and the language Portuguese.
 * Fails when the handle is refused ("Database handle owned by a different
 * session", or a message naming a wrong size or an unsupported engine): the
 * connection adopted before, if any, then stays in use. Fails when the
 * session rows cannot be read; they are deleted all the same.
 */
MP_EXPORT int DBSync(intptr_t ignored1, const void* handle, intptr_t ignored3);

/*
 * Creates and shows the report screen.
 *   ignored: any value.
 *   modal: 0 shows the screen modelessly and returns at once; any other value
 *     shows it modally and returns when the user closes it. A modal screen is
 *     refused with a warning when the server's clock and the workstation's
 *     differ by more than three hours (the call still succeeds).
 */
MP_EXPORT int Ex_F_RReportingMateriaPrima(intptr_t ignored, unsigned char modal);

/* Style of a report run, in the order of the screen's choice. */
enum mp_report_style
{
    MP_REPORT_ANALITICO = 0, /* "Analítico": every line, with totals by sex */
    MP_REPORT_SINTETICO = 1 /* "Sintético": slaughter, purchases and the summary by payment term */
};

/* What a report run wrote, filled on success when the request asks for it. */
typedef struct mp_report_result
{
    uint64_t rows;      /* detail rows of the report: analytic lines, or slaughter and
                           purchase lines of the synthetic report */
    uint32_t pdf_pages; /* pages written to pdf_path; 0 when none */
    uint32_t reserved;  /* 0 */
} mp_report_result;

/* A report run without the screen. Every pointer may be NULL where noted; the
 * module copies what it needs before returning. */
typedef struct mp_report_request
{
    uint32_t size;         /* must be sizeof(mp_report_request) */
    uint32_t style;        /* one of mp_report_style */
    double company;        /* company code, a whole number >= 0; 0 = all companies */
    const char* date_from; /* "DD/MM/YYYY"; NULL or empty = left empty */
    const char* date_to;   /* "DD/MM/YYYY"; NULL or empty = left empty */
    double supplier;       /* analytic filters, whole numbers >= 0; 0 = all */
    double species;
    double city;
    double product;
    const char* uf;           /* state, e.g. "MS"; NULL or empty = all states */
    const char* json_path;    /* file for the report's datasets as JSON; NULL = none */
    const char* pdf_path;     /* file for the report as PDF; NULL = none */
    mp_report_result* result; /* filled on success; NULL = not wanted */
} mp_report_request;

/*
 * Runs the report as "Visualiza" would, without a screen, and writes what the
 * request asks for. Call it after DBSync(). The payment-term ranges are those
 * stored in the database (the five default ranges are stored first when there
 * are none).
 *
 * JSON: one object whose keys are the datasets of the style (Q_Relatorio,
 * Q_Abate, Q_Compras, Q_ValorPorPrazo, Q_ResumoPorPrazoPagamento for the
 * synthetic style; Q_Analitico for the analytic one), each an array of rows in
 * dataset order; a row maps column names to values: numbers at full
 * precision, texts, dates "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS", null.
 *
 * A refused run fails with the text the screen would show: "Data Inicial ou
 * Data Final Inválida!", "Data Inicial não pode ser maior que a Data Final!"
 * or (synthetic style) "Não Existem Dados para o Período Informado!".
 *
 * Output files: the outputs of one request are all written or none is. Each
 * is written beside its name and moved there only when every output is
 * complete and every target still writable; a failure leaves the previous
 * files as they were. An output is refused when it names the database file
 * itself or a file its engine keeps beside it (the journal, the write-ahead
 * log "-wal" or its shared-memory index "-shm"), however spelled; when both
 * outputs name the same file; or when an existing file there is not a regular
 * file or is read-only. json_path and pdf_path are taken byte for byte as the
 * system's file names (they need not be UTF-8).
 */
MP_EXPORT int Ex_RReportingMateriaPrimaArquivo(const mp_report_request* request);

/* Flags of mp_mail_request. */
#define MP_MAIL_ATTACH_WORKBOOK 1u /* the report's data as an xlsx workbook as well */

/* Where a report run goes by e-mail, beside mp_report_request. Every pointer may be NULL where
 * noted; texts are UTF-8; the module copies what it needs before returning. */
typedef struct mp_mail_request
{
    uint32_t size;       /* must be sizeof(mp_mail_request) */
    uint32_t flags;      /* MP_MAIL_... or 0 */
    const char* to;      /* addresses separated by commas or semicolons; at least one */
    const char* cc;      /* the same; NULL or empty = none */
    const char* subject; /* NULL or empty = "Reporting Matéria-Prima – <style> – <period> –
                            <company>" in the session's language */
    const char* body;    /* the message's text; NULL or empty = a line naming the report */
} mp_mail_request;

/*
 * Runs the report as Ex_RReportingMateriaPrimaArquivo() does, writes the files the request asks
 * for, and sends what it wrote by e-mail: the PDF always (into a temporary file, removed
 * afterwards, when pdf_path is NULL), the JSON when json_path is given, and the workbook when
 * the flags ask for it. Call it after DBSync().
 *
 * The mail server is a deployment setting read from the environment at every call:
 * MP_SMTP_URL (smtp://HOST:PORT, which must switch to TLS with STARTTLS, or smtps://HOST:PORT),
 * MP_SMTP_USER, MP_SMTP_PASSWORD (or the user's file "materiaprima/smtp-password", mode 0600),
 * MP_SMTP_FROM, MP_SMTP_CA_FILE, MP_SMTP_TLS, MP_SMTP_TIMEOUT, MP_SMTP_MAX_ATTACHMENT_MB; the
 * README describes them. The server's certificate is always verified.
 *
 * Refused with MP_ERROR_REQUEST before the report runs: a request of the wrong size, no
 * recipient, an address that is not one, a line break or control character in an address or
 * the subject, settings that cannot be used (no server, a login without TLS). Refused with
 * MP_ERROR_REQUEST after the files are written, before any connection: attachments larger than
 * MP_SMTP_MAX_ATTACHMENT_MB together. MP_ERROR_MAIL when the sending fails; the files then
 * stay written. The message of a failure never holds the password.
 *
 * Blocks the calling thread until the server has taken the message or the time limit passed.
 */
MP_EXPORT int Ex_RReportingMateriaPrimaEnvia(const mp_report_request* request,
                                             const mp_mail_request* mail);

/*
 * Frees the module's shared objects. A second call frees nothing and does
 * not fail. After it only dlclose() is allowed, or a DBSync() of a host that
 * has loaded the library again (see above).
 */
MP_EXPORT int LibExit(void);

#ifdef __cplusplus
}
#endif

#endif /* MATERIAPRIMA_H */
