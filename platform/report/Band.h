#pragma once

#include "platform/report/BandKind.h"
#include "platform/report/ElementContainer.h"

#include <functional>

namespace report {

// A horizontal strip of the report printed as a unit: it never splits across pages, except
// where a subreport inside it flows on (see Subreport).
class Band : public ElementContainer
{
public:
    explicit Band(BandKind kind, double heightMm = 0);

    BandKind kind() const { return m_kind; }

    // Designed height in millimetres. A band of height 0 with nothing in it prints nothing.
    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }

    // A stretching band takes the height its content needs: it grows with word-wrapped texts,
    // regions and subreports and shrinks when content is hidden. Otherwise it keeps its height.
    bool stretches() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Runs every time the band is about to print, before its visibility is looked at, so it can
    // hide or show the band and its elements or change captions and pictures. Exceptions leave
    // the layout. For a group footer the pipeline already stands on the row after the group
    // (that is how the group's end was seen); the footer's fields still print the group's last
    // row.
    std::function<void(Band&)> beforePrint;

private:
    BandKind m_kind;
    double m_height;
    bool m_stretch = false;
    bool m_visible = true;
};

} // namespace report
