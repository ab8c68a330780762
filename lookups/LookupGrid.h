#pragma once

#include <QTableView>

namespace widgets {
class QueryTableModel;
}

// The read-only grid of the search dialogs over their query: bold titles
// that can be clicked, one current row that the chosen value is read from.
class LookupGrid : public QTableView
{
    Q_OBJECT
public:
    explicit LookupGrid(const QString& name, QWidget* parent = nullptr);

    widgets::QueryTableModel* queryModel() const { return m_model; }
    // 0-based row the grid stands on, -1 without rows.
    int currentRowNumber() const;
    void goToFirstRow();

private:
    widgets::QueryTableModel* m_model;
};
