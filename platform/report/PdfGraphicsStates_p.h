#pragma once

#include "platform/report/PdfWriter_p.h"

#include <map>
#include <string>
#include <utility>

namespace report::pdf {

// The graphics states of the document's opacities: one object for each opacity of strokes
// and of fills that a page uses, shared by every page's resources.
class GraphicsStates
{
public:
    // `writer` is not owned and must outlive the states.
    explicit GraphicsStates(Writer& writer) : m_writer(writer) {}

    // The resource name of the state that sets stroking (`stroke`) or filling opacity
    // `alpha` (of 255); the state is written by write().
    std::string use(bool stroke, int alpha);
    // Writes every state used.
    void write();
    Writer::NamedObjects names() const;

private:
    static std::string name(bool stroke, int alpha);

    Writer& m_writer;
    std::map<std::pair<bool, int>, int> m_objects; // (stroke, alpha) → ExtGState object
};

} // namespace report::pdf
