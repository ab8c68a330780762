/*
 * Builds the body and its list of groups, kept in nesting order.
 */
#include "platform/report/ReportBody.h"

namespace report {

ReportBody::ReportBody() = default;

ReportBody::~ReportBody() = default;

Group* ReportBody::addGroup(const QString& field)
{
    // Each group has its own allocation, so pointers returned earlier survive the vector's growth.
    m_groups.push_back(std::make_unique<Group>(field));
    return m_groups.back().get();
}

} // namespace report
