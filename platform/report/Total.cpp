/*
 * Stores which field to total and how, and passes itself to a visitor as a Total.
 */
#include "platform/report/Total.h"

#include "platform/report/ElementVisitor.h"

namespace report {

Total::Total(const QString& field, Function function) : m_field(field), m_function(function) {}

void Total::accept(ElementVisitor& visitor)
{
    visitor.visit(*this);
}

} // namespace report
