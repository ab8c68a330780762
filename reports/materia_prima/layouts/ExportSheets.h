#pragma once

#include "forms/WorkbookExport.h"
#include "reports/materia_prima/ReportParams.h"

#include <QCoreApplication>
#include <vector>

namespace report {
class ReportBody;
}

namespace materia_prima {

class MateriaPrimaDatasets;

// The worksheets of the report's workbook: the analytic lines, or the synthetic report's
// sections (slaughter, purchases, summary by payment term) one worksheet each, every column
// headed and every figure formatted as `layout` (the style's layout of the same run) prints it.
class ExportSheets
{
    Q_DECLARE_TR_FUNCTIONS(materia_prima::ExportSheets)

public:
    static std::vector<WorkbookExport::Sheet> of(MateriaPrimaDatasets& datasets,
                                                 ReportParams::Estilo estilo,
                                                 const report::ReportBody& layout);
};

} // namespace materia_prima
