/*
 * Paints the pages of a finished layout onto a QPrinter. configure() has to run before print(),
 * because the page layout must be in place when the painter begins. printWithDialog() does both
 * around the dialog, while a caller that needs no dialog calls them itself.
 */
#include "platform/report/ui/PrinterDevice.h"

#include "platform/report/Document.h"
#include "platform/report/OutputError.h"
#include "platform/report/PagePainter.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace report {

PrinterDevice::PrinterDevice(const Document& document) : m_document(document) {}

void PrinterDevice::configure(QPrinter& printer) const
{
    printer.setPageLayout(m_document.pageSetup().pageLayout());
    printer.setFullPage(true);
    printer.setDocName(m_document.title());
}

void PrinterDevice::print(QPrinter& printer)
{
    int from = 1;
    int to = m_document.pageCount();
    // The user's numbers are cut to the document: with 12 pages, a range of 3 to 20 prints 3 to
    // 12. An end of 0 means up to the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(from, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }

    QPainter painter;
    if (!painter.begin(&printer))
        throw OutputError(QCoreApplication::translate("report::PrinterDevice",
                                                      "Não foi possível iniciar a impressão."));
    PagePainter pages(m_document);
    // Pages are measured in points, so a 600 dpi printer gets 600 / 72 = 8.33 dots per point.
    const double scale = printer.resolution() / 72.0;
    for (int number = from; number <= to; ++number) {
        // begin() has already opened the first sheet; calling newPage() for it too would put out a
        // blank one.
        if (number > from)
            printer.newPage();
        pages.paint(painter, number - 1, scale);
    }
    painter.end();
}

bool PrinterDevice::printWithDialog(QWidget* parent, bool allowPrintToFile)
{
    QPrinter printer(QPrinter::HighResolution);
    configure(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, allowPrintToFile);
    // The maximum is held at 1 or more, so an empty document still gives a valid range.
    dialog.setMinMax(1, std::max(1, m_document.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    print(printer);
    return true;
}

} // namespace report
