#pragma once

#include "platform/report/ValueSource_p.h"

namespace report {

class FieldReader;
class Pipeline;

// Values for bands outside the row flow (page header and footer): fields come from the current
// row of the element's pipeline, or of the report's; totals print nothing, nothing repeats.
class PipelineValues : public ValueSource
{
public:
    PipelineValues(Pipeline* defaultPipeline, FieldReader& reader);

    QVariant fieldValue(const DataText& text) override;
    QVariant totalValue(const Total& total) override;
    bool isRepeated(const DataText& text, const QVariant& value) override;

private:
    Pipeline* m_default;
    FieldReader& m_reader;
};

} // namespace report
