#pragma once

namespace report {

struct Block;

// Where the layout of a report body sends its blocks: the paginator for the report itself, a
// collector for a subreport that is then placed inside its parent's band.
//
// beginKeep()/endKeep() bracket a group that should stay on one page; they nest. A block may
// carry the same marks (keepOpens before it, keepCloses after it) when it was collected first.
class BlockSink
{
public:
    virtual void add(const Block& block) = 0;
    virtual void beginKeep() = 0;
    virtual void endKeep() = 0;

protected:
    ~BlockSink() = default;
};

} // namespace report
