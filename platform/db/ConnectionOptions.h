#pragma once

#include <QString>
#include <QStringList>

namespace db {

// What a program tells the database layer about the database it works with, so that the layer
// itself knows nothing of any particular database.
struct ConnectionOptions
{
    // Schema names that qualify table names in the program's statements but name no schema of
    // their own on an engine that keeps every table in one database (the embedded one):
    // "SCHEMA.TABLE" is read there as "TABLE". Matched without regard to case.
    QStringList schemaQualifiers;
    // The account name the database reports while the parameter list names none.
    QString fallbackUserName;
};

} // namespace db
