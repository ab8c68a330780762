#pragma once

#include <QObject>
#include <QStringList>

namespace db {

// The statements that would apply a query's cached edits to the database.
// An update object without statements turns its query into an in-memory
// table: edits stay in memory and never reach the database.
class UpdateSql : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QStringList modifySql;
    QStringList insertSql;
    QStringList deleteSql;

    bool isEmpty() const
    {
        return modifySql.isEmpty() && insertSql.isEmpty() && deleteSql.isEmpty();
    }
};

} // namespace db
