#pragma once

class QPrinter;
class QWidget;

namespace report {

class Document;

// Prints a Document on a QPrinter, after the print dialog or without it.
class PrinterDevice
{
public:
    // `document` is not owned and must outlive the device.
    explicit PrinterDevice(const Document& document);

    // Gives `printer` the document's paper, orientation and name, and makes it paint from the
    // paper's corner: the layout already holds the margins.
    void configure(QPrinter& printer) const;

    // Prints the pages the printer's range selects (all when it selects none). Throws
    // OutputError when the printer cannot start.
    void print(QPrinter& printer);

    // Shows the print dialog (printer, pages and copies; printing into a file only when
    // `allowPrintToFile`), then prints. False when the user cancels. The document should be
    // complete, so that the dialog offers every page.
    bool printWithDialog(QWidget* parent, bool allowPrintToFile);

private:
    const Document& m_document;
};

} // namespace report
