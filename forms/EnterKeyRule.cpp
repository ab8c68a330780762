#include "forms/EnterKeyRule.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTextEdit>

EnterKeyRule::Action EnterKeyRule::actionFor(const QWidget* focused)
{
    if (qobject_cast<const QPlainTextEdit*>(focused) || qobject_cast<const QTextEdit*>(focused))
        return Action::PassOn;
    if (qobject_cast<const QAbstractItemView*>(focused))
        return Action::NextColumn;
    return Action::NextControl;
}

void EnterKeyRule::advanceColumn(QAbstractItemView* grid)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return;
    const QModelIndex current = grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int column =
        current.isValid() && current.column() < model->columnCount() - 1 ? current.column() + 1 : 0;
    const QModelIndex next = model->index(row, column);
    if (next.isValid())
        grid->setCurrentIndex(next);
}
