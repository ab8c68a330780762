/*
 * Builds the search window with its search button in the toolbar, and lets a search with a single
 * match answer by itself. Open passes its arguments on to openSearch. offerStyle notes in m_tag
 * whether the filter is offered, and FormShow reads it to place the focus, so the style must be
 * set before the window shows. The button and clickSearch end in B_LocalizaClick, which runs
 * Search and then has autoConfirm judge the rows in Query.
 */
#include "lookups/TF_PesquisaGlobal5.h"

#include "forms/ToolbarButton.h"
#include "forms/ToolbarPanel.h"
#include "lookups/LookupGrid.h"
#include "platform/core/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/ui/Dispatcher.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

// DefaultOperator is a 1-based position in this list, so 1 means StartsWith, 3 Contains and 9
// NotEqual. Reordering it changes the meaning of the numbers callers pass.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : FilteredSearchDialog(
          QStringLiteral("F_PesquisaGlobal5"),
          {SearchFilter::Comparison::StartsWith, SearchFilter::Comparison::EndsWith,
           SearchFilter::Comparison::Contains, SearchFilter::Comparison::Equal,
           SearchFilter::Comparison::Less, SearchFilter::Comparison::LessOrEqual,
           SearchFilter::Comparison::Greater, SearchFilter::Comparison::GreaterOrEqual,
           SearchFilter::Comparison::NotEqual},
          owner)
{
    Panel_ToolBar->toolBar()->setObjectName(QStringLiteral("ToolBar2"));
    Panel_ToolBar->add(B_OK);
    Panel_ToolBar->add(B_Cancela);
    Panel_ToolBar->addDivider(QStringLiteral("ToolButton2"));
    Panel2 = new QFrame;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedWidth(1);
    Panel_ToolBar->add(Panel2);
    B_Localiza = new ToolbarButton(QStringLiteral("B_Localiza"), ToolbarIcons::Picture::Locate);
    // The value box starts empty; Word_SearchChange enables the button with the first character
    // and disables it when the box is emptied.
    B_Localiza->setEnabled(false);
    Panel_ToolBar->add(B_Localiza);
    Panel_ToolBar->add(B_Tabela);
    B_Tabela->hide();

    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    // The two combo boxes and the value box span all three rows and are centred beside the three
    // stacked radio buttons.
    grid->addWidget(ComboBox1, 0, 0, 3, 1, Qt::AlignVCenter);
    grid->addWidget(ComboBox2, 0, 1, 3, 1, Qt::AlignVCenter);
    grid->addWidget(Word_Search, 0, 2, 3, 1, Qt::AlignVCenter);
    grid->addWidget(RadioMaiuscula, 0, 3);
    grid->addWidget(RadioMinuscula, 1, 3);
    grid->addWidget(RadioIdentico, 2, 3);
    grid->setColumnStretch(4, 1);
    setFilterAreaHeight(54);

    // Enter in the value box searches; in the grid it confirms.
    Word_Search->addAction(Localizar1);
    Word_Search->installEventFilter(this);
    // The shortcut answers only while the value box itself has the focus, which leaves Enter in
    // the grid free to confirm.
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
    popUp(Word_Search, PopupMenu2);

    ui::connectHandler(B_Localiza, &QToolButton::clicked, this,
                       [this](bool) { B_LocalizaClick(B_Localiza); });
    ui::connectHandler(Word_Search, &QLineEdit::textChanged, this,
                       [this](const QString&) { Word_SearchChange(Word_Search); });

    retranslateUi();
    resize(540, 438);
    move(209, 128);
}

void TF_PesquisaGlobal5::retranslateUi()
{
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
}

void TF_PesquisaGlobal5::changeEvent(QEvent* event)
{
    FilteredSearchDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField)
{
    return openSearch(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::clickSearch()
{
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5::offerStyle(pgStyle style)
{
    FilteredSearchDialog::offerStyle(style);
    B_Localiza->setVisible(style == pgWordSearch);
    // This flag, not the visibility of the controls, is what FormShow and tag() go by.
    m_tag = style == pgWordSearch ? 1 : 0;
}

void TF_PesquisaGlobal5::FormShow(QObject*)
{
    if (m_tag == 1) {
        Word_Search->setFocus();
        // Selecting the old text lets the first key typed replace it.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*)
{
    // Search has to come first, since autoConfirm counts the rows it leaves in Query.
    Search();
    autoConfirm();
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject*)
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::autoConfirm()
{
    // With no match the window stays open, and the click ends normally so the user can try another
    // value.
    if (Query->isEmpty())
        return;
    // One row is confirmed as if the user had pressed OK; with two or more, the grid goes to the
    // first and the click is abandoned.
    if (Query->recordCount() == 1) {
        B_OKClick(B_OK);
        return;
    }
    DBGrid1->goToFirstRow();
    // Nothing else of the click runs: the user picks among the rows.
    throw core::SilentAbort();
}

bool TF_PesquisaGlobal5::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Word_Search && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The search can throw, as autoConfirm does on several rows, and Qt does not support
            // exceptions passing through its event delivery, so the handler runs inside the
            // dispatcher.
            ui::Dispatcher::run(Word_Search, [&] { Word_SearchKeyDown(Word_Search, key); });
            // The key counts as handled and does not reach the box, so one press cannot act a
            // second time.
            return true;
        }
    }
    return FilteredSearchDialog::eventFilter(watched, event);
}

void TF_PesquisaGlobal5::Word_SearchKeyDown(QObject*, QKeyEvent*)
{
    Localizar1Click(Localizar1);
}
