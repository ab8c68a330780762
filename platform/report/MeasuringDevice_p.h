#pragma once

class QPaintDevice;

namespace report {

// The paint device every text is measured against: a fixed 720 dpi, ten units to the point, so
// layout depends neither on the screen of the machine nor on the device that paints later.
QPaintDevice* measuringDevice();
constexpr double kMeasuringUnitsPerPoint = 10.0;

} // namespace report
