#pragma once

class QString;
class QWidget;

namespace report {

class Report;

// Sends a report to the device its output settings name: lays it out completely, then prints
// it (with the print dialog unless switched off) or writes its PDF file. The screen is the
// Viewer's business, not this one's.
class ReportOutput
{
public:
    // True when the report went out; false when the user cancelled the print dialog or the
    // device is the screen. Throws OutputError for a PDF without a file name or a device that
    // fails, and passes on the layout's exceptions. `parent` (not owned, may be null) parents
    // the print dialog.
    static bool run(Report& report, QWidget* parent = nullptr);
    // Sets the report's output to the PDF file `fileName`, without print dialog, and runs it.
    static void writePdf(Report& report, const QString& fileName);
};

} // namespace report
