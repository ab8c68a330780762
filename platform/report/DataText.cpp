/*
 * Passes a field text to the visitor; its static type selects visit(DataText&).
 */
#include "platform/report/DataText.h"

#include "platform/report/ElementVisitor.h"

namespace report {

DataText::DataText(const QString& field) : m_field(field) {}

void DataText::accept(ElementVisitor& visitor)
{
    visitor.visit(*this);
}

} // namespace report
