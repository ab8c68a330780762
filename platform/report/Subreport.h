#pragma once

#include "platform/report/Element.h"
#include "platform/report/ReportBody.h"

namespace report {

// A child report printed in place inside a band or region: its title, groups, detail rows and
// summary flow down from the element's top across as many pages as they need, and what is
// shifted relative to the subreport follows its end. Its bands are positioned from the
// element's left edge. The element's own height is only a design size.
//
// Every time the band prints, the subreport reads its pipeline again from the first row.
class Subreport : public Element
{
public:
    Subreport() = default;

    ReportBody& body() { return m_body; }
    const ReportBody& body() const { return m_body; }

    void accept(ElementVisitor& visitor) override;

private:
    ReportBody m_body;
};

} // namespace report
