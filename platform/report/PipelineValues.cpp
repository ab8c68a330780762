/*
 * Answers what a band prints outside the row flow: a field goes through the shared FieldReader,
 * while totals and repeats get fixed answers because no rows are counted here.
 */
#include "platform/report/PipelineValues_p.h"

#include "platform/report/DataText.h"
#include "platform/report/FieldReader_p.h"

namespace report {

PipelineValues::PipelineValues(Pipeline* defaultPipeline, FieldReader& reader)
    : m_default(defaultPipeline), m_reader(reader)
{
}

QVariant PipelineValues::fieldValue(const DataText& text)
{
    // The element's own pipeline wins over the report's.
    Pipeline* pipeline = text.pipeline() ? text.pipeline() : m_default;
    return m_reader.read(pipeline, text.field());
}

QVariant PipelineValues::totalValue(const Total&)
{
    return {};
}

bool PipelineValues::isRepeated(const DataText&, const QVariant&)
{
    return false;
}

} // namespace report
