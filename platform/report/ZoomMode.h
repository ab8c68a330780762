#pragma once

namespace report {

// How the viewer sizes the page: to the viewer's width, whole within the viewer, or at a fixed
// percentage of its real size (100 % being the paper's size on the screen).
enum class ZoomMode
{
    PageWidth,
    WholePage,
    Percentage,
};

} // namespace report
