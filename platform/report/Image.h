#pragma once

#include "platform/report/Element.h"

#include <QImage>

namespace report {

// A picture stretched to fill its box; the aspect ratio is not kept, as the layouts size the
// company logo box themselves. A null picture prints nothing.
class Image : public Element
{
public:
    explicit Image(const QImage& picture = QImage());

    const QImage& picture() const { return m_picture; }
    // The image is copied (implicitly shared), so the caller may release its own at once.
    void setPicture(const QImage& picture) { m_picture = picture; }

    void accept(ElementVisitor& visitor) override;

private:
    QImage m_picture;
};

} // namespace report
