#pragma once

#include <QFrame>

class QHBoxLayout;
class ToolbarButton;

// The white strip across the top of every form of the module: a thin top
// margin, the row of buttons `ToolBar1` and a line under it.
class ToolbarPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ToolbarPanel(QWidget* parent = nullptr);

    QWidget* toolBar() const { return m_toolBar; }
    // Buttons and dividers go in from left to right.
    void add(QWidget* item);
    // A gap of 8 pixels with a vertical line between two groups of buttons.
    QWidget* addDivider(const QString& name);

    static constexpr int kButtonHeight = 44;

private:
    QWidget* m_toolBar;
    QHBoxLayout* m_row;
};
