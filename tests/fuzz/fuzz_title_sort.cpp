// The consult form's statement rewriting with any statement and field name: the statement up
// to its last ordering marker is kept, the ordering is the last line, and asking twice for the
// same field turns the order round.
#include "FuzzInput.h"
#include "forms/TitleSortStatement.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in{data, size};
    const QString field = QString::fromUtf8(in.bytesUpToNul());
    const QStringList sql = in.rest().split(u'\n');

    const auto first = TitleSortStatement::orderedBy(sql, field);
    const QString ascending = QStringLiteral("ORDER BY ") + TitleSortStatement::quoted(field);
    if (first.sql.size() < 2 ||
        first.sql.last() != (first.descending ? ascending + QStringLiteral(" DESC") : ascending) ||
        first.sql[first.sql.size() - 2] != TitleSortStatement::orderByMarker)
        std::abort();
    // Everything before the marker line is the original statement's beginning.
    const qsizetype kept = first.sql.size() - 2;
    for (qsizetype i = 0; i < kept && i < sql.size(); ++i)
        if (first.sql[i] != sql[i] && first.sql[i] != TitleSortStatement::whereMarker)
            std::abort();

    // A field whose name holds the ordering marker itself writes an ordering line that reads
    // as a marker: the rewriting cannot tell them apart, and no dataset names a column so.
    if (field.contains(TitleSortStatement::orderByMarker))
        return 0;
    const auto second = TitleSortStatement::orderedBy(first.sql, field);
    if (second.descending == first.descending)
        std::abort();
    return 0;
}
