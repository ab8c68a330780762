/*
 * Hands the region to a visitor under its own type, so the Region overload of visit() runs.
 */
#include "platform/report/Region.h"

#include "platform/report/ElementVisitor.h"

namespace report {

void Region::accept(ElementVisitor& visitor)
{
    visitor.visit(*this);
}

} // namespace report
