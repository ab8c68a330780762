#pragma once

#include "forms/WorkbookExport.h"

#include <QCoreApplication>
#include <QString>
#include <vector>

namespace db {
class Query;
}
namespace report {
class Report;
}

// The export operations a report screen offers: its data to a workbook, its report to a PDF
// file. Every question and message goes through the module's message dialog.
class ReportExport
{
    Q_DECLARE_TR_FUNCTIONS(ReportExport)

public:
    // The records of `sheets` (one worksheet each) to the workbook `caminho`, overwritten
    // without asking. Then asks whether to open it. A failure is reported with the message of
    // the export, and leaves the file at `caminho` as it was.
    static void exportar_excel2(const std::vector<WorkbookExport::Sheet>& sheets,
                                const QString& caminho);
    // `ppRelatorio` (not owned) to the PDF file `caminho`, after asking when the file exists.
    // The report keeps the PDF device settings afterwards.
    static void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);
    // The first `NumeroTotalColunas` fields of `Q_Registro` (every field for 0) to a workbook,
    // cells typed by what their text reads as, columns widened to their contents, the header
    // written with the first record. Asks when the file exists. Failures go to the caller.
    static void exportar_excel(db::Query& Q_Registro, const QString& caminho,
                               int NumeroTotalColunas);

    // The question before a file is replaced; true when the user agrees.
    static bool sobrescrever(const QString& caminho);
};
