#pragma once

#include <QDialog>
#include <QVariant>
#include <functional>
#include <vector>

class LookupGrid;
class QAction;
class QFrame;
class QMenu;
class QVBoxLayout;
class ToolbarButton;
class ToolbarPanel;
namespace db {
class Query;
}

// What every search dialog of the module is made of: a toolbar with OK and Cancela, a filter
// area, a grid over the caller's query, the grid's menu (search, OK, Cancela) and the filter
// area's menu with its one search item; and what their buttons, items, double click and title
// click start. The dialogs differ in their filter area, their captions and the reach of their
// keys, and in what a search does.
class SearchDialog : public QDialog
{
    Q_OBJECT
public:
    // Field `index` (1-based) of the row of the last confirmed Open; a cancelled Open leaves it
    // as it was. Null out of range.
    QVariant GetResults(int index) const;

    ToolbarPanel* Panel_ToolBar;
    ToolbarButton* B_OK;
    ToolbarButton* B_Cancela;
    ToolbarButton* B_Tabela;
    QFrame* Panel1;
    LookupGrid* DBGrid1 = nullptr;
    db::Query* Query = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;

protected:
    // The captions of the menus' search items and where their keys work: F3 and Escape within
    // `windowKeys`, Enter on OK within `okKeys`. The captions are Portuguese source texts of the
    // catalogue's context "SearchDialog" (QT_TRANSLATE_NOOP), shown in the session's language.
    struct Menus
    {
        const char* search;
        Qt::ShortcutContext windowKeys;
        Qt::ShortcutContext okKeys;
        const char* areaItemName;
        const char* areaItem;
    };

    // Builds the toolbar and the empty filter area; the dialog fills the area and then asks for
    // the grid, so that the tab order runs from the filter to the grid.
    SearchDialog(const QString& name, QWidget* parent);

    // The grid and its query on the module's database, below the filter area.
    void addGrid();
    // Builds both menus and connects every shared control to its handler; `areaItemClicked`
    // handles the filter area's item, which is returned. Where the items are added (and so
    // where their keys work) is the dialog's own choice.
    QAction* addMenus(const Menus& menus, std::function<void()> areaItemClicked);
    // A right click on `widget` pops `menu` up.
    void popUp(QWidget* widget, QMenu* menu);
    // Gives the filter area, once its layout is built, the height of its design, or what its
    // controls need where that is more (a larger font), so that they never overlap.
    void setFilterAreaHeight(int designHeight);

    virtual void FormShow(QObject* sender) = 0;
    virtual void B_OKClick(QObject* sender);
    virtual void B_CancelaClick(QObject* sender);
    virtual void DBGrid1DblClick(QObject* sender);
    virtual void OK1Click(QObject* sender);
    virtual void Cancela1Click(QObject* sender);
    virtual void Pesquisar1Click(QObject* sender) = 0;
    virtual void DBGrid1TitleClick(int column) = 0;

    void showEvent(QShowEvent* event) override;
    // A change of language sets every caption again; a descendant sets its own after these.
    void changeEvent(QEvent* event) override;

    std::vector<QVariant> m_results;

private:
    void retranslateUi();

    QVBoxLayout* m_column;
    Menus m_menus{};
    QAction* m_areaItem = nullptr;
    // The title the dialog gave itself; a caller's own title stays when the language changes.
    QString m_placeholderTitle;
};
