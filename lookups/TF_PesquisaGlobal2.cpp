/*
 * Arranges the controls inherited from FilteredSearchDialog into a toolbar and a two-row filter
 * area, and adds a search button of its own there. Open hands the caller's statement to openSearch
 * with no ordering field. The button and clickSearch both go through B_PesquisaClick, so an
 * override of that handler catches either way in before Search runs.
 */
#include "lookups/TF_PesquisaGlobal2.h"

#include "forms/ToolbarButton.h"
#include "forms/ToolbarPanel.h"
#include "lookups/LookupGrid.h"
#include "platform/ui/Dispatcher.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

// The order of the comparisons is part of the contract with callers, because DefaultOperator
// counts through it from 1. Here 1 is Contains and 2 is StartsWith, while in TF_PesquisaGlobal5 1
// is StartsWith and 3 is Contains.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : FilteredSearchDialog(
          QStringLiteral("F_PesquisaGlobal2"),
          {SearchFilter::Comparison::Contains, SearchFilter::Comparison::StartsWith,
           SearchFilter::Comparison::EndsWith, SearchFilter::Comparison::Equal,
           SearchFilter::Comparison::Less, SearchFilter::Comparison::LessOrEqual,
           SearchFilter::Comparison::Greater, SearchFilter::Comparison::GreaterOrEqual,
           SearchFilter::Comparison::NotEqual},
          owner)
{
    for (ToolbarButton* b : {B_OK, B_Cancela}) {
        b->setFixedWidth(76);
        Panel_ToolBar->add(b);
    }
    Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"));
    Panel_ToolBar->add(B_Tabela);
    B_Tabela->hide();

    B_Pesquisa = new QToolButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoRaise(true);
    B_Pesquisa->setFixedWidth(81);
    // A click leaves the keyboard focus where it was, so the user can go on typing in the value
    // box.
    B_Pesquisa->setFocusPolicy(Qt::NoFocus);

    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(ComboBox1, 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->addWidget(Word_Search, 0, 2, 1, 3);
    grid->addWidget(RadioMaiuscula, 1, 0);
    grid->addWidget(RadioMinuscula, 1, 1);
    grid->addWidget(RadioIdentico, 1, 2);
    grid->addWidget(B_Pesquisa, 1, 3);
    // Column 5 holds no control and takes the spare width, which keeps the others together on the
    // left.
    grid->setColumnStretch(5, 1);
    setFilterAreaHeight(51 + 6);

    // Enter anywhere in the filter area searches.
    Panel1->addAction(Localizar1);
    popUp(Panel1, PopupMenu2);

    ui::connectHandler(B_Pesquisa, &QToolButton::clicked, this,
                       [this](bool) { B_PesquisaClick(B_Pesquisa); });

    retranslateUi();
    resize(705, 440);
}

void TF_PesquisaGlobal2::retranslateUi()
{
    // This dialog's menu items read otherwise than those of the dialogs it shares them with.
    Pesquisar1->setText(tr("&Pesquisar"));
    Localizar1->setText(tr("&Localizar"));
    B_Pesquisa->setText(tr("&Pesquisar"));
}

void TF_PesquisaGlobal2::changeEvent(QEvent* event)
{
    // The base class goes first, so that the menu texts set here are the last ones applied.
    FilteredSearchDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style)
{
    return openSearch(SQL, ResultField, DefaultField, DefaultOperator, Style, {});
}

void TF_PesquisaGlobal2::clickSearch()
{
    B_PesquisaClick(B_Pesquisa);
}

void TF_PesquisaGlobal2::FormShow(QObject*)
{
    // When the value box is hidden or disabled, the focus stays where it is.
    if (Word_Search->isVisible() && Word_Search->isEnabled())
        Word_Search->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*)
{
    Search();
}
