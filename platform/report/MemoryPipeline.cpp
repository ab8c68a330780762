/*
 * Walks rows in memory with one cursor, `m_current`, where a cursor equal to the row count means
 * the end.
 */
#include "platform/report/MemoryPipeline.h"

namespace report {

MemoryPipeline::MemoryPipeline(const QStringList& fields, std::vector<Row> rows)
    : m_fields(fields), m_rows(std::move(rows))
{
}

void MemoryPipeline::open()
{
    ++m_openCount;
    m_current = 0;
}

bool MemoryPipeline::first()
{
    m_current = 0;
    return !m_rows.empty();
}

bool MemoryPipeline::next()
{
    // The cursor stops at the row count, so calls past the end keep returning false.
    if (m_current < m_rows.size())
        ++m_current;
    return m_current < m_rows.size();
}

bool MemoryPipeline::eof() const
{
    return m_current >= m_rows.size();
}

int MemoryPipeline::fieldIndex(const QString& name) const
{
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QVariant MemoryPipeline::value(int index) const
{
    // Past the end, or for the -1 of an unknown field, the value is null.
    if (m_current >= m_rows.size() || index < 0)
        return {};
    const Row& row = m_rows[m_current];
    return size_t(index) < row.size() ? row[size_t(index)] : QVariant();
}

} // namespace report
