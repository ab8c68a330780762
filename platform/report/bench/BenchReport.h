#pragma once

#include "platform/report/MemoryPipeline.h"
#include "platform/report/Report.h"

#include <memory>

namespace report::bench {

// A synthetic analytic purchase list shaped like the module's biggest report: landscape A4, a
// page header with logo, filter lines and column headings, twenty 6 pt columns per row, three
// nested groups (sex, species, month) with totals and averages, a summary and "Página N de M".
class BenchReport
{
public:
    explicit BenchReport(int rows);

    Report& report() { return m_report; }
    int rowCount() const { return m_data.rowCount(); }

private:
    void fillData(int rows);
    void buildHeader();
    void buildGroups();
    void buildDetail();
    void buildFooter();

    MemoryPipeline m_data;
    Report m_report;
};

} // namespace report::bench
