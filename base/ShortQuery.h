#pragma once

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QStringList>

// The alias through which every statement of the module runs.
inline QString dataBaseAlias()
{
    return QStringLiteral("Data_Base");
}

// The dialect of the module's database.
inline const db::Dialect& moduleDialect()
{
    db::Database* d = db::Database::find(dataBaseAlias());
    if (!d)
        throw db::DatabaseError(QStringLiteral("Unknown database: %1").arg(dataBaseAlias()));
    return d->dialect();
}

// A query created for one statement on the module's alias and freed with its
// scope, also when the statement fails.
struct ShortQuery
{
    db::Query q;

    explicit ShortQuery(const QStringList& sql, bool block = false)
    {
        q.setDatabaseName(dataBaseAlias());
        if (block)
            q.setBlockSql(sql);
        else
            q.setSql(sql);
    }
};
