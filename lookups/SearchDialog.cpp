/*
 * Assembles the shared body of the search dialogs and routes their input. A descendant runs the
 * constructor, then addGrid, then addMenus; the last connects signals of the grid, so the grid
 * must exist by then. The OK and Cancela buttons, their menu items and the grid's double click
 * lead to two virtual handlers that accept or reject the dialog, while searching, sorting and the
 * preparation on show are left to the descendant.
 */
#include "lookups/SearchDialog.h"

#include "base/ShortQuery.h"
#include "forms/ToolbarButton.h"
#include "forms/ToolbarPanel.h"
#include "lookups/LookupGrid.h"
#include "lookups/MenuItem.h"
#include "platform/db/Query.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/PopupKeys.h"
#include "platform/widgets/QueryTableModel.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

SearchDialog::SearchDialog(const QString& name, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    ui::keepEscapeInPopups();

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    Panel_ToolBar = new ToolbarPanel(this);
    m_column->addWidget(Panel_ToolBar);
    // The buttons are only created here; the descendant adds them to Panel_ToolBar in the order it
    // wants.
    B_OK = new ToolbarButton(QStringLiteral("B_OK"), ToolbarIcons::Picture::View);
    B_OK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    B_Cancela = new ToolbarButton(QStringLiteral("B_Cancela"), ToolbarIcons::Picture::Exit);
    B_Cancela->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    B_Tabela = new ToolbarButton(QStringLiteral("B_Tabela"), ToolbarIcons::Picture::Details);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    m_column->addWidget(Panel1);
    retranslateUi();
}

void SearchDialog::retranslateUi()
{
    // On the first call both strings are empty, so the placeholder is set. Later they match only
    // while the title is still the placeholder: a caller's "Clientes" differs and is left alone.
    if (windowTitle() == m_placeholderTitle) {
        //: The title of a search dialog whose caller gave it none of its own.
        m_placeholderTitle = tr("Pesquisa ");
        setWindowTitle(m_placeholderTitle);
    }
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Tabela->setText(tr("&Tabela"));
    if (!m_areaItem)
        return; // the menus come after the dialog's own controls
    Pesquisar1->setText(tr(m_menus.search));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    m_areaItem->setText(tr(m_menus.areaItem));
}

void SearchDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void SearchDialog::addGrid()
{
    DBGrid1 = new LookupGrid(QStringLiteral("DBGrid1"), this);
    // The stretch of 1 gives the grid the height that the toolbar and the filter area leave over.
    m_column->addWidget(DBGrid1, 1);
    Query = new db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setDatabaseName(dataBaseAlias());
    DBGrid1->queryModel()->setQuery(Query);
}

QAction* SearchDialog::addMenus(const Menus& menus, std::function<void()> areaItemClicked)
{
    // The copy holds the caption pointers, not their text, and retranslateUi reads them again at
    // each language change. The strings must therefore live as long as the dialog, as literals do.
    m_menus = menus;
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = menuItem(PopupMenu1, "Pesquisar1", {QKeySequence(Qt::Key_F3)}, menus.windowKeys);
    PopupMenu1->addSeparator();
    OK1 = menuItem(PopupMenu1, "OK1", enterKeys(), menus.okKeys);
    Cancela1 = menuItem(PopupMenu1, "Cancela1", {QKeySequence(Qt::Key_Escape)}, menus.windowKeys);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Shares Enter with OK1. The default context of menuItem limits the key to the widget that the
    // dialog adds this action to, and its children.
    QAction* areaItem = menuItem(PopupMenu2, menus.areaItemName, enterKeys());
    // Set after the other menu actions exist, because retranslateUi takes a non-null m_areaItem to
    // mean that it can caption them all.
    m_areaItem = areaItem;
    retranslateUi(); // the menus' captions

    ui::connectHandler(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(B_OK); });
    ui::connectHandler(B_Cancela, &QToolButton::clicked, this,
                       [this](bool) { B_CancelaClick(B_Cancela); });
    ui::connectHandler(Pesquisar1, &QAction::triggered, this,
                       [this](bool) { Pesquisar1Click(Pesquisar1); });
    ui::connectHandler(OK1, &QAction::triggered, this, [this](bool) { OK1Click(OK1); });
    ui::connectHandler(Cancela1, &QAction::triggered, this,
                       [this](bool) { Cancela1Click(Cancela1); });
    ui::connectHandler(areaItem, &QAction::triggered, this,
                       [clicked = std::move(areaItemClicked)](bool) { clicked(); });
    ui::connectHandler(DBGrid1, &QAbstractItemView::doubleClicked, this,
                       [this](const QModelIndex&) { DBGrid1DblClick(DBGrid1); });
    ui::connectHandler(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                       [this](int section) { DBGrid1TitleClick(section); });
    return areaItem;
}

void SearchDialog::popUp(QWidget* widget, QMenu* menu)
{
    // Qt emits customContextMenuRequested only under this policy. The signal's position is in the
    // widget's own coordinates, hence the mapping to the screen before the menu opens.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this,
            [widget, menu](const QPoint& at) { menu->popup(widget->mapToGlobal(at)); });
}

// Asked for 62 with controls that need 70, the area is fixed at 70; if they need 50, it stays at
// 62.
void SearchDialog::setFilterAreaHeight(int designHeight)
{
    // The area's own hint counts its frame as well as its layout.
    Panel1->setFixedHeight(qMax(designHeight, Panel1->minimumSizeHint().height()));
}

QVariant SearchDialog::GetResults(int index) const
{
    // The test for less than 1 comes first, so a negative index is never cast to size_t. With
    // three results, 1 to 3 read entries 0 to 2, and 0 or 4 gives a null value.
    if (index < 1 || size_t(index) > m_results.size())
        return {};
    return m_results[size_t(index - 1)];
}

void SearchDialog::B_OKClick(QObject*)
{
    accept();
}

void SearchDialog::B_CancelaClick(QObject*)
{
    reject();
}

// Goes through the virtual B_OKClick, as OK1Click does, so a descendant that overrides that one
// handler changes the button, the double click and Enter together.
void SearchDialog::DBGrid1DblClick(QObject*)
{
    B_OKClick(B_OK);
}

void SearchDialog::OK1Click(QObject*)
{
    B_OKClick(B_OK);
}

void SearchDialog::Cancela1Click(QObject*)
{
    B_CancelaClick(B_Cancela);
}

void SearchDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // This happens at every show event, not just the first, so a descendant's FormShow must be
    // able to prepare the dialog again after earlier use.
    ui::Dispatcher::run(this, [this] { FormShow(this); });
}
