#pragma once

#include "lookups/SearchDialog.h"
#include "lookups/SearchFilter.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QRadioButton;

// How a search dialog is offered: the list alone, or with the filter controls.
enum pgStyle
{
    pgSingle = 0,
    pgWordSearch = 1
};

// What search dialogs 2 and 5 share: the caller's SELECT shown in a grid,
// filtered by one column, one comparison and one typed value, sorted by a
// clicked title, returning one column of the chosen row. The variants
// differ in their layout, their list of comparisons, their search button
// and in what follows a search.
class FilteredSearchDialog : public SearchDialog
{
    Q_OBJECT
public:
    // Declared for callers of the older dialog; Open takes what it needs.
    int ResultField = 0;
    bool WordSearch = false;
    QWidget* TableForm = nullptr;

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QAction* Localizar1;

protected:
    // `comparisons` are the items of ComboBox2, in their order.
    FilteredSearchDialog(const QString& name, const QList<SearchFilter::Comparison>& comparisons,
                         QWidget* parent = nullptr);

    // Frames the caller's statement, opens it, offers the controls of
    // `style`, runs the window and returns column `resultField` of the
    // chosen row, or Null when the user cancels. The query is closed after.
    QVariant openSearch(const QString& sql, int resultField, int defaultField, int defaultOperator,
                        pgStyle style, const QString& orderField);

    // Clicks the search button (B_Localiza or B_Pesquisa): runs its handler,
    // even while the button is disabled, so that Enter in an empty value box
    // still searches. Failures go on to the caller.
    virtual void clickSearch() = 0;
    // What follows a search started by the search button.
    virtual void afterSearch() {}
    // Offers or hides the filter controls of `style`.
    virtual void offerStyle(pgStyle style);
    // Columns named ROWID are hidden and not offered for filtering.
    virtual bool hidesRowId() const { return false; }

    void Pesquisar1Click(QObject* sender) override;
    virtual void Localizar1Click(QObject* sender);
    void DBGrid1TitleClick(int column) override;
    virtual void QueryAfterOpen();

    // Writes the filter of the chosen column, comparison, case option and
    // typed value into the statement and opens it. A value that cannot be
    // compared with the column is refused with a message.
    void Search();
    SearchFilter::Case letterCase() const;
    // The comparison of ComboBox2's chosen item, whatever its caption reads.
    SearchFilter::Comparison comparison() const;

    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};
