/*
 * Decides what a typed Enter does from the kind of control that has the focus. Text boxes keep it,
 * a grid moves to its next column, and other controls give it up so that the form moves the focus.
 */
#include "forms/EnterKeyRule.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The grid that `widget` is or whose cell editor it is.
QAbstractItemView* gridOf(QWidget* widget, bool* isEditor)
{
    *isEditor = false;
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* grid = qobject_cast<QAbstractItemView*>(w))
            return grid;
        *isEditor = true;
    }
    return nullptr;
}

void advanceColumn(QAbstractItemView* grid)
{
    // The row never changes: with three columns, column 0 leads to 1 and column 2 back to 0.
    // Without a current cell it starts at row 0, column 0; an empty model gives an invalid index
    // and nothing moves.
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return;
    const QModelIndex current = grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int column =
        current.isValid() && current.column() < model->columnCount() - 1 ? current.column() + 1 : 0;
    const QModelIndex next = model->index(row, column);
    // Moving on finishes the cell being edited, as leaving it does.
    if (next.isValid())
        grid->setCurrentIndex(next);
}

} // namespace

bool EnterKeyRule::apply(QWidget* focused, QChar& key)
{
    if (key != QChar(13) || !focused)
        return false;
    if (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused))
        return false;
    bool isEditor = false;
    if (QAbstractItemView* grid = gridOf(focused, &isEditor)) {
        advanceColumn(grid);
        if (isEditor)
            key = QChar();
        return false;
    }
    key = QChar();
    return true;
}
