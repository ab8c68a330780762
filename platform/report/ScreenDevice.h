#pragma once

#include "platform/report/PagePainter.h"

#include <QImage>

namespace report {

class Document;

// Renders pages as images for the viewer: white paper, smooth text and lines.
class ScreenDevice
{
public:
    // `document` is not owned and must outlive the device.
    explicit ScreenDevice(const Document& document);

    // Page `index` (0-based) at `pixelsPerPoint` (96 dpi at 100 % is 4/3).
    QImage render(int index, double pixelsPerPoint);

private:
    const Document& m_document;
    PagePainter m_painter;
};

} // namespace report
