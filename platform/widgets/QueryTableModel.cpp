/*
 * Presents the query's rows to a view without copying them: every count and cell is read from the
 * query on demand, so its signals need only be turned into model resets or repaints. Edits go
 * through the query's cursor, so setData first brings the cursor to the edited row. The model's
 * own editing state is m_insertTouched, which setData alone raises; leaveRow uses it to choose
 * between cancelling and posting a new row.
 */
#include "platform/widgets/QueryTableModel.h"

#include "platform/db/Query.h"
#include "platform/ui/Dispatcher.h"
#include "platform/widgets/CellText.h"

#include <QCoreApplication>

namespace widgets {

namespace {

QMetaType::Type kindOf(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Float:
        return QMetaType::Double;
    case db::FieldType::DateTime:
        return QMetaType::QDateTime;
    default:
        return QMetaType::QString;
    }
}

} // namespace

QueryTableModel::QueryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryTableModel::setQuery(db::Query* query)
{
    beginResetModel();
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    m_insertTouched = false;
    if (m_query) {
        // Posts, deletes, inserts and reopening change the rows: the grid
        // reads them again. A changed value repaints only the current row.
        connect(m_query, &db::Query::dataSetChanged, this, [this] {
            // Nothing happens between the two calls because the query has already changed; the
            // reset just makes views ask again.
            beginResetModel();
            endResetModel();
        });
        connect(m_query, &db::Query::recordChanged, this, [this] {
            const int row = currentRow();
            if (row >= 0 && row < rowCount())
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        // QPointer is cleared before destroyed is emitted, so after this reset the model reports
        // no rows and no columns.
        connect(m_query, &QObject::destroyed, this, [this] {
            beginResetModel();
            endResetModel();
        });
    }
    endResetModel();
}

QString QueryTableModel::fieldName(int column) const
{
    if (!m_query || column < 0 || column >= m_query->fieldCount())
        return {};
    return m_query->column(column).name;
}

int QueryTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_query || !m_query->isActive())
        return 0;
    return m_query->recordCount();
}

int QueryTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_query || !m_query->isActive())
        return 0;
    return m_query->fieldCount();
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The editor opens on the same formatted text that is displayed, and setData parses that
        // format back.
        return CellText::display(m_query->cellAt(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        if (m_query->column(index.column()).type == db::FieldType::Float)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        const QString field = fieldName(section);
        // A caption set by hand wins, then the translation, then the bare field name. Keys are in
        // upper case, so the case of the field name does not matter.
        if (const auto caption = m_captions.constFind(field.toUpper());
            caption != m_captions.cend())
            return *caption;
        if (m_captionContext)
            return QCoreApplication::translate(m_captionContext, field.toUtf8().constData());
        return field;
    }
    return {};
}

void QueryTableModel::setCaption(const QString& field, const QString& caption)
{
    m_captions.insert(field.toUpper(), caption);
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void QueryTableModel::setCaptionContext(const char* context)
{
    m_captionContext = context;
    retranslateCaptions();
}

void QueryTableModel::retranslateCaptions()
{
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_query && m_query->isInMemory())
        f |= Qt::ItemIsEditable;
    return f;
}

bool QueryTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_query)
        return false;
    bool stored = false;
    ui::Dispatcher::run(m_query, [&] {
        // Read before anything else is touched: text that cannot be converted throws here, with
        // the cursor unmoved and no edit begun, and `stored` stays false.
        const QVariant cell =
            CellText::read(value.toString(), kindOf(m_query->column(index.column()).type));
        if (index.row() != currentRow())
            moveTo(index.row());
        // A row already in edit or insert state takes further values as it is.
        if (m_query->state() == db::Query::State::Browse)
            m_query->edit();
        m_query->field(index.column()).setValue(cell);
        m_insertTouched = true;
        stored = true;
    });
    return stored;
}

int QueryTableModel::currentRow() const
{
    if (!m_query || !m_query->isActive() || m_query->isEmpty())
        return -1;
    return m_query->recNo() - 1;
}

// Settles the row being edited before the cursor goes elsewhere; m_query must not be null. If post
// throws, the flag keeps its value, so a refused new row still counts as typed into and the next
// attempt posts it again instead of cancelling it.
void QueryTableModel::leaveRow()
{
    if (m_query->state() == db::Query::State::Insert && !m_insertTouched) {
        m_query->cancel();
    } else if (m_query->state() != db::Query::State::Browse) {
        m_query->post();
    }
    m_insertTouched = false;
}

void QueryTableModel::moveTo(int row)
{
    if (!m_query || !m_query->isActive() || row == currentRow())
        return;
    // Both values are taken before leaveRow, which can change the state and the cursor. With an
    // untouched new row at 2, a move to row 5 must end at 4 once that row is cancelled, while a
    // move to row 1 stays at 1.
    const int current = currentRow();
    const bool untouchedInsert = m_query->state() == db::Query::State::Insert && !m_insertTouched;
    leaveRow();
    // The cancelled row no longer takes room above the target.
    if (untouchedInsert && row > current)
        --row;
    // Checked against the count as it is after leaveRow, since a cancelled insert shortens the
    // table.
    if (row >= 0 && row < m_query->recordCount())
        m_query->setRecNo(row + 1);
}

void QueryTableModel::insertAt(int row)
{
    if (!m_query)
        return;
    leaveRow();
    // With 3 rows, row 3 appends, while row 1 puts the cursor on record 2 and inserts before it.
    // An empty query always appends.
    if (row >= m_query->recordCount()) {
        m_query->append();
    } else {
        m_query->setRecNo(row + 1);
        m_query->insert();
    }
    m_insertTouched = false;
}

void QueryTableModel::deleteCurrent()
{
    if (!m_query)
        return;
    // Unlike moveTo and insertAt, this does not call leaveRow, so pending edits of the row are not
    // posted first.
    m_query->deleteRecord();
    m_insertTouched = false;
}

void QueryTableModel::cancel()
{
    if (!m_query)
        return;
    m_query->cancel();
    m_insertTouched = false;
}

} // namespace widgets
