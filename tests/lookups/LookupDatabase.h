#pragma once

#include "../erp/StandInDatabase.h"
#include "platform/db/Database.h"

#include <QTest>

// The stand-in ERP database with seven cities, opened under the module's
// alias "Data_Base" as the search dialogs expect it.
struct LookupDatabase
{
    // Declared first, so it is destroyed last: the connection below goes before the database it
    // reads.
    StandInDatabase erp;
    db::Database database;

    LookupDatabase()
    {
        // Tests count on these exact rows; "amp", for instance, must match codes 1 and 6 and no
        // other.
        const char* rows[][3] = {{"1", "Campo Grande", "MS"}, {"2", "Araçatuba", "SP"},
                                 {"3", "Barretos", "SP"},     {"4", "Dourados", "MS"},
                                 {"5", "Pau d'Alho", "PE"},   {"6", "Campinas", "SP"},
                                 {"7", "São Paulo", "SP"}};
        for (const auto& r : rows)
            exec(QStringLiteral("INSERT INTO CIDADE (CODIGO, DESCRICAO, UF) VALUES (?, ?, ?)"),
                 {QString::fromUtf8(r[0]).toDouble(), QString::fromUtf8(r[1]),
                  QString::fromUtf8(r[2])});
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.setParams({QStringLiteral("SERVER NAME=") + erp.path()});
        database.open();
    }

    void exec(const QString& sql, const QVariantList& parameters = {})
    {
        // A failed statement ends the program, since later results would mean nothing.
        const QString failure = StandInDatabase::failureOf(erp.handle(), sql, parameters);
        if (!failure.isEmpty())
            qFatal("%s", qPrintable(failure));
    }
};
