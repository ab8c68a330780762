#pragma once

#include "platform/report/ElementVisitor.h"
#include "platform/report/TextMeasurer_p.h"

#include <QPointF>
#include <QRectF>
#include <memory>
#include <vector>

namespace report {

class Band;
class Element;
class ElementContainer;
class TextElement;
class ValueSource;
struct BandOutput;
struct LayoutEnv;

// Lays out one band for one row: runs its event, places the visible elements (stretching texts
// and regions, moving what is shifted relative to them), writes their items and lays out the
// subreports inside it. Where the band then goes on the page is the paginator's business.
class BandLayouter : private ElementVisitor
{
public:
    explicit BandLayouter(LayoutEnv& env);
    ~BandLayouter();

    // Fills `out` (emptied first) and returns true, or returns false when the band prints
    // nothing (hidden, or empty with no height).
    bool layout(Band& band, ValueSource& values, BandOutput& out);

private:
    struct Placement
    {
        float top = 0;
        float height = 0;
        quint8 state = 0;
        bool visible = false;
    };
    struct Pass
    {
        const std::vector<std::unique_ptr<Element>>& elements;
        Placement* placed;
        QPointF origin;
        float contentBottom = 0;
        // The same without the rules and boxes that follow the container's height.
        float ownBottom = 0;
    };
    // An item of a line or shape that reaches to the bottom of its container, completed once
    // the container's height is known.
    struct Deferred
    {
        size_t item;
        bool move; // a bottom rule moves down; the others grow
        float inset;
    };

    float layoutContainer(const ElementContainer& container, QPointF origin, float designHeight,
                          bool stretch);
    void place(Pass& pass, size_t index);
    void emitText(const TextElement& element, const QString& text);

    void visit(Label& label) override;
    void visit(DataText& text) override;
    void visit(Total& total) override;
    void visit(SystemVariable& variable) override;
    void visit(Line& line) override;
    void visit(Shape& shape) override;
    void visit(Image& image) override;
    void visit(Region& region) override;
    void visit(Subreport& subreport) override;

    LayoutEnv& m_env;
    ValueSource* m_values = nullptr;
    BandOutput* m_out = nullptr;
    // The element being visited, in points from the band's top left corner, and the height it
    // prints with, which a visit may raise.
    QRectF m_box;
    float m_height = 0;
    // False when the visited element was a region or subreport, whose content records its own
    // extent.
    bool m_leaf = true;
    std::vector<Deferred> m_deferred;
    std::vector<TextMeasurer::Line> m_lines;
};

} // namespace report
