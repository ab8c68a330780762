/*
 * Lets the report engine walk a database query as a cursor and swaps chosen texts for their
 * display form on reading. Replacements registered with showTextsAs() take effect once first() has
 * found their columns; value() then applies them.
 */
#include "reports/materia_prima/layouts/QueryPipeline.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace materia_prima {

QueryPipeline::QueryPipeline(db::Query& query) : m_query(query) {}

void QueryPipeline::open()
{
    if (!m_query.isActive())
        m_query.open();
}

void QueryPipeline::showTextsAs(const QString& field, std::function<QString(const QString&)> shown)
{
    m_shown.push_back({field, std::move(shown)});
}

bool QueryPipeline::first()
{
    m_query.first();
    // The columns are known once the query is open: every pass starts here.
    for (ShownColumn& column : m_shown)
        column.index = fieldIndex(column.field);
    return !m_query.eof();
}

bool QueryPipeline::next()
{
    m_query.next();
    return !m_query.eof();
}

bool QueryPipeline::eof() const
{
    return !m_query.isActive() || m_query.eof();
}

int QueryPipeline::fieldIndex(const QString& name) const
{
    const auto field = m_query.findField(name);
    return field ? field->index() : -1;
}

QVariant QueryPipeline::value(int index) const
{
    // Also turns away the -1 that fieldIndex() gives for an unknown name, so a replacement whose
    // column is missing never matches.
    if (eof() || index < 0 || index >= m_query.fieldCount())
        return {};
    const QVariant value = db::Field(&m_query, index).value();
    for (const ShownColumn& column : m_shown) {
        // A null stays null instead of reaching `shown` as an empty text.
        if (column.index == index && !value.isNull())
            return column.shown(value.toString());
    }
    return value;
}

} // namespace materia_prima
