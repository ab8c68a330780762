#pragma once

#include <QString>

namespace report {

// Where ReportOutput sends a report. "Screen" is the preview: a Viewer shows the report, so
// ReportOutput does not handle it.
enum class DeviceType
{
    Screen,
    Printer,
    PdfFile,
};

struct OutputSettings
{
    DeviceType device = DeviceType::Screen;
    // The PDF file written by DeviceType::PdfFile.
    QString fileName;
    // The program named as the PDF's creator (empty: none).
    QString creator;
    // Printer only: ask for printer, pages and copies first. PDF files never ask.
    bool showPrintDialog = true;
    // Printer only: the print dialog offers printing into a file.
    bool allowPrintToFile = false;
};

} // namespace report
