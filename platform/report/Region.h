#pragma once

#include "platform/report/Element.h"
#include "platform/report/ElementContainer.h"

namespace report {

// A box inside a band that holds elements and subreports, positioned from the region's top
// left corner. Hiding the region hides all of it. A stretching region takes the height its
// content needs (growing with a subreport, shrinking when content is hidden); elements shifted
// relative to it follow.
class Region : public Element, public ElementContainer
{
public:
    Region() = default;

    bool stretches() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }

    void accept(ElementVisitor& visitor) override;

private:
    bool m_stretch = true;
};

} // namespace report
