#pragma once

#include <QWidget>

class ToolbarPanel;

// The look shared by the module's windows: the white toolbar strip across the
// top and the client area under it. It has no behaviour of its own.
class TF_Global_Form5 : public QWidget
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    ToolbarPanel* Panel_ToolBar() const { return m_toolbar; }
    // Where a descendant lays out its controls.
    QWidget* clientArea() const { return m_client; }

private:
    ToolbarPanel* m_toolbar;
    QWidget* m_client;
};
