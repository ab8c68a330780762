#pragma once

#include <QString>

class QIODevice;

namespace report {

class Document;
class Layouter;

// Writes a Document as a PDF file: one PDF page per page, the report's paper and orientation,
// the fonts embedded (subsets of the font files Qt lays the report out with), the texts
// searchable. No dialog.
class PdfDevice
{
public:
    // `document` is not owned and must outlive the device.
    explicit PdfDevice(const Document& document);

    // Resolution of the device the texts are placed for (glyph advances as Qt gives them at
    // this many pixels per inch); 300 dpi by default.
    void setResolution(int dpi) { m_resolution = dpi; }
    // The program the PDF names as its creator; none by default.
    void setCreator(const QString& creator) { m_creator = creator; }

    // Writes every page into `fileName`, whole or not at all: the previous file stays until
    // the new one is complete on the disk. Throws core::OutputError when the file cannot
    // be written (the message names the file and the cause). Page counts of an incomplete
    // document print as "?".
    void write(const QString& fileName);
    // Writes every page into `out` (open for writing, not owned). Throws OutputError when the
    // PDF cannot be produced or `out` refuses it (the message gives the device's cause); a
    // device that buffers may still fail when it is flushed, which is the caller's to check.
    void write(QIODevice& out);
    // Lays the document out with `layouter` (whose document this device writes) and writes
    // each page as soon as it is finished, on a second thread, so that laying out and writing
    // go on together; a page that prints the page count waits for the end of the layout.
    // Errors of either side end both and are passed on, the layout's first. The pages are
    // released from the document once written (Document::releasePage): it keeps their count.
    void write(Layouter& layouter, QIODevice& out);
    // The same into `fileName`, whole or not at all.
    void write(Layouter& layouter, const QString& fileName);

private:
    void writePages(QIODevice& out, bool followLayout);

    const Document& m_document;
    int m_resolution = 300;
    QString m_creator;
};

} // namespace report
