#include "forms/ToolbarButton.h"

#include <algorithm>

ToolbarButton::ToolbarButton(const QString& name, ToolbarIcons::Picture picture, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setIcon(ToolbarIcons::icon(picture));
    setIconSize(QSize(20, 20));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus); // as a speed button: clicking it leaves the focus where it was
    setSizePolicy(QSizePolicy::Fixed, sizePolicy().verticalPolicy());
    // Small bold captions, as on the module's other screens: "Localizar"
    // and "Detalhes" side by side fit their 65 pixels.
    QFont f = font();
    f.setPixelSize(11);
    f.setBold(true);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(pal);
}

QSize ToolbarButton::sizeHint() const
{
    const int caption = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
    return {std::max(kWidth, caption + 2 * kCaptionMargin), QToolButton::sizeHint().height()};
}

QSize ToolbarButton::minimumSizeHint() const
{
    return sizeHint();
}
