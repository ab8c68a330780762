#pragma once

#include <QString>
#include <QStringList>

namespace db {

// Small scanner over statement text that knows string literals, quoted
// identifiers and comments, so that rewriting never touches what they hold.
namespace SqlText {

// The names of the ":NAME" parameters, in order of appearance (repeats kept).
// ":=" (assignment in procedural blocks) is not a parameter.
QStringList parameterNames(const QString& sql);

// Removes the qualifiers "SCHEMA." of the given schemas (matched without regard
// to case) in front of identifiers.
QString stripSchemas(const QString& sql, const QStringList& schemas);

// A statement whose ":NAME" parameters are numbered for an engine that takes positional ones
// ("$1", "$2", ...; PostgreSQL): a name used again (without regard to case) keeps its number,
// and names[k] is the name of "$k+1". Dollar-quoted bodies count as literals.
struct Numbered
{
    QString text;
    QStringList names;
};
Numbered numberParameters(const QString& sql);

// The statements of a script, split at the ";" outside literals, quoted identifiers, comments
// and dollar-quoted bodies, each trimmed; pieces holding only blanks and comments are left out.
QStringList splitStatements(const QString& sql);

} // namespace SqlText
} // namespace db
