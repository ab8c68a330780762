/*
 * Hands out one shared one-pixel image that serves for its resolution.
 */
#include "platform/report/MeasuringDevice_p.h"

#include <QImage>

namespace report {

QPaintDevice* measuringDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 720 dots over 0.0254 m gives 28346.46, stored as 28346.
        const int dotsPerMeter = qRound(72.0 * kMeasuringUnitsPerPoint / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

} // namespace report
