#pragma once

#include "platform/db/Connection.h"
#include "platform/db/PostgresDialect.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTimeZone>
#include <memory>
#include <vector>

struct pg_conn;   // libpq's PGconn
struct pg_result; // libpq's PGresult

namespace db {

class PostgresCursor;

// A PostgreSQL server through libpq. Statements keep their ":NAME" parameters, which travel as
// bound values ($1..$n, typed as the parameter is), never as text of the statement; each text
// is prepared once per connection (as "mp_1", "mp_2", ...). Results come in the binary format
// and are typed from the column's type: numbers (numeric read exactly from its decimal value)
// and flags as floats, texts as strings, dates and timestamps as their canonical text typed
// DateTime (DateText), bytea as bytes.
class PostgresConnection : public Connection
{
public:
    // Adopts a connection the caller keeps owning and closes itself. A connection that is not
    // usable (closed or broken, in a failed transaction, busy) is refused with a DatabaseError
    // and nothing of it is kept.
    static std::unique_ptr<PostgresConnection> adopt(pg_conn* native);
    // The checks adopt() makes first, the connection's status before anything else; throws
    // DatabaseError. Besides one empty statement to find a server that went away, nothing is
    // sent.
    static void checkUsable(pg_conn* native);
    // Opens a connection of its own from a libpq connection string or URI
    // ("postgresql://USER@HOST:PORT/DB"). `user` and `password`, when given, are used where the
    // connection string names none.
    static std::unique_ptr<PostgresConnection>
    open(const QString& connectionString, const QString& user = {}, const QString& password = {});
    // Whether the text names a PostgreSQL server (a URI or a libpq key=value string) rather
    // than a database file.
    static bool isConnectionString(const QString& text);

    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    const Dialect& dialect() const override { return m_dialect; }
    ResultSet select(const QString& sql, const std::vector<Param>& params) override;
    // A cursor of the server, read a thousand rows at a time: the connection stays free for
    // other statements between batches, and a result of any length holds one batch here. Each
    // batch runs under the server's limits (statement_timeout). Outside the host's transaction
    // the cursor opens a transaction of the connection's own, committed when its last cursor
    // closes; statements run meanwhile are part of it, each under a savepoint.
    std::unique_ptr<Cursor> openCursor(const QString& sql,
                                       const std::vector<Param>& params) override;
    std::vector<ColumnInfo> declaredColumns(const QString& sql,
                                            const std::vector<Param>& params) override;
    // A script runs in a transaction of its own, or in a savepoint when the connection is
    // already in a transaction, and leaves nothing behind when one of its statements fails.
    qint64 execute(const QString& sql, const std::vector<Param>& params, bool script) override;
    // The server knows its login; nothing to tell it.
    void setUserName(const QString&) override {}
    // A connection of its own to the same database with the same login, its schema search
    // path, time zone and role as this one has them now, that only reads.
    std::unique_ptr<Connection> openSibling() override;
    // The ERP's schemas are the server's own.
    void setSchemaQualifiers(const QStringList&) override {}

    pg_conn* native() const { return m_conn; }
    bool ownsNative() const { return m_owned; }

private:
    friend class PostgresCursor;
    struct Bound;
    struct ResultDeleter
    {
        void operator()(pg_result* r) const;
    };
    using Result = std::unique_ptr<pg_result, ResultDeleter>;

    PostgresConnection(pg_conn* conn, bool owned);
    // Binds `params` to the text's parameters; prepares the text unless `prepared` is false.
    Bound bind(const QString& sql, const std::vector<Param>& params, bool prepared);
    QByteArray prepare(const QByteArray& text, const std::vector<unsigned>& types);
    // Runs one statement, its rows in the binary format, and returns its result, or throws.
    Result run(const QString& sql, const std::vector<Param>& params, bool prepared = true);
    void runSimple(const char* sql);
    // Drops a prepared statement, on the server too.
    void forget(const QByteArray& name);
    // In the host's open transaction a failed statement would abort the whole transaction;
    // there each statement of the module runs under a savepoint of its own, so that a failure
    // undoes the statement and nothing of the host's, as the ERP's server does. Opens it and
    // says whether it did (not outside a transaction, nor inside a script's own unit).
    bool guardStatement();
    // Ends the savepoint: kept after a success, rolled back after a failure. Never throws; a
    // connection that cannot end it is broken, and its next statement says so.
    void endGuard(bool succeeded) noexcept;
    const QTimeZone& sessionZone();
    // Commits the transaction opened for cursors once none of them is open any more (rolls it
    // back when it failed); throws when the commit fails.
    void endCursorTransaction();

    pg_conn* m_conn;
    bool m_owned;
    PostgresDialect m_dialect;
    QHash<QByteArray, QByteArray> m_prepared; // text and parameter types -> statement name
    std::vector<PostgresCursor*> m_cursors;   // open ones, closed when the connection goes
    bool m_inUnit = false;                    // a script's own transaction or savepoint is open
    bool m_cursorTransaction = false;         // a transaction begun for the open cursors
    QByteArray m_zoneName;
    QTimeZone m_zone;
};

} // namespace db
