/*
 * Hands a picture element to the visitor; its static type selects visit(Image&).
 */
#include "platform/report/Image.h"

#include "platform/report/ElementVisitor.h"

namespace report {

Image::Image(const QImage& picture) : m_picture(picture) {}

void Image::accept(ElementVisitor& visitor)
{
    visitor.visit(*this);
}

} // namespace report
