#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>

namespace report {

class Pipeline;

// Reads a field of a pipeline's current row, looking its index up only the first time. For the
// few elements that read outside the rows of their own body (page bands, other pipelines).
class FieldReader
{
public:
    QVariant read(Pipeline* pipeline, const QString& field);

private:
    QHash<QPair<Pipeline*, QString>, int> m_indexes;
};

} // namespace report
