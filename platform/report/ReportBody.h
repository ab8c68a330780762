#pragma once

#include "platform/report/Band.h"
#include "platform/report/Group.h"

#include <memory>
#include <vector>

namespace report {

class Pipeline;

// The data-driven part shared by a report and a subreport: the pipeline it reads, a title
// printed first, groups, one detail band per row and a summary printed after the last row.
class ReportBody
{
public:
    ReportBody();
    ReportBody(const ReportBody&) = delete;
    ReportBody& operator=(const ReportBody&) = delete;
    ~ReportBody();

    // Not owned; it must live as long as the body is laid out. Without a pipeline the body
    // prints its title and summary and no detail.
    Pipeline* pipeline() const { return m_pipeline; }
    void setPipeline(Pipeline* pipeline) { m_pipeline = pipeline; }

    Band& title() { return m_title; }
    Band& detail() { return m_detail; }
    Band& summary() { return m_summary; }
    const Band& title() const { return m_title; }
    const Band& detail() const { return m_detail; }
    const Band& summary() const { return m_summary; }

    // Adds a group inside the ones added before (the first is the outermost); owned by the body.
    Group* addGroup(const QString& field);
    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }

private:
    Pipeline* m_pipeline = nullptr;
    Band m_title{BandKind::Title};
    Band m_detail{BandKind::Detail};
    Band m_summary{BandKind::Summary};
    std::vector<std::unique_ptr<Group>> m_groups;
};

} // namespace report
