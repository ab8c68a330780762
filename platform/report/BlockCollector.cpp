/*
 * Stores copies of the blocks, sums their heights and turns keep calls into counts, opens on the
 * next block added and closes on the last one.
 */
#include "platform/report/BlockCollector_p.h"

namespace report {

void BlockCollector::add(const Block& block)
{
    m_blocks.push_back(block);
    Block& added = m_blocks.back();
    // Added to the marks the block may already carry from a subreport nested deeper.
    added.keepOpens = quint8(added.keepOpens + m_pendingOpens);
    m_pendingOpens = 0;
    m_height += added.height;
}

void BlockCollector::beginKeep()
{
    ++m_pendingOpens;
}

void BlockCollector::endKeep()
{
    // A group that printed nothing leaves no mark.
    if (m_pendingOpens > 0)
        --m_pendingOpens;
    else if (!m_blocks.empty())
        ++m_blocks.back().keepCloses;
}

} // namespace report
