#pragma once

#include <QString>
#include <QStringList>

// The statement of search dialogs 2 and 5: the caller's SELECT as a
// subquery, followed by the marker lines under which the dialog writes its
// filter and its ordering. The markers are comments, so the statement runs
// whether or not a line follows them.
//
//   SELECT * FROM (
//   <the caller's statement>
//   ) LOOKUP
//   /* Clausula WHERE */
//   [filter line]
//   /* Clausula ORDER BY */
//   [ordering line]
class SearchStatement
{
public:
    // `orderField`, when not blank, orders the rows by that column from the
    // start (quoted as an identifier, so any name is safe).
    static QStringList frame(const QString& callerSql, const QString& orderField = {});
    // The statement with `filterLine` in place of any earlier filter; the
    // ordering stays.
    static QStringList withFilter(const QStringList& lines, const QString& filterLine);
};
