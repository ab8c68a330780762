#pragma once

#include "lookups/WordSearchPattern.h"

#include <QDialog>
#include <QVariant>
#include <vector>

class LookupGrid;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;
class ToolbarButton;
class ToolbarPanel;
namespace db {
class Query;
}

// The global search dialog: the caller writes the whole statement into
// `Query`, with the parameter "WordSearch" when `WordSearch` is on, and the
// dialog fills that parameter with the LIKE pattern of the typed word.
class TF_PesquisaGlobal : public QDialog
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
    // Field `index` (1-based) of the row of the last confirmed Open; a
    // cancelled Open leaves it as it was. Null out of range.
    QVariant GetResults(int index) const;

    // The title sort: rewrites the statement of `grid`'s query ordered by
    // the field of `column`; a statement the database rejects brings
    // "Erro no filtro!" and the previous one back.
    void OrdenaPorColuna(QTableView* grid, int column);

    // The pattern the typed word gives with the chosen search mode.
    QString pattern() const;

    ToolbarPanel* Panel_ToolBar;
    ToolbarButton* B_OK;
    ToolbarButton* B_Cancela;
    ToolbarButton* B_Tabela;
    QFrame* Panel1;
    QLabel* Label1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QLineEdit* Word_Search;
    QToolButton* B_Pesquisa;
    LookupGrid* DBGrid1;
    db::Query* Query;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Pesquisar2;

protected:
    virtual void FormShow(QObject* sender);
    virtual void B_PesquisaClick(QObject* sender);
    virtual void B_OKClick(QObject* sender);
    virtual void B_CancelaClick(QObject* sender);
    virtual void DBGrid1DblClick(QObject* sender);
    virtual void OK1Click(QObject* sender);
    virtual void Cancela1Click(QObject* sender);
    virtual void Pesquisar1Click(QObject* sender);
    virtual void Pesquisar2Click(QObject* sender);
    virtual void DBGrid1TitleClick(int column);

    void showEvent(QShowEvent* event) override;

private:
    WordSearchPattern::Mode mode() const;
    void reopen();

    std::vector<QVariant> Results;
};

// The module's single instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
