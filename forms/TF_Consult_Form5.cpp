/*
 * Gives a consultation window its toolbar buttons and lets a click on a grid's title re-sort the
 * data in the database. A click reaches CliqueTitulo, which rewrites the query's statement,
 * reopens it and then moves the header's arrow. The buttons come from the constructor, which fills
 * in their texts last, and a language change fills them in again. The print dialog and its printer
 * are made as a pair on first request and released in the destructor.
 */
#include "forms/TF_Consult_Form5.h"

#include "forms/TitleSortStatement.h"
#include "forms/ToolbarButton.h"
#include "forms/ToolbarPanel.h"
#include "platform/db/Query.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/WaitCursor.h"
#include "platform/widgets/QueryTableModel.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    // The window's name stands in for a title until a descendant gives one.
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    Panel_ToolBar()->addDivider(QStringLiteral("ToolButton1"));
    using P = ToolbarIcons::Picture;
    m_localiza = new ToolbarButton(QStringLiteral("B_Localiza"), P::Locate);
    m_detalhe = new ToolbarButton(QStringLiteral("b_detalhe"), P::Details);
    m_imprime = new ToolbarButton(QStringLiteral("b_imprime"), P::Print);
    m_grafico = new ToolbarButton(QStringLiteral("b_grafico"), P::Chart);
    for (ToolbarButton* b : {m_localiza, m_detalhe, m_imprime, m_grafico})
        Panel_ToolBar()->add(b);
    m_grafico->hide();
    ui::connectHandler(m_localiza, &QToolButton::clicked, this,
                       [this](bool) { B_LocalizaClick(m_localiza); });
    // Runs last because it dereferences the four buttons made above.
    retranslateUi();
}

void TF_Consult_Form5::retranslateUi()
{
    B_Sair()->setToolTip(tr("Fechar a janela"));
    m_localiza->setText(tr("&Localizar"));
    m_localiza->setToolTip(tr("Localiza um registro"));
    m_detalhe->setText(tr("&Detalhes"));
    m_detalhe->setToolTip(tr("Exibir detalhes do item selecionado"));
    m_imprime->setText(tr("&Imprime"));
    m_imprime->setToolTip(tr("Imprimir os dados da consulta"));
    m_grafico->setText(tr("&Gráfico"));
    m_grafico->setToolTip(tr("Exibir o gráfico da consulta"));
}

void TF_Consult_Form5::changeEvent(QEvent* event)
{
    // The base goes first, so the texts set here replace any it gives to the same controls.
    TF_Single_Form5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

TF_Consult_Form5::~TF_Consult_Form5()
{
    // The dialog goes before the printer it was built on. Deleting it here also takes it off this
    // window's list of children, so it is not deleted twice. The printer has no parent and must be
    // freed by hand; both pointers are null if the dialog was never asked for.
    delete m_printDialog;
    delete m_printer;
}

QPrintDialog* TF_Consult_Form5::PrintDialog1()
{
    if (!m_printDialog) {
        m_printer = new QPrinter;
        m_printDialog = new QPrintDialog(m_printer, this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return m_printDialog;
}

void TF_Consult_Form5::B_LocalizaClick(QObject*)
{
    // There may be no focused control, in which case nothing has to be ended.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

void TF_Consult_Form5::sortOnTitleClick(QTableView* grid)
{
    // This also hides the header's sort arrow, which CliqueTitulo turns on after the first
    // successful sort.
    grid->setSortingEnabled(false); // the statement sorts, not the view
    ui::connectHandler(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                       [this, grid](int section) { CliqueTitulo(grid, section); });
}

void TF_Consult_Form5::CliqueTitulo(QTableView* grid, int column)
{
    ui::WaitCursor wait;
    auto* model = qobject_cast<widgets::QueryTableModel*>(grid->model());
    // A grid over another kind of model, or over one with no query yet, ignores the click.
    if (!model || !model->query())
        return;
    db::Query& query = *model->query();
    const QString field = model->fieldName(column);
    // Kept so that the catch below can put the statement back exactly as it was.
    const QStringList before = query.sql();
    const auto sorted = TitleSortStatement::orderedBy(before, field);
    try {
        query.setSql(sorted.sql);
        query.open();
    } catch (...) {
        // The grid keeps showing the rows it had, in their old order.
        query.setSql(before);
        // A second failure is swallowed here so that the `throw` below passes on the first one,
        // which tells why the sort failed.
        try {
            query.open();
        } catch (...) {
        }
        throw;
    }
    // Reached only after a successful open, so the arrow never shows an order the rows do not
    // have. The direction comes from the rewritten statement itself.
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->horizontalHeader()->setSortIndicator(column, sorted.descending ? Qt::DescendingOrder
                                                                         : Qt::AscendingOrder);
}
