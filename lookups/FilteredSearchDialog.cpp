#include "lookups/FilteredSearchDialog.h"


#include "forms/TitleSortStatement.h"
#include "forms/ToolbarButton.h"
#include "forms/ToolbarPanel.h"
#include "lookups/LookupGrid.h"
#include "lookups/MenuItem.h"
#include "lookups/SearchStatement.h"
#include "base/ShortQuery.h"
#include "platform/core/SilentAbort.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"
#include "platform/widgets/QueryTableModel.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>


FilteredSearchDialog::FilteredSearchDialog(const QString& name, const QStringList& comparisons,
                                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Pesquisa "));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel_ToolBar = new ToolbarPanel(this);
    column->addWidget(Panel_ToolBar);
    B_OK = new ToolbarButton(QStringLiteral("B_OK"), ToolbarIcons::Picture::View);
    B_OK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    B_OK->setText(QStringLiteral("&OK"));
    B_Cancela = new ToolbarButton(QStringLiteral("B_Cancela"), ToolbarIcons::Picture::Exit);
    B_Cancela->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    B_Cancela->setText(QStringLiteral("&Cancela"));
    B_Tabela = new ToolbarButton(QStringLiteral("B_Tabela"), ToolbarIcons::Picture::Details);
    B_Tabela->setText(QStringLiteral("&Tabela"));
    B_Tabela->hide();

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    column->addWidget(Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFixedWidth(145);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setFixedWidth(96); // "Finalizado" whole
    ComboBox2->addItems(comparisons);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(196);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));

    DBGrid1 = new LookupGrid(QStringLiteral("DBGrid1"), this);
    column->addWidget(DBGrid1, 1);
    Query = new db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setDatabaseName(dataBaseAlias());
    DBGrid1->queryModel()->setQuery(Query);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = menuItem(PopupMenu1, "Pesquisar1", QStringLiteral("&Localizar"),
                          {QKeySequence(Qt::Key_F3)}, Qt::WindowShortcut);
    PopupMenu1->addSeparator();
    OK1 = menuItem(PopupMenu1, "OK1", QStringLiteral("OK"), enterKeys, Qt::WidgetShortcut);
    Cancela1 = menuItem(PopupMenu1, "Cancela1", QStringLiteral("Cancela"),
                        {QKeySequence(Qt::Key_Escape)}, Qt::WindowShortcut);
    addAction(Pesquisar1);
    addAction(Cancela1);
    DBGrid1->addAction(OK1); // Enter confirms in the grid only
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = menuItem(PopupMenu2, "Localizar1", QStringLiteral("Localizar"), enterKeys,
                          Qt::WidgetWithChildrenShortcut);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(DBGrid1)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { PopupMenu1->popup(w->mapToGlobal(at)); });
    }

    ui::connectHandler(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(B_OK); });
    ui::connectHandler(B_Cancela, &QToolButton::clicked, this,
                       [this](bool) { B_CancelaClick(B_Cancela); });
    ui::connectHandler(Pesquisar1, &QAction::triggered, this,
                       [this](bool) { Pesquisar1Click(Pesquisar1); });
    ui::connectHandler(OK1, &QAction::triggered, this, [this](bool) { OK1Click(OK1); });
    ui::connectHandler(Cancela1, &QAction::triggered, this,
                       [this](bool) { Cancela1Click(Cancela1); });
    ui::connectHandler(Localizar1, &QAction::triggered, this,
                       [this](bool) { Localizar1Click(Localizar1); });
    ui::connectHandler(DBGrid1, &QAbstractItemView::doubleClicked, this,
                       [this](const QModelIndex&) { DBGrid1DblClick(DBGrid1); });
    ui::connectHandler(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                       [this](int section) { DBGrid1TitleClick(section); });
    connect(DBGrid1->queryModel(), &QAbstractItemModel::modelReset, this, [this] {
        if (Query->isActive())
            QueryAfterOpen();
    });
}

QVariant FilteredSearchDialog::openSearch(const QString& sql, int resultField, int defaultField,
                                          int defaultOperator, pgStyle style,
                                          const QString& orderField)
{
    Query->close();
    Query->setSql(SearchStatement::frame(sql, orderField));
    DBGrid1->horizontalHeader()->setSortIndicatorShown(false);
    Query->open();

    if (style == pgWordSearch) {
        ComboBox1->clear();
        int rowId = -1;
        for (int i = 0; i < Query->fieldCount(); ++i) {
            const QString name = Query->column(i).name;
            ComboBox1->addItem(name);
            if (name.toUpper() == QLatin1String("ROWID"))
                rowId = i;
        }
        ComboBox1->setCurrentIndex(defaultField - 1);
        if (rowId >= 0 && hidesRowId())
            ComboBox1->removeItem(rowId);
        ComboBox2->setCurrentIndex(defaultOperator - 1);
    }
    offerStyle(style);

    setResult(QDialog::Rejected);
    ui::ModalRunner::exec(this);
    QVariant value;
    const int row = DBGrid1->currentRowNumber();
    if (result() == QDialog::Accepted && row >= 0) {
        m_results.clear();
        for (int i = 0; i < Query->fieldCount(); ++i)
            m_results.push_back(Query->cellAt(row, i));
        value = GetResults(resultField);
    }
    Query->close();
    return value;
}

QVariant FilteredSearchDialog::GetResults(int index) const
{
    if (index < 1 || size_t(index) > m_results.size())
        return {};
    return m_results[size_t(index - 1)];
}

void FilteredSearchDialog::offerStyle(pgStyle style)
{
    Panel1->setVisible(style == pgWordSearch);
    Pesquisar1->setEnabled(style == pgWordSearch);
}

SearchFilter::Case FilteredSearchDialog::letterCase() const
{
    if (RadioMaiuscula->isChecked())
        return SearchFilter::Case::Upper;
    if (RadioMinuscula->isChecked())
        return SearchFilter::Case::Lower;
    return SearchFilter::Case::Exact;
}

void FilteredSearchDialog::Search()
{
    if (ComboBox1->currentIndex() < 0)
        return;
    ui::WaitCursor wait;
    const QString column = ComboBox1->currentText();
    const auto field = Query->findField(column);
    const db::FieldType type = field ? field->type() : db::FieldType::Text;
    const SearchFilter::Result filter = SearchFilter::build(
        column, type, ComboBox2->currentText(), letterCase(), Word_Search->text(), moduleDialect());
    if (!filter.refusal.isEmpty()) {
        ui::MessageDialog::show(filter.refusal, ui::MessageDialog::Kind::Warning);
        throw core::SilentAbort();
    }
    Query->setSql(SearchStatement::withFilter(Query->sql(), filter.line));
    db::Param& value = Query->paramByName(SearchFilter::parameterName);
    switch (filter.type) {
    case db::ParamType::Float:
        value.setFloat(filter.value.toDouble());
        break;
    case db::ParamType::Date:
        value.setDate(filter.value.toDate());
        break;
    default:
        value.setText(filter.value.toString());
        break;
    }
    Query->open();
}

void FilteredSearchDialog::B_OKClick(QObject*)
{
    accept();
}

void FilteredSearchDialog::B_CancelaClick(QObject*)
{
    reject();
}

void FilteredSearchDialog::clickOk()
{
    B_OKClick(B_OK);
}

void FilteredSearchDialog::DBGrid1DblClick(QObject*)
{
    clickOk();
}

void FilteredSearchDialog::OK1Click(QObject*)
{
    clickOk();
}

void FilteredSearchDialog::Cancela1Click(QObject*)
{
    B_CancelaClick(B_Cancela);
}

void FilteredSearchDialog::Pesquisar1Click(QObject*)
{
    clickSearch();
}

void FilteredSearchDialog::Localizar1Click(QObject*)
{
    clickSearch();
    if (isVisible())
        DBGrid1->setFocus();
}

void FilteredSearchDialog::DBGrid1TitleClick(int column)
{
    ui::WaitCursor wait;
    const QString field = DBGrid1->queryModel()->fieldName(column);
    const QStringList before = Query->sql();
    const auto sorted = TitleSortStatement::orderedBy(before, field);
    try {
        Query->setSql(sorted.sql);
        Query->open();
    } catch (...) {
        // The grid goes on showing the rows it had.
        Query->setSql(before);
        try {
            Query->open();
        } catch (...) {
        }
        throw;
    }
    DBGrid1->horizontalHeader()->setSortIndicatorShown(true);
    DBGrid1->horizontalHeader()->setSortIndicator(column, sorted.descending ? Qt::DescendingOrder
                                                                            : Qt::AscendingOrder);
}

void FilteredSearchDialog::QueryAfterOpen()
{
    for (int i = 0; i < Query->fieldCount(); ++i)
        DBGrid1->setColumnHidden(i, hidesRowId() &&
                                        Query->column(i).name.toUpper() == QLatin1String("ROWID"));
    DBGrid1->goToFirstRow();
}

void FilteredSearchDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::Dispatcher::run(this, [this] { FormShow(this); });
}
