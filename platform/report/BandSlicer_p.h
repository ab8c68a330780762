#pragma once

namespace report {

class BlockSink;
struct Block;
struct BandOutput;

// Turns a laid-out band into the blocks the paginator places. A band without subreports is one
// block. A band with subreports is cut into slices between the subreports' own blocks, so the
// subreports flow on across pages; a cut never goes through a static element or through a
// block of another subreport beside it.
class BandSlicer
{
public:
    // `scratch` is working memory kept between calls.
    static void send(const BandOutput& band, BlockSink& sink, Block& scratch);
};

} // namespace report
