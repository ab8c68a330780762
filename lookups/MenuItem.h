#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMenu>

// The menu items of the search dialogs: an action of `menu` named `name`, with its keys and the
// context in which they work. Its caption follows from the dialog's language.
inline QAction* menuItem(QMenu* menu, const char* name, const QList<QKeySequence>& keys,
                         Qt::ShortcutContext context = Qt::WidgetWithChildrenShortcut)
{
    auto* action = menu->addAction(QString());
    action->setObjectName(QString::fromUtf8(name));
    action->setShortcuts(keys);
    action->setShortcutContext(context);
    return action;
}

// Enter on either keyboard block. A function, not a list kept at namespace scope: the library
// makes its search dialogs while it loads, before such objects of its other files are set up,
// and a list read then would still be empty (the dialogs would get no Enter key at all).
inline QList<QKeySequence> enterKeys()
{
    return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
}
