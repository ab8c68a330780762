#pragma once

struct pg_conn;
struct sqlite3;

namespace erp {

/// Copies the rows of every table of a stand-in SQLite database `from` (made by createSchema)
/// into the same tables of the ERP's schemas on `to` (made by createPostgresSchema), with COPY,
/// in the order of their rows; the reference rows of ERRO_MENSAGEM stay PostgreSQL's own.
/// Numbers keep their exact double value, DATE texts become timestamps, images bytea; the
/// identity columns go on after the highest copied value; each table is analyzed. Runs in the
/// caller's transaction; throws std::runtime_error with the message of the engine that failed.
void copyToPostgres(sqlite3* from, pg_conn* to);

} // namespace erp
