#pragma once

#include "forms/ToolbarIcons.h"

#include <QToolButton>

// A button of a form's toolbar: flat, bold navy caption under its picture.
// The caption's '&' marks the Alt key that clicks it. Buttons are kWidth wide; a caption
// that does not fit (a longer translation) widens its button instead of being cut short.
class ToolbarButton : public QToolButton
{
    Q_OBJECT
public:
    ToolbarButton(const QString& name, ToolbarIcons::Picture picture, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Toolbar buttons are this wide at least; their height follows the toolbar.
    static constexpr int kWidth = 65;
    // Room left and right of a caption.
    static constexpr int kCaptionMargin = 4;
};
