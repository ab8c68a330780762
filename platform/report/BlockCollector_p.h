#pragma once

#include "platform/report/BlockSink_p.h"
#include "platform/report/Block_p.h"

#include <vector>

namespace report {

// Keeps a subreport's blocks, with the keep-together marks moved onto the blocks themselves.
class BlockCollector : public BlockSink
{
public:
    void add(const Block& block) override;
    void beginKeep() override;
    void endKeep() override;

    std::vector<Block>& blocks() { return m_blocks; }
    float height() const { return m_height; }

private:
    std::vector<Block> m_blocks;
    float m_height = 0;
    int m_pendingOpens = 0;
};

} // namespace report
