#include "platform/widgets/QueryGrid.h"

#include "platform/db/Query.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/widgets/QueryTableModel.h"

#include <QItemSelectionModel>
#include <QKeyEvent>

namespace widgets {
namespace {

// The highlight of a grid over a query never leaves the query's cursor: a row whose post was
// refused keeps the cursor, so it keeps the highlight too, whatever the view selects on its way
// to the row it was asked for.
class CursorSelection : public QItemSelectionModel
{
public:
    CursorSelection(QueryTableModel* model, QObject* parent)
        : QItemSelectionModel(model, parent), m_model(model)
    {
    }

    using QItemSelectionModel::select;
    void select(const QItemSelection& selection, SelectionFlags command) override
    {
        const int cursor = m_model->currentRow();
        const QModelIndex current = currentIndex();
        for (const QModelIndex& index : selection.indexes()) {
            if (cursor >= 0 && index.row() != cursor) {
                if (current.isValid() && current.row() == cursor)
                    QItemSelectionModel::select(QItemSelection(current, current), ClearAndSelect);
                return;
            }
        }
        QItemSelectionModel::select(selection, command);
    }

private:
    QueryTableModel* m_model;
};

} // namespace

QueryGrid::QueryGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
}

QString QueryGrid::deleteQuestion()
{
    return tr("Excluir o registro?");
}

void QueryGrid::setQueryModel(QueryTableModel* model)
{
    m_model = model;
    setModel(model);
    QItemSelectionModel* plain = selectionModel();
    setSelectionModel(new CursorSelection(model, this));
    delete plain;
    // After a reset (post, insert, delete, reopen) the grid stands where the
    // query's cursor stands.
    connect(model, &QAbstractItemModel::modelReset, this, &QueryGrid::followCursor);
    followCursor();
}

void QueryGrid::followCursor()
{
    if (!m_model)
        return;
    const int row = m_model->currentRow();
    if (row < 0)
        return;
    m_syncing = true;
    setCurrentIndex(
        m_model->index(row, std::min(m_column, std::max(0, m_model->columnCount() - 1))));
    m_syncing = false;
}

bool QueryGrid::isEditingRow() const
{
    return m_model && m_model->query() && m_model->query()->isActive() &&
           m_model->query()->state() != db::Query::State::Browse;
}

void QueryGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        m_column = current.column();
    if (m_syncing || !m_model || !current.isValid() || current.row() == m_model->currentRow())
        return;
    const int from = m_model->currentRow();
    ui::Dispatcher::run(this, [&] { m_model->moveTo(current.row()); });
    // The grid stands where the cursor ended: on the cell being edited when
    // its post was refused, one row up when a cancelled insert made room.
    if (m_model->currentRow() == from && previous.isValid()) {
        m_column = previous.column();
        // The refused cell is typed into again, once the key or click that was refused is
        // through and the window is back from the warning, which took the focus.
        m_resumeEditing = true;
        QMetaObject::invokeMethod(this, &QueryGrid::resumeEditing, Qt::QueuedConnection);
    }
    if (currentIndex().row() != m_model->currentRow()) {
        followCursor();
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
    }
}

void QueryGrid::resumeEditing()
{
    if (!m_resumeEditing || !isActiveWindow())
        return; // again when the window is active
    m_resumeEditing = false;
    setFocus(Qt::OtherFocusReason);
    const QModelIndex cell = currentIndex();
    if (cell.isValid() && (model()->flags(cell) & Qt::ItemIsEditable))
        edit(cell);
}

void QueryGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // After the window has put its focus back where it was.
    if (event->type() == QEvent::ActivationChange && m_resumeEditing && isActiveWindow())
        QMetaObject::invokeMethod(this, &QueryGrid::resumeEditing, Qt::QueuedConnection);
}

bool QueryGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && isEditingRow()) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void QueryGrid::keyPressEvent(QKeyEvent* event)
{
    if (!m_model || !m_model->query() || !m_model->query()->isActive()) {
        QTableView::keyPressEvent(event);
        return;
    }
    const bool editable = m_model->query()->isInMemory();
    const int row = m_model->currentRow();
    if (event->key() == Qt::Key_Escape && isEditingRow()) {
        ui::Dispatcher::run(this, [&] { m_model->cancel(); });
        return;
    }
    if (editable && event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        ui::Dispatcher::run(this, [&] { m_model->insertAt(std::max(0, row)); });
        return;
    }
    if (editable && event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        ui::Dispatcher::run(this, [&] {
            if (m_model->query()->isEmpty())
                return;
            if (ui::MessageDialog::show(deleteQuestion(), ui::MessageDialog::Kind::Confirmation,
                                        ui::MessageDialog::Ok | ui::MessageDialog::Cancel) ==
                ui::MessageDialog::Ok)
                m_model->deleteCurrent();
        });
        return;
    }
    if (editable && event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier &&
        row == m_model->rowCount() - 1 && m_model->query()->state() != db::Query::State::Insert) {
        ui::Dispatcher::run(this, [&] { m_model->insertAt(m_model->rowCount()); });
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace widgets
