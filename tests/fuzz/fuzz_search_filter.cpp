// The search dialogs' filter line and ordering with any typed value, comparison and column: the
// typed value never becomes statement text (the line is the same whatever is typed, as long as
// it can be searched), and rewriting the ordering of any statement never fails.
#include "FuzzInput.h"
#include "lookups/ColumnOrderStatement.h"
#include "lookups/SearchFilter.h"
#include "platform/db/SqliteDialect.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const db::SqliteDialect dialect;
    static const db::FieldType types[] = {db::FieldType::Text, db::FieldType::Float,
                                          db::FieldType::DateTime, db::FieldType::Unknown};
    FuzzInput in{data, size};
    // The nine of the list and one beyond it.
    const auto comparison = static_cast<SearchFilter::Comparison>(in.byte() % 10);
    const db::FieldType type = types[in.byte() % 4];
    const auto letterCase = static_cast<SearchFilter::Case>(in.byte() % 3);
    const QString column = QString::fromUtf8(in.bytesUpToNul());
    const QString typed = in.rest();

    const SearchFilter::Result r =
        SearchFilter::build(column, type, comparison, letterCase, typed, dialect);
    if (r.refusal.isEmpty()) {
        // The same line for a value that certainly reads, whatever the type.
        const QString plain =
            type == db::FieldType::DateTime ? QStringLiteral("01/01/2024") : QStringLiteral("1");
        const SearchFilter::Result other =
            SearchFilter::build(column, type, comparison, letterCase, plain, dialect);
        if (other.refusal.isEmpty() && other.line != r.line)
            std::abort();
        if (!r.line.contains(u':' + SearchFilter::parameterName))
            std::abort();
    } else if (!r.line.isEmpty()) {
        std::abort();
    }

    const QString statement = typed;
    (void)ColumnOrderStatement::rebuilt(statement, column);
    return 0;
}
