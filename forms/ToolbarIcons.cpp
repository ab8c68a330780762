/*
 * Paints the toolbar pictures with QPainter on a grid of 20 by 20 units. icon() scales the painter
 * to the pixmap's size and calls draw(), which picks the strokes for the picture and shares page()
 * and triangle() between several of them. Coordinates therefore stay within 0 to 20 whatever the
 * pixel size.
 */
#include "forms/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kNavy(0, 0, 128);
const QColor kPaper(255, 255, 255);
const QColor kAccent(0, 128, 192);

// Text lines start 3 units below the top edge, 2.5 apart, and stop 1 unit short of the bottom: the
// printer's sheet, from 1 to 9, gets lines at 4 and 6.5. The accent pen and paper brush stay set
// on return, so callers choose their own before drawing on.
void page(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kNavy, 1.2));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(kAccent, 1));
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// Here x is the left edge for both directions. The shape is 6 units wide and runs from 4 to 16,
// with its tip at 10, the middle of the grid.
void triangle(QPainter& p, bool right, qreal x)
{
    QPainterPath path;
    if (right) {
        path.moveTo(x, 4);
        path.lineTo(x + 6, 10);
        path.lineTo(x, 16);
    } else {
        path.moveTo(x + 6, 4);
        path.lineTo(x, 10);
        path.lineTo(x + 6, 16);
    }
    path.closeSubpath();
    p.fillPath(path, kNavy);
}

void draw(QPainter& p, ToolbarIcons::Picture picture)
{
    using P = ToolbarIcons::Picture;
    switch (picture) {
    case P::Exit: // an open door and an arrow leaving through it
        p.setPen(QPen(kNavy, 1.5));
        p.setBrush(QColor(230, 230, 240));
        p.drawRect(QRectF(3, 2, 9, 16));
        p.setPen(QPen(QColor(176, 0, 0), 2));
        p.drawLine(QPointF(8, 10), QPointF(18, 10));
        p.drawLine(QPointF(14, 6), QPointF(18, 10));
        p.drawLine(QPointF(14, 14), QPointF(18, 10));
        break;
    case P::View: // a page under a magnifying glass
        page(p, QRectF(2, 1, 11, 15));
        p.setPen(QPen(kNavy, 2));
        // Partly transparent, so the page drawn before it shows through the glass.
        p.setBrush(QColor(200, 230, 255, 180));
        p.drawEllipse(QRectF(8, 8, 7, 7));
        p.drawLine(QPointF(14, 14), QPointF(18.5, 18.5));
        break;
    case P::Print: // a printer with its sheet
        page(p, QRectF(5, 1, 10, 8));
        p.setPen(QPen(kNavy, 1.2));
        p.setBrush(QColor(190, 190, 205));
        p.drawRoundedRect(QRectF(1.5, 8, 17, 7), 1.5, 1.5);
        // Drawn after the body so that the sheet covers its lower edge and seems to come out of
        // it.
        p.setBrush(kPaper);
        p.drawRect(QRectF(5, 13, 10, 5));
        p.fillRect(QRectF(14.5, 9.5, 2, 1.5), QColor(0, 160, 0));
        break;
    case P::Export: // a page with an arrow going out
        page(p, QRectF(2, 2, 11, 15));
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawLine(QPointF(9, 12), QPointF(18, 12));
        p.drawLine(QPointF(15, 9), QPointF(18, 12));
        p.drawLine(QPointF(15, 15), QPointF(18, 12));
        break;
    case P::Send: // an envelope
        p.setPen(QPen(kNavy, 1.3));
        p.setBrush(QColor(255, 250, 220));
        p.drawRect(QRectF(1.5, 5, 17, 11));
        p.drawLine(QPointF(1.5, 5), QPointF(10, 11));
        p.drawLine(QPointF(18.5, 5), QPointF(10, 11));
        break;
    case P::Locate: // a magnifying glass
        p.setPen(QPen(kNavy, 2));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QRectF(2.5, 2.5, 10, 10));
        p.setPen(QPen(kNavy, 3));
        p.drawLine(QPointF(11.5, 11.5), QPointF(17.5, 17.5));
        break;
    case P::Details: // a list with bullets
        // Rows begin at 3, 7, 11 and 15; bullets 3 units high leave a gap of 1, and the last ends
        // at 18.
        for (int i = 0; i < 4; ++i) {
            p.fillRect(QRectF(2, 3 + i * 4, 3, 3), kAccent);
            p.fillRect(QRectF(7, 4 + i * 4, 11, 1.5), kNavy);
        }
        break;
    case P::Chart: // three bars on an axis
        // Top and height add up to 17 for the three bars, so they stand level on the axis drawn at
        // 17.5.
        p.fillRect(QRectF(4, 10, 3, 7), QColor(0, 128, 0));
        p.fillRect(QRectF(9, 5, 3, 12), kAccent);
        p.fillRect(QRectF(14, 8, 3, 9), QColor(176, 0, 0));
        p.setPen(QPen(kNavy, 1.2));
        p.drawLine(QPointF(2, 17.5), QPointF(18, 17.5));
        break;
    case P::First:
        p.fillRect(QRectF(4, 4, 2, 12), kNavy);
        triangle(p, false, 7);
        break;
    case P::Prior:
        triangle(p, false, 7);
        break;
    case P::Next:
        triangle(p, true, 7);
        break;
    // Mirrors First: the triangle spans 7 to 13 and the bar 14 to 16, where First has its bar at 4
    // to 6.
    case P::Last:
        triangle(p, true, 7);
        p.fillRect(QRectF(14, 4, 2, 12), kNavy);
        break;
    }
}

} // namespace

QIcon ToolbarIcons::icon(Picture picture)
{
    QIcon icon;
    // The size of 20 matches the icon size of ToolbarButton; 40 gives Qt a sharp picture for
    // screens with a pixel ratio of 2.
    for (const int size : {20, 40}) {
        QPixmap pixmap(size, size);
        // A new pixmap has undefined contents, so it must be cleared before drawing.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 20.0, size / 20.0);
        draw(p, picture);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
