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
    // Rows the grid shows however small its window is made, below its titles and a horizontal
    // scroll bar; the grid's minimum height follows from them (and so the dialog's).
    static constexpr int shownRows = 4;
    // The catalogue context of the columns' titles: a caller's column named in Portuguese
    // ("Código", "Razão Social") is titled in the session's language where the catalogue
    // holds it under this context.
    static constexpr const char* titlesContext = "LookupColumns";
    // A column's title as the grid shows it.
    static QString title(const QString& fieldName);

    // 0-based row the grid stands on, -1 without rows.
    int currentRowNumber() const;
    void goToFirstRow();

protected:
    void changeEvent(QEvent* event) override;

private:
    void keepRowsInSight();

    widgets::QueryTableModel* m_model;
};
