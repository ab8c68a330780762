#pragma once

#include "platform/report/BandLayouter_p.h"
#include "platform/report/BandOutput_p.h"
#include "platform/report/BlockSink_p.h"
#include "platform/report/PipelineValues_p.h"

#include <QRectF>
#include <memory>
#include <vector>

namespace report {

class Page;
class Report;
struct LayoutEnv;

// Places the report's blocks on pages, top to bottom inside the margins, with the page header
// at the top of each page and the page footer in the room kept for it at the bottom. A block
// that does not fit in the space left goes to the next page (a block taller than a whole page
// is placed anyway and runs over). A keep-together group is held back until it ends, then
// starts a new page when it does not fit in the space left but fits on a fresh page; once it
// has grown taller than a fresh page it is let through as it comes.
//
// A page is handed to the document when the next one starts, or by finish().
class Paginator final : public BlockSink
{
public:
    // `report` and `env` must outlive the paginator.
    Paginator(Report& report, LayoutEnv& env);
    ~Paginator();

    void add(const Block& block) override;
    void beginKeep() override;
    void endKeep() override;
    // Places what is held back and finishes the last page. A report that printed nothing still
    // gets its one page.
    void finish();

private:
    void startPage();
    void finishPage();
    void place(const Block& block);
    void release(bool mayBreak);
    void placeBand(Band& band, float top);
    float freshSpace() const { return m_bodyBottom - m_bodyTop; }
    bool bodyStarted() const;

    Report& m_report;
    LayoutEnv& m_env;
    BandLayouter m_layouter;
    BandOutput m_out;
    Block m_scratch;
    PipelineValues m_values;
    const QRectF m_body;

    std::unique_ptr<Page> m_page;
    int m_pageNumber = 0;
    float m_y = 0;
    float m_bodyTop = 0;
    float m_bodyBottom = 0;

    // Keep-together: nesting depth, the depth up to which groups were let through, and the
    // blocks held back for the group that started holding at m_holdBase.
    int m_depth = 0;
    int m_released = 0;
    int m_holdBase = 0;
    bool m_holding = false;
    std::vector<Block> m_held;
    size_t m_heldCount = 0;
    float m_heldHeight = 0;
};

} // namespace report
