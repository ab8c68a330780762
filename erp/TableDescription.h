#pragma once

#include <vector>

namespace erp {

/// What a column holds, whatever engine stores it; TableDdl spells it for each engine.
enum class ColumnType
{
    Number,         ///< codes and ids too, as the ERP's driver delivers them
    Text,           ///< text
    Date,           ///< a day, or a moment to the second
    Flag,           ///< 0 or 1; 0 when a row leaves it out
    Image,          ///< raw bytes of a picture
    RowId,          ///< a key the database numbers itself
    InsertionOrder, ///< numbers rows in the order they were stored (SQLite's rowid, no column)
};

struct Column
{
    const char* name;
    ColumnType type;
    bool notNull = false;
};

/// One table of the ERP: its schema, its columns in order, its primary key (one column is
/// declared with the column, more as a table constraint) and the views over it.
struct Table
{
    const char* schema;
    const char* name;
    std::vector<Column> columns;
    std::vector<const char*> key = {};
    /// Rows kept in key order where the engine can (SQLite's WITHOUT ROWID): the lookups by key
    /// then read one tree instead of two.
    bool storedByKey = false;
    /// Views showing every column of the table but its row id, made right after it.
    std::vector<const char*> views = {};
};

/// A secondary index, made in the schema of its table.
struct Index
{
    const char* name;
    const char* table;
    std::vector<const char*> columns;
};

} // namespace erp
