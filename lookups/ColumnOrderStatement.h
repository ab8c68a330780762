#pragma once

#include <QString>

// The global search dialog's title sort. Its callers write whole statements
// without marker lines, so the statement is taken apart as text: everything
// before the first "where" is the head, the text behind it up to the first
// "order by" the filter, the rest the old ordering. The statement is written
// again as head, filter and the clicked column's ordering; clicking the
// column it is already ordered by ascending orders it descending.
//
// The search is for the first occurrence of the words anywhere, as the
// dialog always did: a "where" inside a column name or literal breaks the
// rebuilt statement, and the dialog then goes back to the previous one.
class ColumnOrderStatement
{
public:
    static QString rebuilt(const QString& statement, const QString& fieldName);
};
