/*
 * Relays a query's change signals to its own listeners while enabled and drops them while
 * disabled.
 */
#include "platform/db/DataSource.h"

#include "platform/db/Query.h"

namespace db {

Query* DataSource::dataSet() const
{
    return m_dataSet;
}

void DataSource::setDataSet(Query* query)
{
    // Without this, setting the same query again would connect it twice and double its signals.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = query;
    if (query) {
        connect(query, &Query::dataSetChanged, this, [this] {
            if (m_enabled)
                emit dataSetChanged();
        });
        connect(query, &Query::recordChanged, this, [this] {
            if (m_enabled)
                emit recordChanged();
        });
    }
    emit dataSetChanged();
}

void DataSource::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
        emit dataSetChanged();
}

} // namespace db
