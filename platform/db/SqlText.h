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

} // namespace SqlText
} // namespace db
