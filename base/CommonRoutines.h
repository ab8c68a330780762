#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

// Small lookups the screens share. Each runs one short statement on the alias
// "Data_Base" and keeps nothing between calls.

// Display name of a company, upper-cased (letters a to z only); "<Todas>" (in
// the session's language) for a code of 0 or less, without asking the
// database; empty when unknown.
QString NomeEmpresa(double codigoEmpresa);

// Logo of the session's company, or nothing: every failure (no row, no logo,
// no bitmap, a database error) gives nothing. The caller owns the image.
std::optional<QImage> LogotipoEmpresa();

// Value of `column` in `table` for the row whose `key` equals `value` (bound
// as text), or Null. Table, column and key are names the program supplies and
// must be plain (optionally schema-qualified) identifiers; `condition`, also
// program text, is added as "AND (condition)" when not empty.
QVariant BuscaDescricao(const QString& table, const QString& column, const QString& key,
                        const QString& condition, const QVariant& value);

// The session's current company as an integer (0 when the database has none).
QVariant EmpresaAtual();

// The database server's current date and time.
QDateTime DataServidor();
