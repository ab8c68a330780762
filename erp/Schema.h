#pragma once

struct sqlite3;

namespace erp {

/// Creates, on an empty database, every table and view of the ERP that the module reaches.
///
/// Each object carries the ERP's own name without its schema (ORVEX, ORVEX_FIS, ORVEX_PEC,
/// ORVEX_MAT, ORVEX_FIN, ORVEX_VEN: no name repeats across them), so a statement that names
/// ORVEX_PEC.LOTE_ABATE reaches LOTE_ABATE once the module's database layer has dropped the
/// prefix. Declared types follow what the ERP's driver delivers: numbers (codes and ids too)
/// REAL, texts TEXT, dates DATE (canonical ISO-8601 text, see DateText.h), flags INTEGER 0/1,
/// images BLOB. Columns the module does not read are nullable or have a default.
///
/// Also stores the reference rows of the ERP: the one row of DUAL and the user messages of
/// ERRO_MENSAGEM. The work is one transaction: on failure (for instance a table that already
/// exists) it throws std::runtime_error with sqlite's message and leaves the database as it was.
void createSchema(sqlite3* db);

/// Creates, when missing, the session table through which a host hands its session rows to the
/// module: a temporary table of the connection `db`, so that the rows (the password among them)
/// are private to that connection and never stored in the database file. Throws
/// std::runtime_error with sqlite's message.
void createSessionTable(sqlite3* db);

} // namespace erp
