#include "forms/ToolbarButton.h"

ToolbarButton::ToolbarButton(const QString& name, ToolbarIcons::Picture picture, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setIcon(ToolbarIcons::icon(picture));
    setIconSize(QSize(20, 20));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus); // as a speed button: clicking it leaves the focus where it was
    setFixedWidth(kWidth);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(pal);
}
