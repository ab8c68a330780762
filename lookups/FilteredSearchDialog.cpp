/*
 * Shows a caller's SELECT in a modal grid and hands back one column of the chosen row.
 * openSearch() frames and opens the statement, fills the filter controls and blocks until the
 * window ends. Meanwhile Search() and a title click each rewrite the SQL of the same Query,
 * starting from the statement as it then stands, and reopen it. A model reset with an active query
 * leads to QueryAfterOpen(), which sets the columns' visibility and returns to the first row.
 */
#include "lookups/FilteredSearchDialog.h"

#include "base/ShortQuery.h"
#include "forms/TitleSortStatement.h"
#include "forms/ToolbarButton.h"
#include "lookups/LookupGrid.h"
#include "lookups/SearchStatement.h"
#include "platform/core/SilentAbort.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"
#include "platform/widgets/QueryTableModel.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// The list of comparisons is this wide, "Finalizado" whole; a longer caption of another language
// widens it instead of being cut short.
constexpr int kComparisonsWidth = 96;

// The width `combo` needs to show its longest item whole.
int widestItem(const QComboBox* combo)
{
    // The text is measured in the combo's own font, then the style adds its frame and arrow, so
    // the width holds under whichever style is running.
    const QFontMetrics metrics = combo->fontMetrics();
    int text = 0;
    for (int i = 0; i < combo->count(); ++i)
        text = qMax(text, metrics.horizontalAdvance(combo->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    return combo->style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, metrics.height()), combo)
        .width();
}

} // namespace

FilteredSearchDialog::FilteredSearchDialog(const QString& name,
                                           const QList<SearchFilter::Comparison>& comparisons,
                                           QWidget* parent)
    : SearchDialog(name, parent)
{
    B_Tabela->hide();

    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFixedWidth(145);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    for (const SearchFilter::Comparison c : comparisons)
        ComboBox2->addItem(QString(), int(c)); // captions from retranslateUi
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(196);
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    // Every control it writes to must exist by now. ComboBox1 is still empty here; openSearch()
    // fills it with titles itself.
    retranslateUi();

    addGrid();
    Localizar1 =
        addMenus({QT_TRANSLATE_NOOP("SearchDialog", "&Localizar"), Qt::WindowShortcut,
                  Qt::WidgetShortcut, "Localizar1", QT_TRANSLATE_NOOP("SearchDialog", "Localizar")},
                 [this] { Localizar1Click(Localizar1); });
    addAction(Pesquisar1);
    addAction(Cancela1);
    DBGrid1->addAction(OK1); // Enter confirms in the grid only
    popUp(this, PopupMenu1);
    popUp(DBGrid1, PopupMenu1);

    // Searches and title sorts reopen the query without touching the grid, so the reset is where
    // the view is set up again. Without an active query there is no result to set up.
    connect(DBGrid1->queryModel(), &QAbstractItemModel::modelReset, this, [this] {
        if (Query->isActive())
            QueryAfterOpen();
    });
}

void FilteredSearchDialog::retranslateUi()
{
    for (int i = 0; i < ComboBox2->count(); ++i)
        ComboBox2->setItemText(
            i, SearchFilter::caption(SearchFilter::Comparison(ComboBox2->itemData(i).toInt())));
    // Captions change with the language, so the width is measured again after they are set.
    ComboBox2->setFixedWidth(qMax(kComparisonsWidth, widestItem(ComboBox2)));
    // The item's data stays the plain column name, which Search() puts into the filter; only the
    // title shown is translated.
    for (int i = 0; i < ComboBox1->count(); ++i)
        ComboBox1->setItemText(i, LookupGrid::title(ComboBox1->itemData(i).toString()));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
}

void FilteredSearchDialog::changeEvent(QEvent* event)
{
    SearchDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

QVariant FilteredSearchDialog::openSearch(const QString& sql, int resultField, int defaultField,
                                          int defaultOperator, pgStyle style,
                                          const QString& orderField)
{
    Query->close();
    // Inside the frame the caller's columns may lose the types they are declared with (SQLite
    // then types a column by its first value, which a search or an ordering changes, and the
    // grid's alignment and the comparisons with it): they are read from the caller's own
    // statement and kept for every search of this call.
    Query->clearFieldTypes();
    // The caller's bare statement is set only to read its declared columns; the framed one
    // replaces it before anything is opened.
    Query->setSql(sql);
    for (const db::ColumnInfo& c : Query->declaredColumns())
        if (c.type != db::FieldType::Unknown)
            Query->setFieldType(c.name, c.type);
    Query->setSql(SearchStatement::frame(sql, orderField));
    // The arrow of an earlier call's title sort does not apply to the new statement.
    DBGrid1->horizontalHeader()->setSortIndicatorShown(false);
    Query->open();

    if (style == pgWordSearch) {
        ComboBox1->clear();
        int rowId = -1;
        for (int i = 0; i < Query->fieldCount(); ++i) {
            const QString name = Query->column(i).name;
            ComboBox1->addItem(LookupGrid::title(name), name);
            if (name.toUpper() == QLatin1String("ROWID"))
                rowId = i;
        }
        // defaultField counts from 1 over all columns, ROWID included, so the choice is made
        // before the ROWID item goes. With ROWID, CODE, NAME and defaultField 3, index 2 is NAME;
        // after the removal Qt keeps NAME chosen at index 1. A defaultField of 0 gives index -1,
        // no column.
        ComboBox1->setCurrentIndex(defaultField - 1);
        if (rowId >= 0 && hidesRowId())
            ComboBox1->removeItem(rowId);
        ComboBox2->setCurrentIndex(defaultOperator - 1);
    }
    offerStyle(style);

    // An Accepted left from an earlier call must not count for this one.
    setResult(QDialog::Rejected);
    ui::ModalRunner::exec(this);
    // Stays a null QVariant when the user cancels or the grid has no current row.
    QVariant value;
    const int row = DBGrid1->currentRowNumber();
    if (result() == QDialog::Accepted && row >= 0) {
        // The whole row is copied in column order, hidden columns too, while the query is still
        // open. After a cancel this method leaves m_results as it was.
        m_results.clear();
        for (int i = 0; i < Query->fieldCount(); ++i)
            m_results.push_back(Query->cellAt(row, i));
        value = GetResults(resultField);
    }
    Query->close();
    return value;
}

void FilteredSearchDialog::offerStyle(pgStyle style)
{
    Panel1->setVisible(style == pgWordSearch);
    // A disabled action does not trigger, so it cannot start a search while the filter controls
    // are hidden.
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

SearchFilter::Comparison FilteredSearchDialog::comparison() const
{
    const QVariant key = ComboBox2->currentData();
    // No item chosen: the filter's equality.
    return key.isValid() ? SearchFilter::Comparison(key.toInt()) : SearchFilter::Comparison::Equal;
}

void FilteredSearchDialog::Search()
{
    // Without a chosen column there is nothing to compare, and the rows shown stay.
    if (ComboBox1->currentIndex() < 0)
        return;
    ui::WaitCursor wait;
    const QString column = ComboBox1->currentData().toString();
    const auto field = Query->findField(column);
    // A column the query does not know is compared as text.
    const db::FieldType type = field ? field->type() : db::FieldType::Text;
    const SearchFilter::Result filter = SearchFilter::build(
        column, type, comparison(), letterCase(), Word_Search->text(), moduleDialect());
    // The refusal is handled before the statement is touched, so the current rows and filter stay.
    // The exception also stops the caller: Localizar1Click() then leaves the focus where it is.
    if (!filter.refusal.isEmpty()) {
        ui::MessageDialog::show(filter.refusal, ui::MessageDialog::Kind::Warning);
        throw core::SilentAbort();
    }
    // The filter line must be in the statement before its parameter is asked for by name. The
    // value is bound by the type the filter settled on, not by the column's type.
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

void FilteredSearchDialog::Pesquisar1Click(QObject*)
{
    clickSearch();
}

void FilteredSearchDialog::Localizar1Click(QObject*)
{
    clickSearch();
    // In the grid Enter confirms the row, so a search started this way can be finished from the
    // keyboard. The window may have closed by now, as a subclass decides what clickSearch() does.
    if (isVisible())
        DBGrid1->setFocus();
}

void FilteredSearchDialog::DBGrid1TitleClick(int column)
{
    ui::WaitCursor wait;
    const QString field = DBGrid1->queryModel()->fieldName(column);
    // Kept for the way back: the new ordering is derived from this text, and a failed open
    // restores it.
    const QStringList before = Query->sql();
    const auto sorted = TitleSortStatement::orderedBy(before, field);
    // The arrow shows before the rows come: the columns are sized to their titles with it.
    QHeaderView* header = DBGrid1->horizontalHeader();
    // All three parts of the indicator are saved, since the failure path must bring back its
    // section and direction as well as whether it showed.
    const bool arrowBefore = header->isSortIndicatorShown();
    const int sectionBefore = header->sortIndicatorSection();
    const Qt::SortOrder orderBefore = header->sortIndicatorOrder();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, sorted.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    try {
        Query->setSql(sorted.sql);
        Query->open();
    } catch (...) {
        // The grid goes on showing the rows it had, in their order.
        header->setSortIndicatorShown(arrowBefore);
        header->setSortIndicator(sectionBefore, orderBefore);
        Query->setSql(before);
        // A second failure is dropped here so that the rethrow below passes on the first one,
        // which tells why the sort failed.
        try {
            Query->open();
        } catch (...) {
        }
        throw;
    }
}

void FilteredSearchDialog::QueryAfterOpen()
{
    // Each column is set either way, because a column hidden for an earlier statement would
    // otherwise stay hidden when another takes its place.
    for (int i = 0; i < Query->fieldCount(); ++i)
        DBGrid1->setColumnHidden(i, hidesRowId() &&
                                        Query->column(i).name.toUpper() == QLatin1String("ROWID"));
    DBGrid1->goToFirstRow();
}
