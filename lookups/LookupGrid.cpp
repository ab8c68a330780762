/*
 * A table view over a model it creates and owns. Each model reset that brings columns refits the
 * widths and then the minimum height, and a language change does the same once the captions are
 * retranslated. Dialogs give the model its query and then ask the grid only for the row it stands
 * on.
 */
#include "lookups/LookupGrid.h"

#include "platform/widgets/QueryTableModel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

LookupGrid::LookupGrid(const QString& name, QWidget* parent) : QTableView(parent)
{
    setObjectName(name);
    m_model = new widgets::QueryTableModel(this);
    m_model->setCaptionContext(titlesContext);
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false); // the statement sorts, not the view
    setTabKeyNavigation(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    // Columns as wide as what they show (Qt measures the first thousand rows), with room for
    // the sort arrow while it shows; the titles' height is known once there are columns.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_model->columnCount() == 0)
            return;
        resizeColumnsToContents();
        keepRowsInSight();
    });
    // Gives the grid its minimum height before there are columns, so the dialog can already be
    // laid out around it.
    keepRowsInSight();
}

QString LookupGrid::title(const QString& fieldName)
{
    return QCoreApplication::translate(titlesContext, fieldName.toUtf8().constData());
}

void LookupGrid::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_model->columnCount() > 0) {
        m_model->retranslateCaptions();
        resizeColumnsToContents();
        keepRowsInSight();
    }
    QTableView::changeEvent(event);
}

void LookupGrid::keepRowsInSight()
{
    // Until there are columns, one row's height stands in for the titles. With a frame of 1,
    // titles of 24, rows of 20 and a scroll bar of 16, the minimum is 2 + 24 + 4 * 20 + 16 = 122.
    const int titles = m_model->columnCount() > 0 ? horizontalHeader()->sizeHint().height()
                                                  : verticalHeader()->defaultSectionSize();
    setMinimumHeight(2 * frameWidth() + titles +
                     shownRows * verticalHeader()->defaultSectionSize() +
                     horizontalScrollBar()->sizeHint().height());
}

int LookupGrid::currentRowNumber() const
{
    if (m_model->rowCount() == 0)
        return -1;
    const QModelIndex current = currentIndex();
    // Rows without a current cell count as standing on the first row.
    return current.isValid() ? current.row() : 0;
}

void LookupGrid::goToFirstRow()
{
    if (m_model->rowCount() == 0)
        return;
    // Looks for the first visible column but stops at the last one even if that is hidden: with
    // columns 0 and 1 of three hidden, it settles on 2.
    int column = 0;
    while (column < m_model->columnCount() - 1 && isColumnHidden(column))
        ++column;
    setCurrentIndex(m_model->index(0, column));
}
