/*
 * Reads a field by name in one step; an unknown name becomes index -1, which reads as a null
 * QVariant.
 */
#include "platform/report/Pipeline.h"

namespace report {

Pipeline::~Pipeline() = default;

QVariant Pipeline::valueByName(const QString& name) const
{
    return value(fieldIndex(name));
}

} // namespace report
