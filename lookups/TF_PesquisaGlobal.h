#pragma once

#include "lookups/SearchDialog.h"
#include "lookups/WordSearchPattern.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

// The global search dialog: the caller writes the whole statement into
// `Query`, with the parameter "WordSearch" when `WordSearch` is on, and the
// dialog fills that parameter with the LIKE pattern of the typed word.
class TF_PesquisaGlobal : public SearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    // 1-based number of the field Open returns.
    int ResultField = 1;
    bool WordSearch = false;
    QWidget* TableForm = nullptr;

    // Runs the window on the statement the caller put into `Query`; returns
    // field `ResultField` of the confirmed row, or Null when the user
    // cancels. The query is closed after.
    QVariant Open();

    // The title sort: rewrites the statement of `grid`'s query ordered by
    // the field of `column`; a statement the database rejects brings
    // "Erro no filtro!" and the previous one back.
    void OrdenaPorColuna(QTableView* grid, int column);

    // The pattern the typed word gives with the chosen search mode.
    QString pattern() const;

    QLabel* Label1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QLineEdit* Word_Search;
    QToolButton* B_Pesquisa;
    QAction* Pesquisar2;

protected:
    void FormShow(QObject* sender) override;
    virtual void B_PesquisaClick(QObject* sender);
    void Pesquisar1Click(QObject* sender) override;
    virtual void Pesquisar2Click(QObject* sender);
    void DBGrid1TitleClick(int column) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    WordSearchPattern::Mode mode() const;
    void reopen();
};

// The module's single instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
