/*
 * Fixed text that starts with clipping to its box switched off and dispatches itself to the
 * visitor.
 */
#include "platform/report/Label.h"

#include "platform/report/ElementVisitor.h"

namespace report {

Label::Label(const QString& text) : m_text(text)
{
    setClipToBox(false);
}

void Label::accept(ElementVisitor& visitor)
{
    visitor.visit(*this);
}

} // namespace report
