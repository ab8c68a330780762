/*
 * Builds a top-level window and turns its show, key and exit events into virtual handlers that
 * descendants override, run through ui::Dispatcher. The exit button, Escape and the context menu
 * share one path: Sair1Click clicks the button, whose B_SairClick calls close(). FormCreate waits
 * for the first showEvent, because a virtual call from the constructor would not reach a
 * descendant's override.
 */
#include "forms/TF_Single_Form5.h"

#include "forms/EnterKeyRule.h"
#include "forms/KeyPreview.h"
#include "forms/ToolbarButton.h"
#include "forms/ToolbarPanel.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/PopupKeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Form5"));
    ui::keepEscapeInPopups();
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    m_sair = new ToolbarButton(QStringLiteral("B_Sair"), ToolbarIcons::Picture::Exit);
    Panel_ToolBar()->add(m_sair);
    ui::connectHandler(m_sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(m_sair); });

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu3"));
    m_sair1 = new QAction(this);
    m_sair1->setObjectName(QStringLiteral("Sair1"));
    m_sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    m_sair1->setShortcutContext(Qt::WindowShortcut);
    m_popup->addAction(m_sair1);
    addAction(m_sair1); // the shortcut is live in every control of the window
    ui::connectHandler(m_sair1, &QAction::triggered, this, [this](bool) { Sair1Click(m_sair1); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(mapToGlobal(at)); });

    // The key is passed by reference, so a change made in FormKeyPress gets back to the preview.
    new KeyPreview(this, [this](QWidget* focused, QChar& key) {
        ui::Dispatcher::run(focused, [&] { FormKeyPress(focused, key); });
    });
    retranslateUi();
}

void TF_Single_Form5::retranslateUi()
{
    m_sair->setText(tr("&Sair"));
    m_sair->setToolTip(tr("Fechar a tela"));
    m_sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::changeEvent(QEvent* event)
{
    TF_Global_Form5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void TF_Single_Form5::release()
{
    // Called here and not from a destructor, where the descendant's override would already be out
    // of reach.
    ui::Dispatcher::run(this, [this] { FormDestroy(this); });
    deleteLater();
}

void TF_Single_Form5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    if (!m_created) {
        // Set before FormCreate runs: processEvents() there may deliver another show event, which
        // would otherwise create the form a second time.
        m_created = true;
        ui::Dispatcher::run(this, [this] { FormCreate(this); });
    }
    ui::Dispatcher::run(this, [this] { FormShow(this); });
}

void TF_Single_Form5::FormCreate(QObject*)
{
    QCoreApplication::processEvents();
}

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormDestroy(QObject*) {}

void TF_Single_Form5::FormKeyPress(QObject* sender, QChar& key)
{
    if (EnterKeyRule::apply(qobject_cast<QWidget*>(sender), key))
        focusNextChild();
}

void TF_Single_Form5::B_SairClick(QObject*)
{
    close();
}

void TF_Single_Form5::Sair1Click(QObject*)
{
    // click() does nothing on a disabled button, so disabling B_Sair also disables Esc and the
    // menu entry.
    m_sair->click();
}
