#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>

struct pg_conn;

namespace erp {

/// Thrown by createPostgresSchema when the database already holds the ERP's schema ORVEX and
/// replacing it was not asked for.
class SchemaExists : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Connects to the PostgreSQL database `uri` (a libpq connection string or URI) asking for the
/// client encoding UTF8 whatever the database's own encoding is: the server converts texts
/// both ways, and refuses a text its encoding cannot hold. The caller owns the connection
/// (PQfinish). Throws std::runtime_error with libpq's message, any password masked.
pg_conn* connectPostgres(const QString& uri);

/// Creates, on the PostgreSQL database `uri` (a libpq connection string or URI), the ERP's
/// schemas ORVEX, ORVEX_FIS, ORVEX_PEC, ORVEX_MAT, ORVEX_FIN and ORVEX_VEN with the same tables,
/// views and indexes as createSchema gives a SQLite database, each in its own schema; the
/// reference rows of ERRO_MENSAGEM (with PostgreSQL's failure texts beside SQLite's and
/// Oracle's); the packaged routines as PL/pgSQL functions, named as PostgresDialect calls them
/// (orvex.pkg_orvex_set_empresa, orvex_fis.pkg_ctb_online_contabiliza, set_role in the schema
/// public...); and the view orvex.orvex_session over each connection's own session rows.
///
/// Types are PostgreSQL's own: numbers double precision, dates timestamp(0), flags integer
/// 0/1, images bytea. The package state (company, NLS and role flags, pending inconsistencies)
/// lives in the connection's settings and temporary tables, so it is private to it.
///
/// When the schema ORVEX is already there: with `replace` the six schemas are dropped first,
/// otherwise SchemaExists is thrown and nothing changes. `fill`, when given, runs on the
/// connection at the end of the work, which is one transaction; on failure it throws
/// std::runtime_error with the server's message and the database stays as it was.
void createPostgresSchema(const QString& uri, bool replace = false,
                          const std::function<void(pg_conn*)>& fill = {});

/// Makes ready, on the connection `connection`, the temporary table behind orvex.orvex_session
/// (a host inserts its session rows through the view). Throws std::runtime_error.
void createPostgresSessionTable(pg_conn* connection);

/// Sets the password of the role ORVEX_USER that set_role() accepts on the database of
/// `connection`: a random salt and the SHA-256 of salt and password. Throws
/// std::invalid_argument for an empty password, std::runtime_error when the write fails.
void setPostgresRolePassword(pg_conn* connection, const QString& password);

/// Runs a script of one or more statements on `connection`; throws std::runtime_error with the
/// server's message when one fails.
void executePostgres(pg_conn* connection, const QByteArray& script);

} // namespace erp
