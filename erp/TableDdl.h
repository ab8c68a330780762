#pragma once

#include "erp/TableDescription.h"

#include <QByteArray>
#include <QString>

namespace erp {

/// Spells a description of tables as one engine's CREATE statements.
///
/// SQLite: every table in one file under its own name, dates ISO-8601 text kept to one form by a
/// check, numbers REAL, row ids INTEGER PRIMARY KEY. PostgreSQL: the schemas themselves, names
/// qualified by them, numbers double precision (ids too, as the ERP's driver delivers them),
/// dates timestamp(0), row ids identity columns.
class TableDdl
{
public:
    enum class Engine
    {
        Sqlite,
        Postgres
    };

    explicit TableDdl(Engine engine);

    /// The schemas (PostgreSQL only), then each table followed by its views.
    QByteArray tables(const std::vector<Table>& tables) const;

    /// Each index in the schema of its table, which `tables` must hold.
    QByteArray indexes(const std::vector<Index>& indexes, const std::vector<Table>& tables) const;

private:
    QString qualified(const char* schema, const char* name) const;
    QString table(const Table& table) const;
    QString column(const Column& column, const Table& table) const;
    QString type(const Column& column) const;
    QString view(const char* name, const Table& table) const;
    QString index(const Index& index, const std::vector<Table>& tables) const;

    Engine engine_;
};

} // namespace erp
