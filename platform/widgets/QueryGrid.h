#pragma once

#include <QTableView>

namespace widgets {

class QueryTableModel;

// A grid over a QueryTableModel with the keys of a data grid: Insert adds a
// row above the current one, Down on the last row appends one, Ctrl+Delete
// deletes the current row after asking, Esc drops the edits of the current
// row (and only then; otherwise Esc belongs to the window). In a cell being
// typed into, Esc gives up the cell only: the cell's editor claims it.
class QueryGrid : public QTableView
{
    Q_OBJECT
public:
    explicit QueryGrid(QWidget* parent = nullptr);

    void setQueryModel(QueryTableModel* model);
    QueryTableModel* queryModel() const { return m_model; }

    // The question asked before a row is deleted.
    static QString deleteQuestion();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Opens the current cell's editor again after a refused post.
    void resumeEditing();
    void followCursor();
    bool isEditingRow() const;

    QueryTableModel* m_model = nullptr;
    int m_column = 0;
    bool m_syncing = false;
    bool m_resumeEditing = false;
};

} // namespace widgets
