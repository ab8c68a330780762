#pragma once

#include "forms/TF_Single_Form5.h"

class QPrintDialog;
class QPrinter;
class QTableView;

// The window of a consultation: a toolbar with search, details, print and
// chart buttons (descendants bind, show or hide them) and a grid that
// re-sorts by the column whose title is clicked.
class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    ToolbarButton* B_Localiza() const { return m_localiza; }
    ToolbarButton* b_detalhe() const { return m_detalhe; }
    ToolbarButton* b_imprime() const { return m_imprime; }
    ToolbarButton* b_grafico() const { return m_grafico; }
    // Created on first use: the printer list is only read when needed.
    QPrintDialog* PrintDialog1();

    // Sorts `grid` (over a widgets::QueryTableModel) by the field of
    // `column`: the query is reopened with the ordering written into its
    // statement. When the reopen fails the statement goes back to what it
    // was, and the failure goes on to the caller.
    void CliqueTitulo(QTableView* grid, int column);
    // Binds the grid's title clicks to CliqueTitulo.
    void sortOnTitleClick(QTableView* grid);

protected:
    // Ends the editing of the focused control first: its exit check runs
    // before the search. Descendants that search call it first.
    virtual void B_LocalizaClick(QObject* sender);

    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    ToolbarButton* m_localiza;
    ToolbarButton* m_detalhe;
    ToolbarButton* m_imprime;
    ToolbarButton* m_grafico;
    QPrinter* m_printer = nullptr;
    QPrintDialog* m_printDialog = nullptr;
};
