#pragma once

#include <QString>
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

protected:
    // The texts follow the session's language. Descendants that set texts of their own call
    // the base first and then set theirs.
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    ToolbarPanel* m_toolbar;
    QWidget* m_client;
    // The title this class gave the window, as last translated: a descendant's own title
    // is not replaced.
    QString m_placeholderTitle;
};
