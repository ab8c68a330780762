#pragma once

#include "lookups/FilteredSearchDialog.h"

class QFrame;
class QKeyEvent;

// Search dialog 5, the one the report screen's code fields use (F3): the
// search button sits in the toolbar, is enabled only while a value is
// typed, and a search that finds exactly one row closes the dialog with it.
class TF_PesquisaGlobal5 : public FilteredSearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);

    // Shows the rows of `SQL` and returns column `ResultField` (1-based) of
    // the row the user confirms, or Null when the user cancels. With
    // pgWordSearch the filter is offered on column `DefaultField` with
    // comparison `DefaultOperator` ("Iniciado", "Finalizado", "Contendo",
    // "=", "<", "<=", ">", ">=", "<>", 1-based); `OrderField`, when not
    // blank, orders the rows from the start.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString& OrderField = {});

    ToolbarButton* B_Localiza;
    QFrame* Panel2;
    // 1 while the filter controls are offered.
    int tag() const { return m_tag; }

protected:
    void clickSearch() override;
    void offerStyle(pgStyle style) override;
    bool hidesRowId() const override { return true; }

    void FormShow(QObject* sender) override;
    virtual void B_LocalizaClick(QObject* sender);
    virtual void Word_SearchChange(QObject* sender);
    // Enter in the value box searches, through the box's shortcut (Localizar1); a Return or
    // Enter that reaches the box as a key all the same searches here.
    virtual void Word_SearchKeyDown(QObject* sender, QKeyEvent* key);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    // One matching row is the answer: the dialog closes with it. With more,
    // the grid stands on the first and the user chooses.
    void autoConfirm();

    int m_tag = 0;
};

// The module's single instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
