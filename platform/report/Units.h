#pragma once

namespace report {

// The report model is written in millimetres, the unit report layouts are designed in; the page
// model and the devices work in points (1/72 inch), the unit of fonts and of PDF.
constexpr double kPointsPerMm = 72.0 / 25.4;

constexpr double mmToPt(double mm)
{
    return mm * kPointsPerMm;
}

constexpr double ptToMm(double pt)
{
    return pt / kPointsPerMm;
}

} // namespace report
