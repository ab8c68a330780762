#pragma once

#include <QRectF>
#include <QString>

namespace report {

class ElementVisitor;

// Something placed in a band or region. Geometry is in millimetres from the top left corner of
// the band or region that holds it. The holder owns the element; events of the band change its
// properties before the band prints.
class Element
{
public:
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    const QRectF& geometry() const { return m_geometry; }
    void setGeometry(const QRectF& mm) { m_geometry = mm; }
    void setGeometry(double left, double top, double width, double height)
    {
        m_geometry = QRectF(left, top, width, height);
    }

    // A hidden element prints nothing and takes no room: elements shifted relative to it move
    // up into its place.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Keeps this element at its designed distance below `anchor`, a sibling in the same band or
    // region (not owned; it must live as long as this element): when the anchor stretches this
    // element moves down, when the anchor is hidden it moves up by the anchor's height. Null (the
    // default) keeps the designed position.
    Element* shiftRelativeTo() const { return m_anchor; }
    void setShiftRelativeTo(Element* anchor) { m_anchor = anchor; }

    // For lines and shapes: the element reaches down to the bottom of its band or region as
    // printed, so column rules follow a stretched row.
    bool stretchesWithParent() const { return m_stretchWithParent; }
    void setStretchWithParent(bool on) { m_stretchWithParent = on; }

    virtual void accept(ElementVisitor& visitor) = 0;

protected:
    Element() = default;

private:
    QString m_name;
    QRectF m_geometry;
    bool m_visible = true;
    bool m_stretchWithParent = false;
    Element* m_anchor = nullptr;
};

} // namespace report
