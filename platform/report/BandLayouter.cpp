/*
 * Turns one band, with the current values, into positioned page items. layout() starts at the
 * band, layoutContainer() places the elements of a container, and place() puts each one after its
 * anchor and calls the visit() for its type, which emits the items. These calls talk through
 * members: m_box and m_height describe the current element, and a visit() may change m_height when
 * its content needs another height. Lines and shapes that follow their container's height wait in
 * m_deferred until that height is known. Item coordinates are points from the band's top left
 * corner.
 */
#include "platform/report/BandLayouter_p.h"

#include "platform/report/Band.h"
#include "platform/report/BandOutput_p.h"
#include "platform/report/BlockCollector_p.h"
#include "platform/report/BodyWalker_p.h"
#include "platform/report/DataText.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/LayoutEnv_p.h"
#include "platform/report/Line.h"
#include "platform/report/Region.h"
#include "platform/report/Shape.h"
#include "platform/report/Subreport.h"
#include "platform/report/SystemVariable.h"
#include "platform/report/Total.h"
#include "platform/report/Units.h"
#include "platform/report/ValueFormatter_p.h"
#include "platform/report/ValueSource_p.h"

#include <QVarLengthArray>
#include <algorithm>

namespace report {

namespace {

// The states of an element within one pass. Placing marks an element whose anchor is still being
// placed, which is how a loop of anchors is noticed.
enum : quint8
{
    Unplaced,
    Placing,
    Placed,
};

// Texts may touch their box's edge; measuring noise must not cut them.
constexpr float kTolerance = 0.01f;

float pt(double mm)
{
    return float(mmToPt(mm));
}

float verticalOffset(Qt::Alignment alignment, float boxHeight, float textHeight)
{
    // For a box of 20 and a text of 12, centring gives 4 and bottom alignment 8. Without either
    // flag the text starts at the top.
    if (alignment & Qt::AlignVCenter)
        return (boxHeight - textHeight) / 2;
    if (alignment & Qt::AlignBottom)
        return boxHeight - textHeight;
    return 0;
}

float horizontalStart(Qt::Alignment alignment, const QRectF& box, float textWidth)
{
    if (alignment & Qt::AlignRight)
        return float(box.right()) - textWidth;
    if (alignment & Qt::AlignHCenter)
        return float(box.left() + (box.width() - textWidth) / 2);
    return float(box.left());
}

// The height comes separately because m_height may have moved away from the box's designed height.
void setBox(PageItem& item, const QRectF& box, float height)
{
    item.x = float(box.x());
    item.y = float(box.y());
    item.w = float(box.width());
    item.h = height;
}

} // namespace

BandLayouter::BandLayouter(LayoutEnv& env) : m_env(env) {}

BandLayouter::~BandLayouter() = default;

bool BandLayouter::layout(Band& band, ValueSource& values, BandOutput& out)
{
    // Comes first, so that a band that prints nothing leaves no items of the band before it.
    out.clear();
    if (band.beforePrint)
        band.beforePrint(band);
    // A height of 0 alone does not stop the band: with elements in it, it is still laid out and
    // may grow.
    if (!band.isVisible() || (band.height() <= 0 && band.elements().empty()))
        return false;
    // The visit() methods reach the values and the output through these two pointers, so both must
    // be set before any element is placed.
    m_values = &values;
    m_out = &out;
    out.block.height = layoutContainer(band, QPointF(0, 0), pt(band.height()), band.stretches());
    return true;
}

float BandLayouter::layoutContainer(const ElementContainer& container, QPointF origin,
                                    float designHeight, bool stretch)
{
    const auto& elements = container.elements();
    QVarLengthArray<Placement, 32> placed(qsizetype(elements.size()));
    Pass pass{elements, placed.data(), origin};
    // Nested regions share m_deferred as a stack. Each container settles only the entries added
    // since this mark and then removes them.
    const size_t deferredFrom = m_deferred.size();

    float designBottom = 0;
    float ownDesignBottom = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        const float bottom = pt(elements[i]->geometry().bottom());
        designBottom = std::max(designBottom, bottom);
        if (!elements[i]->stretchesWithParent())
            ownDesignBottom = std::max(ownDesignBottom, bottom);
        // An element may have been placed already as the anchor of an earlier one; place() then
        // returns at once.
        place(pass, i);
    }
    // A stretching container keeps the room designed below its lowest element. Rules and boxes
    // that follow its height do not count: the room below a grown text is the room designed
    // below that text, so its last line keeps the same distance from the next band as one line.
    float height = designHeight;
    // Example: height 100, a text ending at 60 that grows to 90, and a following rule ending at
    // 95. All elements together give 95 + 5 = 100, those that do not follow give 90 + 40 = 130,
    // and the larger wins.
    if (stretch)
        height = std::max(pass.contentBottom + std::max(0.0f, designHeight - designBottom),
                          pass.ownBottom + std::max(0.0f, designHeight - ownDesignBottom));

    const float bottom = float(origin.y()) + height;
    for (size_t k = deferredFrom; k < m_deferred.size(); ++k) {
        // A bottom line moves to the new end, while side lines and boxes keep their top and change
        // their height. The inset keeps half the pen inside: with the bottom at 130, an inset of 1
        // and a top at 11, a box becomes 118 high.
        const Deferred& d = m_deferred[k];
        PageItem& item = m_out->block.items[d.item];
        if (d.move)
            item.y = bottom - d.inset;
        else
            item.h = std::max(0.0f, bottom - d.inset - item.y);
    }
    m_deferred.resize(deferredFrom);
    return height;
}

void BandLayouter::place(Pass& pass, size_t index)
{
    Placement& p = pass.placed[index];
    if (p.state != Unplaced)
        return; // placed already, or an anchor loop: the design position stands
    p.state = Placing;
    Element& element = *pass.elements[index];
    const QRectF& g = element.geometry();

    float top = pt(g.top());
    if (const Element* anchor = element.shiftRelativeTo()) {
        for (size_t j = 0; j < pass.elements.size(); ++j) {
            if (pass.elements[j].get() != anchor)
                continue;
            // Places the anchor first, whatever its order in the list. In a loop the inner call
            // returns while the state is still Placing, so the shift is left out.
            place(pass, j);
            const Placement& a = pass.placed[j];
            if (a.state == Placed) {
                // An anchor designed to end at 20 that grows to 44 moves an element from 25 to 49.
                // A hidden anchor counts as height 0, so what follows moves up into its room.
                const float anchorEnd = a.visible ? a.top + a.height : a.top;
                top += anchorEnd - pt(anchor->geometry().bottom());
            }
            break;
        }
    }
    // Set for hidden elements too, since others may be anchored to them.
    p.top = top;

    if (element.isVisible()) {
        // Set only now because placing the anchor above runs through these same members and
        // overwrites them.
        m_box = QRectF(pass.origin.x() + pt(g.left()), pass.origin.y() + top, pt(g.width()),
                       pt(g.height()));
        m_height = pt(g.height());
        m_leaf = true;
        element.accept(*this);
        p.visible = true;
        // Read after accept(), as the visit may have changed it: a text that grows, a region or a
        // subreport.
        p.height = m_height;
        pass.contentBottom = std::max(pass.contentBottom, top + m_height);
        if (!element.stretchesWithParent())
            pass.ownBottom = std::max(pass.ownBottom, top + m_height);
        // Regions and subreports clear m_leaf. A region's elements add their own spans when they
        // are placed, and a subreport is recorded as a flow.
        if (m_leaf) {
            const float absoluteTop = float(pass.origin.y()) + top;
            m_out->spans.emplace_back(absoluteTop, absoluteTop + m_height);
        }
    }
    p.state = Placed;
}

void BandLayouter::emitText(const TextElement& element, const QString& text)
{
    // Emits nothing, but m_height stays, so an empty text still takes up its box.
    if (text.isEmpty())
        return;
    FontTable& fonts = m_env.document.fonts();
    const quint16 font = fonts.intern(element.font());
    const FontTable::Metrics& fm = fonts.metrics(font);
    const Qt::Alignment alignment = element.alignment();

    PageItem item;
    item.kind = PageItem::Text;
    item.font = font;
    item.color = element.color().rgba();
    if (element.isOutlineEntry())
        item.flags |= PageItem::OutlineEntry;

    if (!element.wordWrap()) {
        const float width = m_env.measurer.width(font, text);
        setBox(item, m_box, m_height);
        item.originX = horizontalStart(alignment, m_box, width);
        item.baseline =
            float(m_box.top()) + verticalOffset(alignment, m_height, fm.height) + fm.ascent;
        if (!element.clipsToBox() || width <= m_box.width() + kTolerance) {
            // Only a text that starts at the left edge can be shortened at its end. A
            // right-aligned or centred one also sticks out on the left, so it goes out whole with
            // the clip flag.
            m_out->block.addText(item, text);
        } else if (!(alignment & (Qt::AlignRight | Qt::AlignHCenter))) {
            // Cut at a whole character now, rather than clip on every device at every paint.
            const int length = m_env.measurer.fittingLength(font, text, float(m_box.width()));
            m_out->block.addText(item, QStringView(text).left(length));
        } else {
            item.flags |= PageItem::ClipToBox;
            m_out->block.addText(item, text);
        }
        return;
    }

    m_env.measurer.wrap(font, text, float(m_box.width()), m_lines);
    // The last line needs its glyphs' height, not the spacing to a line after it.
    const float needed =
        m_lines.empty() ? 0.0f : float(m_lines.size() - 1) * fm.lineSpacing + fm.height;
    if (element.stretches() && needed > m_height + kTolerance) {
        // A grown box keeps the room its design had around the lines it held: each line more
        // adds one line's spacing, so the last one stands as far from what follows as a
        // single line does.
        const int fitting = m_height < fm.height
                                ? 0
                                : int((m_height - fm.height) / fm.lineSpacing + kTolerance) + 1;
        m_height = fitting == 0 ? needed
                                : m_height + float(int(m_lines.size()) - fitting) * fm.lineSpacing;
    }
    const float bottom = float(m_box.top()) + m_height;
    float top = float(m_box.top()) + verticalOffset(alignment, m_height, needed);
    for (const TextMeasurer::Line& line : m_lines) {
        if (top + fm.height > bottom + kTolerance)
            break; // the box does not stretch: lines below it are cut off
        item.x = float(m_box.x());
        item.y = top;
        item.w = float(m_box.width());
        item.h = fm.lineSpacing;
        item.originX = horizontalStart(alignment, m_box, line.width);
        item.baseline = top + fm.ascent;
        // The hyphen of a divided word is not part of the source text, so it is added here, which
        // needs a new string.
        if (line.hyphen)
            m_out->block.addText(item, text.mid(line.start, line.length) + u'-');
        else
            m_out->block.addText(item, QStringView(text).mid(line.start, line.length));
        top += fm.lineSpacing;
        item.flags &= ~quint16(PageItem::OutlineEntry); // the first line stands for the text
    }
}

void BandLayouter::visit(Label& label)
{
    emitText(label, label.text());
}

void BandLayouter::visit(DataText& text)
{
    const QVariant value = m_values->fieldValue(text);
    // Each of these returns leaves m_height alone, so a suppressed value keeps its room and the
    // elements anchored to it do not move.
    if (text.suppressRepeated() && m_values->isRepeated(text, value))
        return;
    if (text.blankWhenZero() && ValueFormatter::isZero(value))
        return;
    emitText(text, ValueFormatter::format(value, text.displayFormat()));
}

void BandLayouter::visit(Total& total)
{
    const QVariant value = m_values->totalValue(total);
    if (total.blankWhenZero() && ValueFormatter::isZero(value))
        return;
    emitText(total, ValueFormatter::format(value, total.displayFormat()));
}

void BandLayouter::visit(SystemVariable& variable)
{
    // The text does not depend on the page, so the two zeros passed for page numbers have no
    // effect.
    if (!SystemVariable::dependsOnPage(variable.kind())) {
        emitText(variable, SystemVariable::text(variable.kind(), m_env.printedAt, 0, 0));
        return;
    }
    PageItem item;
    item.kind = PageItem::Text;
    item.font = m_env.document.fonts().intern(variable.font());
    item.color = variable.color().rgba();
    // The text and its width are not known yet, so the alignment travels with the item instead of
    // a computed start. In an item with a variable the flags therefore hold the alignment, not the
    // outline and clip marks of other texts.
    item.flags = quint16(variable.alignment());
    // Stored one higher, so that a kind with the value 0 is still marked as a variable.
    item.variable = quint8(quint8(variable.kind()) + 1);
    setBox(item, m_box, m_height);
    m_out->block.addText(item, {});
}

void BandLayouter::visit(Line& line)
{
    const float weight = float(line.weight());
    PageItem item;
    item.kind = PageItem::Line;
    item.penWidth = weight;
    item.color = line.color().rgba();
    const QRectF& box = m_box;
    switch (line.position()) {
    case Line::Position::Top:
        item.x = float(box.left());
        // Half the weight inwards, so that the whole stroke lies within the box: a line of weight
        // 2 on a box starting at 10 runs at 11.
        item.y = float(box.top()) + weight / 2;
        item.w = float(box.width());
        break;
    case Line::Position::Bottom:
        item.x = float(box.left());
        item.y = float(box.bottom()) - weight / 2;
        item.w = float(box.width());
        break;
    case Line::Position::Left:
        item.x = float(box.left()) + weight / 2;
        item.y = float(box.top());
        item.h = float(box.height());
        break;
    case Line::Position::Right:
        item.x = float(box.right()) - weight / 2;
        item.y = float(box.top());
        item.h = float(box.height());
        break;
    }
    // A top line stays where it is whatever the container's height. The entry takes the index the
    // item is about to get, so it must be pushed before addItem().
    if (line.stretchesWithParent() && line.position() != Line::Position::Top)
        m_deferred.push_back({m_out->block.items.size(), line.position() == Line::Position::Bottom,
                              line.position() == Line::Position::Bottom ? weight / 2 : 0});
    m_out->block.addItem(item);
}

void BandLayouter::visit(Shape& shape)
{
    PageItem item;
    item.kind = PageItem::Rect;
    // Without a width or with a fully transparent pen there is no outline, and the fill then
    // covers the whole box.
    const bool outlined = shape.penWidth() > 0 && shape.penColor().alpha() > 0;
    item.penWidth = outlined ? float(shape.penWidth()) : 0;
    item.color = shape.penColor().rgba();
    item.fill = shape.brushColor().isValid() ? shape.brushColor().rgba() : 0;
    // The outline is stroked inside the box, as the box is what the layout designed.
    const float inset = item.penWidth / 2;
    item.x = float(m_box.x()) + inset;
    item.y = float(m_box.y()) + inset;
    // The stroke takes half its width on each side: with a pen of 2, a box of 100 by 50 becomes a
    // rectangle of 98 by 48. The bound at 0 is for pens wider than the box.
    item.w = std::max(0.0f, float(m_box.width()) - item.penWidth);
    item.h = std::max(0.0f, m_height - item.penWidth);
    if (shape.stretchesWithParent())
        m_deferred.push_back({m_out->block.items.size(), false, inset});
    m_out->block.addItem(item);
}

void BandLayouter::visit(Image& image)
{
    // An element without a picture emits nothing but keeps its room.
    if (image.picture().isNull())
        return;
    PageItem item;
    item.kind = PageItem::Image;
    item.ref = m_env.document.addImage(image.picture());
    setBox(item, m_box, m_height);
    m_out->block.addItem(item);
}

void BandLayouter::visit(Region& region)
{
    // A copy, because placing the region's elements overwrites m_box. For the same reason m_height
    // and m_leaf are set only after the inner layout.
    const QRectF box = m_box;
    m_height = layoutContainer(region, box.topLeft(), float(box.height()), region.stretches());
    m_leaf = false;
}

void BandLayouter::visit(Subreport& subreport)
{
    const QRectF box = m_box;
    BlockCollector collector;
    BodyWalker walker(subreport.body(), m_env, collector);
    // Lays out the whole body now, since its height decides where the elements anchored to the
    // subreport go and how far a stretching container grows.
    walker.run();
    // Has to be read before the blocks are moved out of the collector below.
    m_height = collector.height();
    m_out->flows.push_back({float(box.x()), float(box.y()), std::move(collector.blocks())});
    m_leaf = false;
}

} // namespace report
