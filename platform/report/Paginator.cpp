/*
 * Places blocks down the page body and starts a new page when the next one does not fit. Blocks
 * inside a keep are held back until the outermost keep closes, then placed together, on a fresh
 * page if that helps. A page gets its header when started and its footer when finished, then goes
 * to the document. finish() must come last to place what is still held and hand over the last
 * page.
 */
#include "platform/report/Paginator_p.h"

#include "platform/report/BandSlicer_p.h"
#include "platform/report/LayoutEnv_p.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/Units.h"

namespace report {

namespace {

constexpr float kTolerance = 0.01f;

// Puts a band's blocks one under the other, without breaks: for the page header and footer.
struct Stacker : BlockSink
{
    Stacker(Page& target, float leftEdge, float top) : page(target), left(leftEdge), y(top) {}

    void add(const Block& block) override
    {
        page.add(block.items, block.text, left, y);
        y += block.height;
    }
    void beginKeep() override {}
    void endKeep() override {}

    Page& page;
    float left;
    float y;
};

} // namespace

Paginator::Paginator(Report& report, LayoutEnv& env)
    : m_report(report), m_env(env), m_layouter(env), m_values(report.pipeline(), env.fields),
      m_body(report.page().bodyRectPt())
{
}

Paginator::~Paginator() = default;

bool Paginator::bodyStarted() const
{
    return m_y > m_bodyTop + kTolerance;
}

void Paginator::placeBand(Band& band, float top)
{
    // When the band yields no output, `m_y` stays put and no space is used.
    if (!m_layouter.layout(band, m_values, m_out))
        return;
    Stacker stacker(*m_page, float(m_body.left()), top);
    BandSlicer::send(m_out, stacker, m_scratch);
    m_y = stacker.y;
}

void Paginator::startPage()
{
    m_page = std::make_unique<Page>(++m_pageNumber);
    m_y = float(m_body.top());
    placeBand(m_report.pageHeader(), m_y);
    m_bodyTop = m_y;
    const Band& footer = m_report.pageFooter();
    // The footer is laid out only when the page ends, so its set height is reserved now.
    m_bodyBottom = float(m_body.bottom() - (footer.isVisible() ? mmToPt(footer.height()) : 0.0));
}

void Paginator::finishPage()
{
    placeBand(m_report.pageFooter(), m_bodyBottom);
    m_env.document.appendPage(std::move(m_page));
}

void Paginator::place(const Block& block)
{
    if (!m_page)
        startPage();
    // Without bodyStarted(), a block taller than the body would start new pages without end;
    // instead it overruns a fresh one.
    if (m_y + block.height > m_bodyBottom + kTolerance && bodyStarted()) {
        finishPage();
        startPage();
    }
    m_page->add(block.items, block.text, float(m_body.left()), m_y);
    m_y += block.height;
}

void Paginator::add(const Block& block)
{
    if (!m_page)
        startPage();
    for (int i = 0; i < block.keepOpens; ++i)
        beginKeep();
    if (m_holding) {
        // Slots from earlier keeps are overwritten; `m_heldCount`, not the vector's size, tells
        // how many are in use.
        if (m_heldCount == m_held.size())
            m_held.push_back(block);
        else
            m_held[m_heldCount] = block;
        ++m_heldCount;
        m_heldHeight += block.height;
        if (m_heldHeight > freshSpace() + kTolerance) {
            // Taller than any page: it cannot be kept together, so it flows from here.
            release(false);
            // Keeps open at this depth no longer hold blocks, but one opened deeper inside them
            // can.
            m_released = m_depth;
        }
    } else {
        place(block);
    }
    for (int i = 0; i < block.keepCloses; ++i)
        endKeep();
}

void Paginator::beginKeep()
{
    ++m_depth;
    if (!m_holding && m_depth > m_released) {
        m_holding = true;
        m_holdBase = m_depth;
    }
}

void Paginator::endKeep()
{
    if (m_depth == 0)
        return;
    --m_depth;
    if (m_released > m_depth)
        m_released = m_depth;
    // With a hold begun at depth 1, closing an inner keep (2 to 1) releases nothing; going to 0
    // does.
    if (m_holding && m_depth < m_holdBase)
        release(true);
}

void Paginator::release(bool mayBreak)
{
    m_holding = false;
    if (mayBreak && m_heldCount > 0) {
        if (!m_page)
            startPage();
        // Breaks only if the group then fits: at 700 of 800, a group of 200 moves when a fresh
        // page has 750.
        if (m_y + m_heldHeight > m_bodyBottom + kTolerance &&
            m_heldHeight <= freshSpace() + kTolerance && bodyStarted()) {
            finishPage();
            startPage();
        }
    }
    for (size_t i = 0; i < m_heldCount; ++i)
        place(m_held[i]);
    m_heldCount = 0;
    m_heldHeight = 0;
}

void Paginator::finish()
{
    release(true);
    m_depth = 0;
    m_released = 0;
    // A report without any blocks still gets one page.
    if (!m_page)
        startPage();
    finishPage();
}

} // namespace report
