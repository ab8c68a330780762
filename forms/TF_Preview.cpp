/*
 * Shows a report in a window with paging, zoom, search, printing and a side panel. The
 * report::Viewer holds the current page and does the work; buttons, menu items and keys are
 * different ways into the same handlers or viewer calls. In the other direction, the viewer's
 * signals update the page box and the status line. Laying out the remaining pages is put off until
 * the page box is first entered, which m_executed records, so whatever moves the focus there also
 * triggers that work.
 */
#include "forms/TF_Preview.h"

#include "controls/TNumEdit.h"
#include "forms/PreviewFindBar.h"
#include "forms/PreviewSidePanel.h"
#include "forms/ToolbarButton.h"
#include "platform/format/ConversionError.h"
#include "platform/format/FormatSettings.h"
#include "platform/report/ui/Viewer.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PopupKeys.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>

namespace {

const QColor kNavy(0, 0, 128);

// The zoom list, item by item: the zooms by name, then fixed percentages. An item's position
// picks its zoom, whatever language its caption is shown in.
struct ZoomChoice
{
    const char* caption; // null: the percentage is the caption
    report::ZoomMode mode;
    int percent;
};

// The order is a contract: buildZoomGroup adds one combo item per entry, and retranslateUi and
// AdrockComboBox1Change look entries up by the item's index. FormShow selects entry 0. The
// captions are only marked for translation here and are translated by tr() when shown. The
// percentage is not used for the two entries with a mode of their own.
constexpr ZoomChoice kZoomChoices[] = {
    {QT_TRANSLATE_NOOP("TF_Preview", "Largura da Página"), report::ZoomMode::PageWidth, 0},
    {QT_TRANSLATE_NOOP("TF_Preview", "Página Inteira"), report::ZoomMode::WholePage, 0},
    {QT_TRANSLATE_NOOP("TF_Preview", "Tamanho Normal"), report::ZoomMode::Percentage, 100},
    {nullptr, report::ZoomMode::Percentage, 10},
    {nullptr, report::ZoomMode::Percentage, 25},
    {nullptr, report::ZoomMode::Percentage, 50},
    {nullptr, report::ZoomMode::Percentage, 75},
    {nullptr, report::ZoomMode::Percentage, 100},
    {nullptr, report::ZoomMode::Percentage, 150},
};

QLabel* groupCaption(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kNavy);
    label->setPalette(pal);
    return label;
}

QFrame* group(const char* name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromUtf8(name));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

QToolButton* pageButton(const char* name, ToolbarIcons::Picture picture, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setIcon(ToolbarIcons::icon(picture));
    b->setFixedSize(25, 25);
    b->setAutoRaise(true);
    // A click leaves the focus where it was, for instance in the pages or in the page box.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// The order of construction matters. The toolbar is built before the viewer exists, so nothing
// done while building it may call a handler that uses m_viewer. The event filters and viewer
// connections follow once both sides exist, and retranslateUi comes last because it touches the
// widgets and menu actions made by all the build methods.
TF_Preview::TF_Preview(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("F_Preview"));
    ui::keepEscapeInPopups();
    resize(979, 692);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildToolBar());

    column->addWidget(buildPages(), 1);

    auto* statusPanel = new QWidget(this);
    statusPanel->setObjectName(QStringLiteral("Panel1"));
    auto* statusRow = new QHBoxLayout(statusPanel);
    statusRow->setContentsMargins(4, 1, 4, 1);
    m_status = new QLabel(QStringLiteral("..."), statusPanel);
    m_status->setObjectName(QStringLiteral("L_Status"));
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);
    statusRow->addWidget(m_status);
    column->addWidget(statusPanel);

    buildPopupMenu();
    addFindKeys();

    // Both filters end in eventFilter, which tells the two controls apart by the watched object.
    m_viewer->installEventFilter(this);
    m_page->installEventFilter(this);

    ui::connectHandler(m_viewer, &report::Viewer::pageChanged, this,
                       [this](int) { ppViewer1PageChange(m_viewer); });
    ui::connectHandler(m_viewer, &report::Viewer::statusChanged, this,
                       [this](const QString&) { ppViewer1StatusChange(m_viewer); });
    retranslateUi();
}

void TF_Preview::retranslateUi()
{
    setWindowTitle(tr("Visualização"));
    m_sair->setText(tr("&Sair"));
    m_sair->setToolTip(tr("Fechar a janela"));
    m_imprime->setText(tr("&Imprime"));
    m_imprime->setToolTip(tr("Imprimir o relatório"));
    m_localizar->setText(tr("&Localizar"));
    m_localizar->setToolTip(tr("Localizar um texto nas páginas (Ctrl+F)"));
    m_miniaturas->setText(tr("&Páginas"));
    m_miniaturas->setToolTip(tr("Mostrar as páginas em miniatura"));
    m_estrutura->setText(tr("Pa&rtes"));
    m_estrutura->setToolTip(tr("Mostrar as partes do relatório"));
    m_pageCaption->setText(tr("Paginação"));
    m_first->setToolTip(tr("Primeira página"));
    m_prior->setToolTip(tr("Página anterior"));
    m_page->setToolTip(tr("Ir para a página ..."));
    m_next->setToolTip(tr("Próxima página"));
    m_last->setToolTip(tr("Última página"));
    m_zoomCaption->setText(tr("Zoom"));
    m_zoom->setToolTip(tr("Zoom"));
    // Bounded by both the combo and the table. Changing an item's text leaves the current index
    // alone, so a language change does not apply the zoom again.
    for (int i = 0; i < m_zoom->count() && i < int(std::size(kZoomChoices)); ++i) {
        const ZoomChoice& choice = kZoomChoices[i];
        m_zoom->setItemText(i, choice.caption ? tr(choice.caption)
                                              : QStringLiteral("%1%").arg(choice.percent));
    }
    m_imprime1->setText(tr("Imprime"));
    m_irParaPagina1->setText(tr("Ir para página ..."));
    m_zoom1->setText(tr("Zoom"));
    m_sair1->setText(tr("Sair"));
    // The status line follows from the viewer, which retranslates its own status.
}

void TF_Preview::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

QWidget* TF_Preview::buildToolBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);

    m_sair = new ToolbarButton(QStringLiteral("B_Sair"), ToolbarIcons::Picture::Exit, bar);
    m_sair->setFixedHeight(50);
    m_imprime = new ToolbarButton(QStringLiteral("B_Imprime"), ToolbarIcons::Picture::Print, bar);
    m_imprime->setFixedHeight(50);
    ui::connectHandler(m_sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(m_sair); });
    ui::connectHandler(m_imprime, &QToolButton::clicked, this,
                       [this](bool) { B_ImprimeClick(m_imprime); });
    m_localizar =
        new ToolbarButton(QStringLiteral("B_Localizar"), ToolbarIcons::Picture::Locate, bar);
    m_miniaturas =
        new ToolbarButton(QStringLiteral("B_Miniaturas"), ToolbarIcons::Picture::View, bar);
    m_estrutura =
        new ToolbarButton(QStringLiteral("B_Estrutura"), ToolbarIcons::Picture::Details, bar);
    for (ToolbarButton* b : {m_localizar, m_miniaturas, m_estrutura})
        b->setFixedHeight(50);
    // These two buttons keep a pressed state, and their click handlers read it to decide whether
    // to show or hide their part of the side panel.
    m_miniaturas->setCheckable(true);
    m_estrutura->setCheckable(true);
    ui::connectHandler(m_localizar, &QToolButton::clicked, this,
                       [this](bool) { B_LocalizarClick(m_localizar); });
    ui::connectHandler(m_miniaturas, &QToolButton::clicked, this,
                       [this](bool) { B_MiniaturasClick(m_miniaturas); });
    ui::connectHandler(m_estrutura, &QToolButton::clicked, this,
                       [this](bool) { B_EstruturaClick(m_estrutura); });
    for (ToolbarButton* b : {m_sair, m_imprime, m_localizar, m_miniaturas, m_estrutura})
        row->addWidget(b);

    auto* divider = new QFrame(bar);
    divider->setObjectName(QStringLiteral("ToolButton7"));
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedWidth(8);
    row->addWidget(divider);

    auto* panel4 = new QWidget(bar);
    panel4->setObjectName(QStringLiteral("Panel4"));
    auto* groups = new QHBoxLayout(panel4);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(3);
    groups->addWidget(buildPageGroup());
    groups->addWidget(buildZoomGroup());
    row->addWidget(panel4);
    row->addStretch(1);
    return bar;
}

QWidget* TF_Preview::buildPageGroup()
{
    QFrame* panel = group("Panel2", this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 2, 6, 3);
    layout->setSpacing(2);
    m_pageCaption = groupCaption("Label2", panel);
    layout->addWidget(m_pageCaption);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    auto* first = m_first = pageButton("SpeedButton3", ToolbarIcons::Picture::First, panel);
    auto* prior = m_prior = pageButton("SpeedButton4", ToolbarIcons::Picture::Prior, panel);
    m_page = new TNumEdit(panel);
    m_page->setObjectName(QStringLiteral("NumEdit1"));
    m_page->setNumberAlignment(Qt::AlignHCenter);
    // Page numbers are whole. A fraction can still get in by pasting, which NumEdit1Exit checks.
    m_page->setDecimals(0);
    m_page->setShowSeparator(true);
    m_page->setValue(1);
    QFont bold = m_page->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    m_page->setFont(bold);
    m_page->setFixedSize(44, 24);
    auto* next = m_next = pageButton("SpeedButton5", ToolbarIcons::Picture::Next, panel);
    auto* last = m_last = pageButton("SpeedButton6", ToolbarIcons::Picture::Last, panel);
    for (QWidget* w : std::initializer_list<QWidget*>{first, prior, m_page, next, last})
        row->addWidget(w);
    layout->addLayout(row);

    ui::connectHandler(first, &QToolButton::clicked, this,
                       [this, first](bool) { SpeedButton3Click(first); });
    ui::connectHandler(prior, &QToolButton::clicked, this,
                       [this, prior](bool) { SpeedButton4Click(prior); });
    ui::connectHandler(next, &QToolButton::clicked, this,
                       [this, next](bool) { SpeedButton5Click(next); });
    ui::connectHandler(last, &QToolButton::clicked, this,
                       [this, last](bool) { SpeedButton6Click(last); });
    ui::connectHandler(m_page, &TNumEdit::Enter, this, [this] { NumEdit1Enter(m_page); });
    ui::connectHandler(m_page, &TNumEdit::Exit, this, [this] { NumEdit1Exit(m_page); });
    // A plain connection, because the handler has to hand its answer back through `handled` before
    // the signal returns. The dispatcher is therefore called inside it.
    connect(m_page, &TNumEdit::KeyDown, this, [this](QKeyEvent* event, bool* handled) {
        ui::Dispatcher::run(m_page, [&] { *handled = NumEdit1KeyDown(m_page, event); });
    });
    return panel;
}

QWidget* TF_Preview::buildZoomGroup()
{
    QFrame* panel = group("Panel3", this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 2, 6, 3);
    layout->setSpacing(2);
    m_zoomCaption = groupCaption("Label3", panel);
    layout->addWidget(m_zoomCaption);
    m_zoom = new QComboBox(panel);
    m_zoom->setObjectName(QStringLiteral("AdrockComboBox1"));
    // The first item added to an empty combo box becomes the current one and emits
    // currentIndexChanged. The handler is connected further down, after the items, because it uses
    // the viewer, which does not exist yet at this point.
    for (size_t i = 0; i < std::size(kZoomChoices); ++i)
        m_zoom->addItem(QString()); // captions from retranslateUi
    // 140 pixels wide, or as wide as a longer item of another language needs.
    m_zoom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_zoom->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_zoom->setMinimumWidth(140);
    layout->addWidget(m_zoom);
    ui::connectHandler(m_zoom, &QComboBox::currentIndexChanged, this,
                       [this](int) { AdrockComboBox1Change(m_zoom); });
    return panel;
}

QWidget* TF_Preview::buildPages()
{
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    auto* pages = new QWidget(split);
    auto* column = new QVBoxLayout(pages);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_viewer = new report::Viewer(pages);
    m_viewer->setObjectName(QStringLiteral("ppViewer1"));
    // This step is also the unit of navigate(): an arrow key moves by one step and PgUp or PgDn by
    // ten.
    m_viewer->verticalScrollBar()->setSingleStep(kScrollStep);
    m_viewer->horizontalScrollBar()->setSingleStep(kScrollStep);
    m_viewer->setFocusPolicy(Qt::StrongFocus);

    m_findBar = new PreviewFindBar(*m_viewer, pages);
    m_findBar->hide();
    connect(m_findBar, &PreviewFindBar::statusChanged, this, [this] { showStatus(); });
    connect(m_findBar, &PreviewFindBar::closeRequested, this, [this] { closeFind(); });
    column->addWidget(m_findBar);
    column->addWidget(m_viewer, 1);

    m_side = new PreviewSidePanel(*m_viewer, split);
    // Puts the panel to the left of the pages, although it was created after them. The stretch
    // factors below go by position, so they must follow this call: extra width goes to the pages
    // at position 1.
    split->insertWidget(0, m_side);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    // Matches the thumbnail button, which starts out unpressed.
    m_side->setThumbnailsShown(false);
    return split;
}

void TF_Preview::addFindKeys()
{
    // Window keys outside the pop-up menu, as document viewers have them.
    const auto key = [this](const char* name, const QKeySequence& sequence, auto&& run) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromUtf8(name));
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        // The handler is copied into the connection, because the lambda passed in is a temporary
        // that ends with the call.
        ui::connectHandler(action, &QAction::triggered, this, [run](bool) { run(); });
    };
    // Goes through the button, so the key does nothing while the button is disabled.
    key("Localizar1", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { m_localizar->click(); });
    key("ProximaOcorrencia1", QKeySequence(Qt::Key_F3), [this] {
        // F3 also works with the find box closed: it is opened first and then searched with.
        // Shift+F3 does the same backwards.
        if (m_findBar->isHidden())
            m_findBar->open();
        m_findBar->findNext();
    });
    key("OcorrenciaAnterior1", QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] {
        if (m_findBar->isHidden())
            m_findBar->open();
        m_findBar->findPrevious();
    });
}

void TF_Preview::buildPopupMenu()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    // Makes one action serve twice: as an entry of the pop-up menu and, added to the window, as a
    // shortcut that works while the menu is closed. eventFilter walks the window's actions, so an
    // item made here also takes precedence over the page box's own keys.
    auto item = [this](const char* name, const QKeySequence& key,
                       void (TF_Preview::*handler)(QObject*)) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromUtf8(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action); // shortcuts live in the whole window
        m_popup->addAction(action);
        ui::connectHandler(action, &QAction::triggered, this,
                           [this, action, handler](bool) { (this->*handler)(action); });
        return action;
    };
    m_imprime1 = item("Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P), &TF_Preview::Imprime1Click);
    m_popup->addSeparator();
    m_irParaPagina1 =
        item("Irparapgina1", QKeySequence(Qt::CTRL | Qt::Key_G), &TF_Preview::Irparapgina1Click);
    m_zoom1 = item("Zoom1", QKeySequence(Qt::CTRL | Qt::Key_Z), &TF_Preview::Zoom1Click);
    m_popup->addSeparator();
    m_sair1 = item("Sair1", QKeySequence(Qt::Key_Escape), &TF_Preview::Sair1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in this widget's coordinates, while popup() expects screen coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(mapToGlobal(at)); });
}

void TF_Preview::Execute(report::Report* report)
{
    // Set before the window is shown, so the viewer has its report when FormShow gives it the
    // focus.
    m_viewer->setReport(report);
    // Adds the maximized flag and keeps the window's other state flags.
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::ModalRunner::exec(this);
}

void TF_Preview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ui::Dispatcher::run(this, [this] { FormShow(this); });
}

void TF_Preview::FormShow(QObject*)
{
    // Makes the next entry into the page box finish the layout again, as the window may be showing
    // another report than last time.
    m_executed = false;
    // Without the blocker, a change of index would run AdrockComboBox1Change, which ends by
    // focusing the page box and so would start the full layout that is being avoided here.
    const QSignalBlocker quiet(m_zoom);
    m_zoom->setCurrentIndex(0);
    // The pages start in the focus, not the page box: the box's entry lays
    // the whole report out at once, and the first page is to show while the
    // rest is still being laid out.
    m_viewer->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_SairClick(QObject*)
{
    close();
}

void TF_Preview::B_ImprimeClick(QObject*)
{
    m_viewer->print();
}

void TF_Preview::SpeedButton3Click(QObject*)
{
    m_viewer->firstPage();
}

void TF_Preview::SpeedButton4Click(QObject*)
{
    m_viewer->priorPage();
}

void TF_Preview::SpeedButton5Click(QObject*)
{
    m_viewer->nextPage();
}

void TF_Preview::SpeedButton6Click(QObject*)
{
    m_viewer->lastPage();
}

void TF_Preview::Imprime1Click(QObject*)
{
    // Clicks the toolbar button instead of printing directly, so the menu item follows the
    // button's enabled state and its handler.
    m_imprime->click();
}

void TF_Preview::Sair1Click(QObject*)
{
    // Esc closes the find box before the window.
    if (!m_findBar->isHidden())
        closeFind();
    else
        m_sair->click();
}

void TF_Preview::closeFind()
{
    m_findBar->close();
    // The focus returns to the pages, where eventFilter makes the paging keys work.
    m_viewer->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_LocalizarClick(QObject*)
{
    m_findBar->open();
}

void TF_Preview::B_MiniaturasClick(QObject*)
{
    // The button has already toggled when its click arrives, so isChecked() is the state the user
    // wants.
    m_side->setThumbnailsShown(m_miniaturas->isChecked());
}

void TF_Preview::B_EstruturaClick(QObject*)
{
    m_side->setOutlineShown(m_estrutura->isChecked());
}

void TF_Preview::Irparapgina1Click(QObject*)
{
    // Moving the focus is enough: entering the box runs NumEdit1Enter, and the jump happens when
    // the user presses Enter or leaves the box.
    m_page->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::Zoom1Click(QObject*)
{
    m_zoom->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::NumEdit1Enter(QObject*)
{
    // Every page has to exist before the box can go to any of them.
    if (!m_executed) {
        m_viewer->finishLayout();
        // Set only after the layout has finished. If finishLayout() throws, the next entry tries
        // again.
        m_executed = true;
    }
}

void TF_Preview::NumEdit1Exit(QObject*)
{
    // A page number with a fraction (pasted in, since the box takes no
    // separator) is no page: the user learns so from the error window.
    const double value = m_page->value();
    // 3 equals its floor and goes on to gotoPage(3). 2.5 has the floor 2, so it is refused, and
    // the message quotes it with the session's decimal separator, as '2,5' where that is a comma.
    if (value != std::floor(value)) {
        QString text = QString::number(value, 'g', 17);
        text.replace(u'.', format::FormatSettings::instance().decimalSeparator());
        //: A page number with a fraction; worded as the other number conversion errors.
        throw format::ConversionError(tr("'%1' is not a valid integer value").arg(text));
    }
    // The conversion loses nothing, since fractions were refused above.
    m_viewer->gotoPage(int(value));
}

// Enter, on the main keys or the keypad, runs the same check and jump as leaving the box, but the
// focus stays in it. The jump may throw for a fraction, so the caller wraps this method in the
// dispatcher.
bool TF_Preview::NumEdit1KeyDown(QObject* sender, QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        NumEdit1Exit(sender);
        return true; // the page is shown; the box has nothing to do with the key
    }
    // The result is not passed on: the box still receives the key, so Left scrolls the pages
    // sideways and reaches the box as well.
    navigate(event);
    return false;
}

// Returning true keeps the event from the watched control, and false lets it through. The page box
// is filtered only for ShortcutOverride, the question Qt asks a focused control before it tries
// shortcuts; the viewer is filtered for real key presses.
bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    // The window's menu keys win over the page box's own: Ctrl+Z is the zoom list, not the
    // box's undo. A key that no control claims goes to the window's shortcuts.
    if (watched == m_page && event->type() == QEvent::ShortcutOverride) {
        // The key and its modifiers are compared as one sequence, so Ctrl+Z matches the zoom
        // item's shortcut and a plain Z does not.
        const QKeyCombination typed = static_cast<QKeyEvent*>(event)->keyCombination();
        for (const QAction* action : actions())
            if (action->shortcut() == QKeySequence(typed))
                return true;
    }
    // The pages have the focus when the window opens: the paging keys work there as in the
    // page box, so that the first PgDn or Ctrl+End already turns the page.
    if (watched == m_viewer && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tells whether the key was used here. Keys that navigate() does not know leave it false
        // and go on to the viewer.
        bool taken = false;
        ui::Dispatcher::run(m_viewer, [&] {
            // A page kept on disk is read back for its texts: a failure goes to the error
            // window, not through the event loop.
            if (key->matches(QKeySequence::Copy)) {
                m_viewer->copy();
                taken = true;
            } else {
                taken = navigate(key);
            }
        });
        return taken;
    }
    return QWidget::eventFilter(watched, event);
}

// Turns a key into a scroll or a page change and returns whether it is one of the keys handled
// here, even if nothing could move. It is shared by the viewer's filter and the page box. Scroll
// bars clamp what they are given, so the sums below need no range checks.
bool TF_Preview::navigate(QKeyEvent* event)
{
    QScrollBar* vertical = m_viewer->verticalScrollBar();
    QScrollBar* horizontal = m_viewer->horizontalScrollBar();
    // The keypad flag is masked out so that Ctrl+End on the numeric keypad counts too. With a
    // further modifier, such as Shift, this is false and Home or End stays within the page.
    const bool onlyCtrl = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        break;
    case Qt::Key_PageDown:
        // Scrolls down within the page first and turns it only from the bottom. With a step of 20
        // and a maximum of 500, a press at 450 asks for 650 and stops at 500; the next press turns
        // the page. A page that fits the window has a maximum of 0, so the first press already
        // turns it.
        if (vertical->value() >= vertical->maximum()) {
            const int page = m_viewer->absolutePageNo();
            m_viewer->nextPage();
            // The view jumps to the top only if the page really changed; otherwise it stays at the
            // bottom where it was.
            if (m_viewer->absolutePageNo() != page)
                vertical->setValue(0);
        } else {
            vertical->setValue(vertical->value() + 10 * vertical->singleStep());
        }
        break;
    case Qt::Key_PageUp:
        // The mirror image of PgDn: from the top it goes to the prior page and lands at its
        // bottom, so reading backwards is continuous.
        if (vertical->value() <= 0) {
            const int page = m_viewer->absolutePageNo();
            m_viewer->priorPage();
            if (m_viewer->absolutePageNo() != page)
                vertical->setValue(vertical->maximum());
        } else {
            vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        }
        break;
    case Qt::Key_Home:
        if (onlyCtrl)
            m_viewer->firstPage();
        else
            vertical->setValue(0);
        break;
    case Qt::Key_End:
        if (onlyCtrl)
            m_viewer->lastPage();
        else
            vertical->setValue(vertical->maximum());
        break;
    default:
        // An unknown key is reported as unused, so that the control in focus can still act on it.
        return false;
    }
    return true;
}

void TF_Preview::ppViewer1PageChange(QObject*)
{
    // Keeps the box in step with page changes from any source, such as the buttons, the keys or a
    // find.
    m_page->setValue(m_viewer->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject*)
{
    showStatus();
}

void TF_Preview::showStatus()
{
    // What a find found or is doing follows the page's status.
    const QString found = m_findBar ? m_findBar->statusText() : QString();
    // With nothing from the find bar, the viewer's status stands alone, without a trailing dash.
    m_status->setText(found.isEmpty()
                          ? m_viewer->statusText()
                          : m_viewer->statusText() + QStringLiteral(" \u2014 ") + found);
}

void TF_Preview::AdrockComboBox1Change(QObject*)
{
    const int index = m_zoom->currentIndex();
    // The index is -1 when no item is selected, and then the zoom stays as it is. Item 4, for
    // example, sets 25 percent, while items 0 and 1 set a mode that depends on the window's size.
    if (index >= 0 && index < int(std::size(kZoomChoices))) {
        const ZoomChoice& choice = kZoomChoices[index];
        if (choice.mode == report::ZoomMode::Percentage)
            m_viewer->setZoomPercentage(choice.percent);
        else
            m_viewer->setZoomMode(choice.mode);
    }
    // Entering the page box runs NumEdit1Enter, so the first zoom change after the window opens
    // also finishes the layout of the report.
    m_page->setFocus(Qt::OtherFocusReason);
}
