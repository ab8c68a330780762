/*
 * Passes itself to a visitor as a Subreport, which gives access to the nested body.
 */
#include "platform/report/Subreport.h"

#include "platform/report/ElementVisitor.h"

namespace report {

void Subreport::accept(ElementVisitor& visitor)
{
    visitor.visit(*this);
}

} // namespace report
