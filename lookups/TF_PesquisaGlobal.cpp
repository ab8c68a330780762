/*
 * A modal search over a query whose SQL the caller has to set before Open. Showing the dialog runs
 * FormShow, which binds the search pattern if WordSearch is set and opens the query; each later
 * search binds the pattern again and reopens it. A title click rewrites the ordering in the SQL
 * instead. After OK, Open copies the current row into m_results, closes the query and returns the
 * field chosen by ResultField.
 */
#include "lookups/TF_PesquisaGlobal.h"

#include "base/ShortQuery.h"
#include "forms/ToolbarButton.h"
#include "forms/ToolbarPanel.h"
#include "lookups/ColumnOrderStatement.h"
#include "lookups/LookupGrid.h"
#include "platform/core/SilentAbort.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"
#include "platform/widgets/QueryTableModel.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

// The caller's SQL must use this parameter name when WordSearch is set.
const QString wordSearchParam = QStringLiteral("WordSearch");
QRadioButton* option(const char* name, QWidget* parent)
{
    auto* b = new QRadioButton(parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : SearchDialog(QStringLiteral("F_PesquisaGlobal"), owner)
{
    for (ToolbarButton* b : {B_OK, B_Cancela}) {
        b->setFixedWidth(76);
        Panel_ToolBar->add(b);
    }
    Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"));
    Panel_ToolBar->add(B_Tabela);
    B_Tabela->hide();

    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = option("RadioButton1", Panel1);
    // Radio buttons with the same parent exclude one another, so with one checked from the start
    // exactly one stays checked. mode() relies on this when it takes the third for granted.
    RadioButton1->setChecked(true);
    RadioButton2 = option("RadioButton2", Panel1);
    RadioButton3 = option("RadioButton3", Panel1);
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(311);
    B_Pesquisa = new QToolButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoRaise(true);
    B_Pesquisa->setFixedSize(81, 21);
    // A click on the button leaves the focus where it was, so the user can go on typing in
    // Word_Search.
    B_Pesquisa->setFocusPolicy(Qt::NoFocus);
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(RadioButton1, 0, 1);
    grid->addWidget(RadioButton2, 0, 2);
    grid->addWidget(RadioButton3, 0, 3);
    grid->addWidget(Word_Search, 1, 0, 1, 3);
    grid->addWidget(B_Pesquisa, 1, 3);
    grid->setColumnStretch(4, 1);
    setFilterAreaHeight(62);

    addGrid();
    // The grid connected its own reset handler in its constructor, so the columns are measured
    // before the cursor moves to the first row.
    connect(DBGrid1->queryModel(), &QAbstractItemModel::modelReset, DBGrid1,
            &LookupGrid::goToFirstRow);

    // The grid's menu works in the grid; the search area's Enter searches.
    Pesquisar2 = addMenus({QT_TRANSLATE_NOOP("SearchDialog", "&Pesquisar"),
                           Qt::WidgetWithChildrenShortcut, Qt::WidgetWithChildrenShortcut,
                           "Pesquisar2", QT_TRANSLATE_NOOP("SearchDialog", "&Localizar")},
                          [this] { Pesquisar2Click(Pesquisar2); });
    // The keys work where the actions are added: Enter confirms inside the grid and searches
    // inside Panel1. Both contexts end at the widget's children, so the two uses of Enter do not
    // clash.
    DBGrid1->addActions({Pesquisar1, OK1, Cancela1});
    Panel1->addAction(Pesquisar2);
    popUp(DBGrid1, PopupMenu1);
    popUp(Panel1, PopupMenu2);
    ui::connectHandler(B_Pesquisa, &QToolButton::clicked, this,
                       [this](bool) { B_PesquisaClick(B_Pesquisa); });

    retranslateUi();
    resize(426, 336 + Panel_ToolBar->sizeHint().height());
}

void TF_PesquisaGlobal::retranslateUi()
{
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioButton1->setText(tr("Conteúdo"));
    RadioButton1->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2->setText(tr("Iniciado por"));
    RadioButton2->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    RadioButton3->setText(tr("Finalizado por"));
    RadioButton3->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
    B_Pesquisa->setText(tr("&Pesquisar"));
}

void TF_PesquisaGlobal::changeEvent(QEvent* event)
{
    SearchDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

QVariant TF_PesquisaGlobal::Open()
{
    // Clears an Accepted left by an earlier Open, so that only an OK from this run counts below.
    setResult(QDialog::Rejected);
    ui::ModalRunner::exec(this);
    QVariant value;
    // The row is -1 when the search found nothing. Confirming then stores one null per field and
    // returns null, whereas cancelling does not touch m_results.
    const int row = DBGrid1->currentRowNumber();
    if (result() == QDialog::Accepted && Query->isActive()) {
        m_results.clear();
        for (int i = 0; i < Query->fieldCount(); ++i)
            m_results.push_back(row >= 0 ? Query->cellAt(row, i) : QVariant());
        // ResultField counts from 1: 2 returns m_results[1].
        value = GetResults(ResultField);
    }
    // Runs after OK and Cancela alike, and has to follow the copying, which reads the cells from
    // the open query.
    Query->close();
    return value;
}

WordSearchPattern::Mode TF_PesquisaGlobal::mode() const
{
    if (RadioButton1->isChecked())
        return WordSearchPattern::Mode::Content;
    if (RadioButton2->isChecked())
        return WordSearchPattern::Mode::StartsWith;
    return WordSearchPattern::Mode::EndsWith;
}

QString TF_PesquisaGlobal::pattern() const
{
    return WordSearchPattern::of(Word_Search->text(), mode());
}

void TF_PesquisaGlobal::reopen()
{
    // Closing first makes the open run the statement anew with the pattern just bound.
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::FormShow(QObject*)
{
    // Without WordSearch the query need not have the parameter that a search would set, so F3 is
    // switched off and the search area hidden.
    Pesquisar1->setEnabled(WordSearch);
    // Emptied before pattern() reads it: each showing starts from the pattern for empty text, in
    // the mode that was last chosen.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        Query->paramByName(wordSearchParam).setText(pattern());
    } else {
        DBGrid1->setFocus();
    }
    reopen();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*)
{
    Query->paramByName(wordSearchParam).setText(pattern());
    reopen();
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject*)
{
    B_PesquisaClick(B_Pesquisa);
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject*)
{
    // Unlike F3, this moves on to the grid after searching, where Enter means OK: type a word,
    // press Enter to search and Enter again to take the first row.
    B_PesquisaClick(B_Pesquisa);
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    OrdenaPorColuna(DBGrid1, column);
}

void TF_PesquisaGlobal::OrdenaPorColuna(QTableView* grid, int column)
{
    ui::WaitCursor wait;
    // The cast gives null for a model of another class; such a grid, or one without a query, is
    // left as it is.
    auto* model = qobject_cast<widgets::QueryTableModel*>(grid->model());
    if (!model || !model->query())
        return;
    db::Query& query = *model->query();
    // Kept so that a failed sort can be undone. The new ordering is built from the model's field
    // name, not from the translated title the user clicked.
    const QStringList before = query.sql();
    // Parameters keep their values across the new text (same names).
    query.setSql(ColumnOrderStatement::rebuilt(query.sqlText(), model->fieldName(column)));
    try {
        query.close();
        query.open();
    } catch (const core::SilentAbort&) {
        // Passes on as it is, without the error message shown for other failures.
        throw;
    } catch (const std::exception&) {
        // After the message the previous text is put back and reopened, so a failed sort by one
        // column leaves the rows in their earlier order. SilentAbort then ends the click; if the
        // reopening fails too, that exception leaves instead.
        ui::MessageDialog::show(tr("Erro no filtro!"), ui::MessageDialog::Kind::Error);
        query.setSql(before);
        query.close();
        query.open();
        throw core::SilentAbort();
    }
}
