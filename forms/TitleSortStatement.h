#pragma once

#include <QStringList>

// Rewrites a consultation's statement so that it is ordered by one field.
// The statement marks with the comment lines "/* Clausula WHERE */" and
// "/* Clausula ORDER BY */" where a filter and an ordering go; everything
// from the last ordering marker on is replaced. Ordering by the field it is
// already ordered by ascending turns the order round.
class TitleSortStatement
{
public:
    static const QString whereMarker;
    static const QString orderByMarker;

    struct Result
    {
        QStringList sql;
        bool descending = false;
    };

    static Result orderedBy(const QStringList& sql, const QString& fieldName);
    // The field as a quoted identifier: "Nome ""curto""".
    static QString quoted(const QString& fieldName);
};
