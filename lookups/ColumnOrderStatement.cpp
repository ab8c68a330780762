#include "lookups/ColumnOrderStatement.h"

#include "forms/TitleSortStatement.h"

namespace {

const QString whereWord = QStringLiteral("where");
const QString orderByWord = QStringLiteral("order by");

// The statement text once ended with a line break that the parts behind a
// keyword had to leave out; here only a break actually present is dropped.
QString withoutTrailingBreak(const QString& s)
{
    if (s.endsWith(QLatin1String("\r\n")))
        return s.chopped(2);
    if (s.endsWith(u'\n'))
        return s.chopped(1);
    return s;
}

} // namespace

QString ColumnOrderStatement::rebuilt(const QString& statement, const QString& fieldName)
{
    const QString s = withoutTrailingBreak(statement);
    const QString lower = s.toLower();
    const qsizetype w = lower.indexOf(whereWord);
    const qsizetype o = lower.indexOf(orderByWord);

    // Behind the keyword comes one separating character, then the text.
    const qsizetype filterStart = w + whereWord.size() + 1;
    QString head = s;
    QString filter;
    if (w >= 0 && o < 0) {
        head = s.left(w);
        filter = s.mid(filterStart);
    } else if (w < 0 && o >= 0) {
        head = s.left(o);
    } else if (w >= 0 && o >= 0) {
        head = s.left(w);
        filter = s.mid(filterStart, qMax<qsizetype>(0, o - filterStart));
    }

    QString rebuilt = head;
    if (!filter.trimmed().isEmpty())
        rebuilt += QStringLiteral(" where ") + filter.trimmed();

    const QString q = TitleSortStatement::quoted(fieldName);
    const bool wasAscending =
        s.contains(QStringLiteral(" order by ") + q + QStringLiteral(" ASC /* ORDER ASC */"));
    // An ordering the caller wrote as exactly this column is kept as an
    // ascending one, so the rows stay in the order the user saw.
    rebuilt += QStringLiteral(" order by ") + q +
               (wasAscending ? QStringLiteral(" DESC /* ORDER DESC */")
                             : QStringLiteral(" ASC /* ORDER ASC */"));
    return rebuilt;
}
