#pragma once

#include "platform/report/Block_p.h"

#include <utility>
#include <vector>

namespace report {

// A subreport as laid out inside a band: its blocks, flowing down from (x, y) of the band.
struct Flow
{
    float x = 0;
    float y = 0;
    std::vector<Block> blocks;
};

// One band as laid out: its static items in `block` (whose height is the band's), the
// subreports that flow through it, and the vertical extents of its static elements, which a
// page break must not cut.
struct BandOutput
{
    Block block;
    std::vector<Flow> flows;
    std::vector<std::pair<float, float>> spans;

    void clear()
    {
        block.clear();
        flows.clear();
        spans.clear();
    }
};

} // namespace report
