/*
 * materiaprima.h - the raw-material purchase report module ("Reporting
 * Matéria-Prima") of the ERP, as a shared library (libmateriaprima.so).
 *
 * Calling order. The host drives the module in a fixed order, on its
 * user-interface thread only:
 *
 *   1. dlopen() the library. Loading creates the module's shared objects (the
 *      error window and the data module); it does not touch the database. If
 *      the process has no QApplication yet, the module creates one; a host
 *      that is itself a Qt program creates its QApplication BEFORE loading the
 *      library and keeps it alive until after LibExit().
 *   2. Before every DBSync(): write the session rows into orvex.orvex_session
 *      through the very connection whose handle is passed (name "*BDE*" +
 *      parameter name, c_value, n_value for the order): SERVER NAME,
 *      USER NAME, PASSWORD, LANGUAGE (1 Portuguese, 2 Spanish, 3 English) and
 *      DEFAULT COMPANY. DBSync() reads and deletes them.
 *   3. DBSync() with the handle.
 *   4. Ex_F_RReportingMateriaPrima() as often as wanted, only after DBSync().
 *   5. LibExit() once, after every modeless report screen has been closed,
 *      then dlclose().
 *
 * Ownership. The handle and the connection it names stay the host's: the
 * module adopts the connection and releases it, it never closes it. Keep both
 * alive until LibExit() has returned.
 *
 * Failures. The exports catch nothing: a failure inside them leaves the call
 * as a C++ exception derived from std::exception whose what() is the message
 * (for database failures, the engine's own text). A host written in C++ wraps
 * the calls in try/catch; in a C host such a failure ends the process.
 * Failures inside the module's windows never reach the host: after DBSync()
 * they are shown by the module's error window, before it in a message box.
 */
#ifndef MATERIAPRIMA_H
#define MATERIAPRIMA_H

#include <stdint.h>

#include "mp_db_handle.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MP_EXPORT __attribute__((visibility("default")))

/*
 * Hands the host's database session over to the module.
 *   ignored1, ignored3: any value; kept for the host's calling convention.
 *   handle: pointer to the host's mp_db_handle (see mp_db_handle.h). A
 *     pointer to anything else is refused with "Database handle owned by a
 *     different session".
 * Installs the error window as the handler of failures in the module's
 * windows, adopts the connection, reads and deletes the session rows, takes
 * them as the connection's parameters and switches to the language given by
 * LANGUAGE (1 when missing or not a whole number). May be called again with
 * freshly written rows; without rows the parameter list becomes empty and the
 * language Portuguese.
 */
MP_EXPORT void DBSync(intptr_t ignored1, const void *handle, intptr_t ignored3);

/*
 * Creates and shows the report screen.
 *   ignored: any value.
 *   modal: 0 shows the screen modelessly and returns at once; any other value
 *     shows it modally and returns when the user closes it. A modal screen is
 *     refused with a warning when the server's clock and the workstation's
 *     differ by more than three hours.
 */
MP_EXPORT void Ex_F_RReportingMateriaPrima(intptr_t ignored, unsigned char modal);

/* Style of a report run, in the order of the screen's choice. */
enum mp_report_style {
    MP_REPORT_ANALITICO = 0, /* "Analítico": every line, with totals by sex */
    MP_REPORT_SINTETICO = 1  /* "Sintético": slaughter, purchases and the summary by payment term */
};

/* A report run without the screen. Every pointer may be NULL where noted; the
 * module copies what it needs before returning. */
typedef struct mp_report_request {
    uint32_t size;          /* must be sizeof(mp_report_request) */
    uint32_t style;         /* one of mp_report_style */
    double company;         /* company code; 0 = all companies */
    const char *date_from;  /* "DD/MM/YYYY"; NULL or empty = left empty */
    const char *date_to;    /* "DD/MM/YYYY"; NULL or empty = left empty */
    double supplier;        /* analytic filters; 0 = all */
    double species;
    double city;
    double product;
    const char *uf;         /* state, e.g. "MS"; NULL or empty = all states */
    const char *json_path;  /* file for the report's datasets as JSON; NULL = none */
    const char *pdf_path;   /* file for the report as PDF; NULL = none */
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
 * or (synthetic style) "Não Existem Dados para o Período Informado!". Output
 * files are written whole or not at all.
 */
MP_EXPORT void Ex_RReportingMateriaPrimaArquivo(const mp_report_request *request);

/*
 * Frees the module's shared objects. A second call frees nothing and does
 * not fail. After it only dlclose() is allowed.
 */
MP_EXPORT void LibExit(void);

#ifdef __cplusplus
}
#endif

#endif /* MATERIAPRIMA_H */
