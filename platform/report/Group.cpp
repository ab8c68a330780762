/*
 * Sets the grouping field, which has no setter and stays fixed.
 */
#include "platform/report/Group.h"

namespace report {

Group::Group(const QString& field) : m_field(field) {}

} // namespace report
