/*
 * Keeps the index found for each pair of pipeline and field, a negative one included; that or a
 * null pipeline reads as an invalid QVariant.
 */
#include "platform/report/FieldReader_p.h"

#include "platform/report/Pipeline.h"

namespace report {

QVariant FieldReader::read(Pipeline* pipeline, const QString& field)
{
    if (!pipeline)
        return {};
    const QPair<Pipeline*, QString> key(pipeline, field);
    auto found = m_indexes.constFind(key);
    if (found == m_indexes.cend())
        found = m_indexes.insert(key, pipeline->fieldIndex(field));
    return *found < 0 ? QVariant() : pipeline->value(*found);
}

} // namespace report
