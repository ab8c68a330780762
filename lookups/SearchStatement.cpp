/*
 * Composes the search statement as a list of lines and replaces its filter, using the marker lines
 * to find the place.
 */
#include "lookups/SearchStatement.h"

#include "forms/TitleSortStatement.h"

namespace {

qsizetype lastLineWith(const QStringList& lines, const QString& marker)
{
    // Searches from the end because the caller's own SQL comes earlier and might contain the same
    // marker text.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker))
            return i;
    return -1;
}

} // namespace

// The caller's SQL is a single entry however many lines it has, so the list has five entries, or
// six with an ordering.
QStringList SearchStatement::frame(const QString& callerSql, const QString& orderField)
{
    // The subquery is named: PostgreSQL (before 16) refuses one without a name.
    QStringList lines{QStringLiteral("SELECT * FROM ("), callerSql, QStringLiteral(") LOOKUP"),
                      TitleSortStatement::whereMarker, TitleSortStatement::orderByMarker};
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + TitleSortStatement::quoted(orderField.trimmed());
    return lines;
}

QStringList SearchStatement::withFilter(const QStringList& lines, const QString& filterLine)
{
    QStringList out = lines;
    qsizetype wi = lastLineWith(out, TitleSortStatement::whereMarker);
    const qsizetype oi = lastLineWith(out, TitleSortStatement::orderByMarker);
    if (wi < 0 || oi <= wi) {
        // Not a statement of ours: the filter goes in front of any ordering.
        wi = oi >= 0 ? oi : out.size();
    } else {
        // Removes the old marker and filter up to the ORDER BY marker, which stays. With markers
        // at 3 and 4, the first filter moves the latter to 5; the next call removes 3 and 4, so
        // filters do not pile up.
        out.erase(out.begin() + wi, out.begin() + oi);
    }
    out.insert(wi, TitleSortStatement::whereMarker);
    out.insert(wi + 1, filterLine);
    return out;
}
