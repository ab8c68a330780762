#pragma once

#include "platform/db/Dialect.h"
#include "platform/db/FieldType.h"
#include "platform/db/Param.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

struct ColumnInfo
{
    QString name;
    FieldType type = FieldType::Unknown;
};

// A whole result, read at once: the cursor of a query moves back and forth
// and counts its rows, as the ERP's datasets do.
struct ResultSet
{
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<QVariant>> rows;
};

// A result read row by row, forward only, for results too large to hold: only the current row
// lives in memory. The statement stays open on the connection until the cursor is destroyed.
class Cursor
{
public:
    virtual ~Cursor() = default;
    // Known when the cursor opens. A column without a declared type (an expression) is typed
    // by the first value that is not null, as fetch() meets it.
    virtual const std::vector<ColumnInfo>& columns() const = 0;
    // Reads the next row into `row` (resized to the column count); false past the last one.
    virtual bool fetch(std::vector<QVariant>& row) = 0;
};

// One live connection to an engine. Implementations own their native
// statements; an adopted native connection is never closed by them.
class Connection
{
public:
    virtual ~Connection() = default;

    virtual const Dialect& dialect() const = 0;
    // Runs a statement that returns rows. Date cells arrive as their text and
    // are typed DateTime; the query converts them when they are read.
    virtual ResultSet select(const QString& sql, const std::vector<Param>& params) = 0;
    // Runs a statement that returns rows and reads them one at a time.
    virtual std::unique_ptr<Cursor> openCursor(const QString& sql,
                                               const std::vector<Param>& params) = 0;
    // The columns a statement returns, named and typed as the engine declares them, without
    // running it. A column the engine types only by its values (an expression, on SQLite also
    // a column of a sub-select that is a UNION) is Unknown here.
    virtual std::vector<ColumnInfo> declaredColumns(const QString& sql,
                                                    const std::vector<Param>& params) = 0;
    // Runs a statement, or with `script` every statement of the text in turn
    // as one unit (all or nothing). Returns the rows changed.
    virtual qint64 execute(const QString& sql, const std::vector<Param>& params, bool script) = 0;
    // The account name the database reports for the connection.
    virtual void setUserName(const QString& name) = 0;
    // Schema qualifiers to read away on an engine that has no schemas of its own.
    virtual void setSchemaQualifiers(const QStringList& schemas) = 0;
    // The file that holds the database, for an engine that keeps it in one; else empty.
    virtual QString fileName() const { return {}; }
    // A second connection of its own that reads the same data as this one sees it now, set up
    // alike (helpers, schema qualifiers, account name), for statements to run beside this
    // connection's on another thread; null when no such connection can be had (a database in
    // memory, a transaction open on this one, databases attached to it, an engine without it).
    virtual std::unique_ptr<Connection> openSibling() { return nullptr; }
};

} // namespace db
