#pragma once

#include <QString>

namespace report {

class Document;

// Writes a Document as a PDF file: one PDF page per page, the report's paper and orientation,
// the fonts embedded (subsets of the TrueType files). No dialog.
class PdfDevice
{
public:
    // `document` is not owned and must outlive the device.
    explicit PdfDevice(const Document& document);

    // Resolution of the PDF's coordinates and of the images in it; 300 dpi by default.
    void setResolution(int dpi) { m_resolution = dpi; }

    // Writes every page, replacing `fileName`. Throws OutputError when the file cannot be
    // written. Page counts of an incomplete document print as "?".
    void write(const QString& fileName);

private:
    const Document& m_document;
    int m_resolution = 300;
};

} // namespace report
