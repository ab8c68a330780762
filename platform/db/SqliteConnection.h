#pragma once

#include "platform/db/Connection.h"
#include "platform/db/SqliteDialect.h"

#include <cstdint>

struct sqlite3;

namespace db {

struct SqliteHelperState;

// The embedded engine on the sqlite3 C API. Installs the helper functions
// the SQLite dialect renders ("mp_round", "mp_lpad", "mp_user",
// "mp_number_text") on the connection and removes them again when an adopted
// connection is handed back.
class SqliteConnection : public Connection
{
public:
    // Adopts a connection the caller keeps owning. A pointer that is not an open connection
    // (never opened, or closed) is refused with a DatabaseError and nothing of it is kept.
    static std::unique_ptr<SqliteConnection> adopt(sqlite3* native);
    // The check adopt() makes first: throws DatabaseError unless `native` is an open connection.
    static void checkOpen(sqlite3* native);
    // Opens a connection of its own to an existing database file.
    static std::unique_ptr<SqliteConnection> open(const QString& path, bool readOnly = false);

    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    const Dialect& dialect() const override { return m_dialect; }
    ResultSet select(const QString& sql, const std::vector<Param>& params) override;
    std::unique_ptr<Cursor> openCursor(const QString& sql,
                                       const std::vector<Param>& params) override;
    std::vector<ColumnInfo> declaredColumns(const QString& sql,
                                            const std::vector<Param>& params) override;
    qint64 execute(const QString& sql, const std::vector<Param>& params, bool script) override;
    void setUserName(const QString& name) override;
    void setSchemaQualifiers(const QStringList& schemas) override { m_schemas = schemas; }
    QString fileName() const override;
    std::unique_ptr<Connection> openSibling() override;

    sqlite3* native() const { return m_db; }
    bool ownsNative() const { return m_owned; }

private:
    SqliteConnection(sqlite3* db, bool owned);
    void installHelpers();
    void protectFiles();
    void removeHelpers();
    QByteArray statementText(const QString& sql) const;

    sqlite3* m_db;
    bool m_owned;
    SqliteHelperState* m_state = nullptr; // owned by the connection's function table
    SqliteDialect m_dialect;
    QStringList m_schemas;
    std::uint64_t m_protectedFiles = 0; // registration with core::ProtectedFiles
};

} // namespace db
