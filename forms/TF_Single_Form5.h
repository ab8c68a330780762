#pragma once

#include "forms/TF_Global_Form5.h"

class QAction;
class QMenu;
class ToolbarButton;

// A window with the exit button and the keyboard rules of the module: Enter
// moves to the next control as Tab does, Esc closes the window through the
// exit button. Descendants replace the handlers below and call the base one
// first.
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    ToolbarButton* B_Sair() const { return m_sair; }
    QMenu* PopupMenu3() const { return m_popup; }
    QAction* Sair1() const { return m_sair1; }

    // Calls FormDestroy, then deletes the window once control returns to the
    // event loop.
    void release();

protected:
    // Runs once, just before the window is first shown, when the descendant
    // is complete: lets the pending window events through.
    virtual void FormCreate(QObject* sender);
    // Every time the window is shown.
    virtual void FormShow(QObject* sender);
    // From release(), before the window goes.
    virtual void FormDestroy(QObject* sender);
    // Sees every key of the window before its control does (the Enter rule);
    // a null key is kept from the control.
    virtual void FormKeyPress(QObject* sender, QChar& key);
    // Closes the window.
    virtual void B_SairClick(QObject* sender);
    // Esc: clicks B_Sair, so that whatever B_Sair does runs.
    virtual void Sair1Click(QObject* sender);

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    ToolbarButton* m_sair;
    QMenu* m_popup;
    QAction* m_sair1;
    bool m_created = false;
};
