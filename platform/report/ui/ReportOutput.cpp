/*
 * Sends a report to the PDF file or printer chosen in its output settings, and leaves the screen
 * to others by returning false. Both routes go through a Layouter, but the printer needs the
 * finished document first, whereas the PDF device is handed the layouter itself.
 */
#include "platform/report/ui/ReportOutput.h"

#include "platform/report/Document.h"
#include "platform/report/Layouter.h"
#include "platform/report/OutputError.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/Report.h"
#include "platform/report/ui/PrinterDevice.h"

#include <QCoreApplication>
#include <QPrinter>

namespace report {

bool ReportOutput::run(Report& report, QWidget* parent)
{
    const OutputSettings& output = report.output();
    switch (output.device) {
    case DeviceType::Screen:
        return false;
    case DeviceType::PdfFile: {
        // Tested before any layout, so a missing name fails at once and not after a long run.
        if (output.fileName.isEmpty())
            throw OutputError(
                QCoreApplication::translate("report::ReportOutput", "Arquivo PDF não informado."));
        Layouter layouter(report);
        PdfDevice pdf(*layouter.document());
        pdf.setCreator(output.creator);
        pdf.write(layouter, output.fileName);
        return true;
    }
    case DeviceType::Printer: {
        // Held until printing is over, because PrinterDevice keeps only a reference to it. The
        // dialog also takes its highest page number from it.
        const auto document = Layouter::layout(report);
        PrinterDevice printer(*document);
        if (output.showPrintDialog)
            return printer.printWithDialog(parent, output.allowPrintToFile);
        QPrinter qprinter(QPrinter::HighResolution);
        printer.configure(qprinter);
        printer.print(qprinter);
        return true;
    }
    }
    return false;
}

void ReportOutput::writePdf(Report& report, const QString& fileName)
{
    // This is a reference to the report's own settings, so the change stays: a later run() on the
    // same report writes to this file again.
    OutputSettings& output = report.output();
    output.device = DeviceType::PdfFile;
    output.fileName = fileName;
    output.showPrintDialog = false;
    run(report);
}

} // namespace report
