#pragma once

#include "forms/ToolbarIcons.h"

#include <QToolButton>

// A button of a form's toolbar: flat, bold navy caption under its picture.
// The caption's '&' marks the Alt key that clicks it.
class ToolbarButton : public QToolButton
{
    Q_OBJECT
public:
    ToolbarButton(const QString& name, ToolbarIcons::Picture picture, QWidget* parent = nullptr);

    // Toolbar buttons are this wide; their height follows the toolbar.
    static constexpr int kWidth = 65;
};
