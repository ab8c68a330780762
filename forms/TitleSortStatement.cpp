/*
 * Rewrites the ordering at the end of a statement held as a list of lines. No sort state is kept
 * elsewhere: the line after the last ordering marker tells the next call which way to sort.
 */
#include "forms/TitleSortStatement.h"

const QString TitleSortStatement::whereMarker = QStringLiteral("/* Clausula WHERE */");
const QString TitleSortStatement::orderByMarker = QStringLiteral("/* Clausula ORDER BY */");

QString TitleSortStatement::quoted(const QString& fieldName)
{
    QString inner = fieldName;
    inner.replace(u'"', QLatin1String("\"\""));
    return u'"' + inner + u'"';
}

TitleSortStatement::Result TitleSortStatement::orderedBy(const QStringList& sql,
                                                         const QString& fieldName)
{
    Result result;
    result.sql = sql;
    const QString ascending = QStringLiteral("ORDER BY ") + quoted(fieldName);

    // The marker on the first line would be the statement's own text, not a
    // place for the ordering.
    qsizetype marker = -1;
    for (qsizetype i = result.sql.size() - 1; i >= 1; --i) {
        if (result.sql[i].contains(orderByMarker)) {
            marker = i;
            break;
        }
    }
    if (marker >= 0) {
        // Only an exact ascending match turns the order round. Sorting by Nome three times gives
        // ORDER BY "Nome", then ORDER BY "Nome" DESC, then ascending again, since the DESC line
        // differs from the plain one.
        const bool wasAscending =
            marker + 1 < result.sql.size() && result.sql[marker + 1].trimmed() == ascending;
        result.descending = wasAscending;
        result.sql.erase(result.sql.begin() + marker, result.sql.end());
    } else {
        result.sql.append(whereMarker);
    }
    result.sql.append(orderByMarker);
    result.sql.append(result.descending ? ascending + QStringLiteral(" DESC") : ascending);
    return result;
}
