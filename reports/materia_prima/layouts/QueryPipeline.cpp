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

bool QueryPipeline::first()
{
    m_query.first();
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
    if (eof() || index < 0 || index >= m_query.fieldCount())
        return {};
    return db::Field(&m_query, index).value();
}

} // namespace materia_prima
