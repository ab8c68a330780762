#pragma once

#include "../../erp/StandInDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

#include <QTest>
#include <memory>

// The stand-in ERP database with four cities, opened under the alias
// "Grid_Base", and queries over it.
struct CityDatabase
{
    StandInDatabase erp;
    db::Database database;
    db::UpdateSql noStatements; // turns a query into an in-memory table

    CityDatabase()
    {
        const char* rows[][3] = {{"1", "Campo Grande", "MS"},
                                 {"2", "Araçatuba", "SP"},
                                 {"3", "Barretos", "SP"},
                                 {"4", "Dourados", "MS"}};
        for (const auto& r : rows) {
            const QString failure = StandInDatabase::failureOf(
                erp.handle(),
                QStringLiteral("INSERT INTO CIDADE (CODIGO, DESCRICAO, UF) VALUES (?, ?, ?)"),
                {QString::fromUtf8(r[0]).toDouble(), QString::fromUtf8(r[1]),
                 QString::fromUtf8(r[2])});
            if (!failure.isEmpty())
                qFatal("%s", qPrintable(failure));
        }
        database.setDatabaseName(QStringLiteral("Grid_Base"));
        database.setParams({QStringLiteral("SERVER NAME=") + erp.path()});
        database.open();
    }

    // Opened on the cities in code order; in memory when `editable`.
    std::unique_ptr<db::Query> cities(bool editable = false)
    {
        auto q = std::make_unique<db::Query>();
        q->setDatabaseName(QStringLiteral("Grid_Base"));
        q->setSql(QStringList{QStringLiteral("SELECT CODIGO, DESCRICAO, UF FROM CIDADE"),
                              QStringLiteral("ORDER BY CODIGO")});
        if (editable) {
            q->setCachedUpdates(true);
            q->setUpdateObject(&noStatements);
        }
        q->open();
        return q;
    }
};
