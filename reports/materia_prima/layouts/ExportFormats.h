#pragma once

#include <QHash>
#include <QString>

namespace report {
class ReportBody;
}

namespace materia_prima {

// The spreadsheet number formats that show each field of a layout as the layout prints it
// ("#,0.00;-#,0.00" prints as "#,##0.00;-#,##0.00"), by field name, read from the layout's
// data texts and totals, subreports included. A field printed with several masks takes the
// first one met.
QHash<QString, QString> formatosDeExportacao(const report::ReportBody& body);

// One display mask of the report engine as a spreadsheet number format.
QString formatoDePlanilha(const QString& mask);

} // namespace materia_prima
