/*
 * Splits a laid-out band at the edges between the blocks of its subreports and hands the pieces to
 * a sink from top to bottom. cutsOf proposes the block edges as cuts and drops those that would
 * run through a static extent or through a block of a neighbouring flow. send then fills one slice
 * between each two remaining bounds, moving its content so that y counts from the slice's top. The
 * slices share one scratch block, so a sink must copy what it wants to keep.
 */
#include "platform/report/BandSlicer_p.h"

#include "platform/report/BandOutput_p.h"
#include "platform/report/BlockSink_p.h"
#include "platform/report/Block_p.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace report {

namespace {

// Edges are sums of floats, so two that should meet can differ slightly; a cut this close to an
// edge counts as touching it, not as crossing.
constexpr float kTolerance = 0.01f;

bool strictlyInside(float cut, float top, float bottom)
{
    return top + kTolerance < cut && cut < bottom - kTolerance;
}

float itemTop(const PageItem& item)
{
    // A line may have a negative h: with y 20 and h -5 its top is 15.
    return item.kind == PageItem::Line ? std::min(item.y, item.y + item.h) : item.y;
}

// Two flows from y 0, one with blocks of 30 and 30, the other of 40 and 40, propose 0, 30, 40, 60
// and 80. In a band 100 high only 80 survives, as the others are the band's top or fall inside a
// block beside them.
std::vector<float> cutsOf(const BandOutput& band)
{
    std::vector<float> cuts;
    for (const Flow& flow : band.flows) {
        float y = flow.y;
        for (const Block& block : flow.blocks) {
            cuts.push_back(y);
            y += block.height;
        }
        cuts.push_back(y);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    const auto blocked = [&band](float cut) {
        if (cut <= kTolerance || cut >= band.block.height - kTolerance)
            return true;
        for (const auto& [top, bottom] : band.spans) {
            if (strictlyInside(cut, top, bottom))
                return true;
        }
        for (const Flow& flow : band.flows) {
            float y = flow.y;
            for (const Block& block : flow.blocks) {
                if (strictlyInside(cut, y, y + block.height))
                    return true;
                y += block.height;
            }
        }
        return false;
    };
    cuts.erase(std::remove_if(cuts.begin(), cuts.end(), blocked), cuts.end());
    return cuts;
}

} // namespace

void BandSlicer::send(const BandOutput& band, BlockSink& sink, Block& scratch)
{
    if (band.flows.empty()) {
        sink.add(band.block);
        return;
    }

    std::vector<float> bounds = cutsOf(band);
    bounds.insert(bounds.begin(), 0.0f);
    bounds.push_back(std::max(band.block.height, bounds.back()));
    constexpr float kBelowAll = -std::numeric_limits<float>::max();
    constexpr float kAboveAll = std::numeric_limits<float>::max();

    for (size_t k = 0; k + 1 < bounds.size(); ++k) {
        // The outer slices are open-ended, so content that starts above 0 or below the last bound
        // is still sent. The half-open test puts each item in exactly one slice.
        const float from = k == 0 ? kBelowAll : bounds[k];
        const float to = k + 2 == bounds.size() ? kAboveAll : bounds[k + 1];
        const float top = bounds[k];
        scratch.clear();
        scratch.height = bounds[k + 1] - top;

        for (const PageItem& item : band.block.items) {
            const float y = itemTop(item);
            if (y >= from && y < to)
                scratch.appendItem(item, band.block.text, 0, -top);
        }
        for (const Flow& flow : band.flows) {
            float y = flow.y;
            for (const Block& block : flow.blocks) {
                if (y >= from && y < to) {
                    scratch.append(block, flow.x, y - top);
                    // append() copies only items and texts, so the marks are added here; they are
                    // summed because blocks of several flows can land in one slice.
                    scratch.keepOpens = quint8(scratch.keepOpens + block.keepOpens);
                    scratch.keepCloses = quint8(scratch.keepCloses + block.keepCloses);
                }
                y += block.height;
            }
        }
        sink.add(scratch);
    }
}

} // namespace report
