/*
 * Drives a ViewerFind from a text box and two buttons, and turns its signals into one status text.
 * Buttons, Enter and outside callers all go through findNext() or findPrevious(), which first hand
 * over the box's text through take() and then search. Results come back as signals that end in
 * setStatus(), the one place that changes m_status. Closing is split: Esc only emits
 * closeRequested(), and the owner is expected to call close().
 */
#include "forms/PreviewFindBar.h"

#include "forms/ToolbarIcons.h"
#include "platform/report/ui/Viewer.h"
#include "platform/report/ui/ViewerFind.h"
#include "platform/ui/Dispatcher.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

PreviewFindBar::PreviewFindBar(report::Viewer& viewer, QWidget* parent)
    : QWidget(parent), m_find(new report::ViewerFind(viewer, this))
{
    setObjectName(QStringLiteral("PreviewFindBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(4);
    m_caption = new QLabel(this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("E_Localizar"));
    m_edit->setClearButtonEnabled(true);
    m_edit->setMinimumWidth(260);
    m_edit->installEventFilter(this);
    const auto button = [this](const char* name, ToolbarIcons::Picture picture) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromUtf8(name));
        b->setIcon(ToolbarIcons::icon(picture));
        b->setAutoRaise(true);
        // A click leaves the focus in the text box, so typing and Enter go on working there.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    m_previous = button("B_OcorrenciaAnterior", ToolbarIcons::Picture::Prior);
    m_next = button("B_ProximaOcorrencia", ToolbarIcons::Picture::Next);
    row->addWidget(m_caption);
    row->addWidget(m_edit);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addStretch(1);

    ui::connectHandler(m_previous, &QToolButton::clicked, this, [this](bool) { findPrevious(); });
    ui::connectHandler(m_next, &QToolButton::clicked, this, [this](bool) { findNext(); });
    connect(m_find, &report::ViewerFind::progress, this, [this](int page, int count) {
        //: The status line while a text is looked for in the pages.
        setStatus(tr("Procurando na página %1 de %2...").arg(page).arg(count));
    });
    connect(m_find, &report::ViewerFind::found, this, [this](int match, int matches) {
        //: The status line after a find: which match of how many on the page shown.
        setStatus(tr("ocorrência %1 de %2 nesta página").arg(match).arg(matches));
    });
    // The progress text is cleared before rethrowing, as nothing after the rethrow runs and the
    // status would go on saying that a page is being searched.
    ui::connectHandler(m_find, &report::ViewerFind::searchFailed, this, [this](const QString&) {
        setStatus({});
        std::rethrow_exception(m_find->searchError());
    });
    connect(m_find, &report::ViewerFind::notFound, this, [this] {
        setStatus(tr("Texto não encontrado: \"%1\"").arg(m_find->text().trimmed()));
    });
    // Captions and tooltips are set only here, so this has to follow the creation of the label,
    // the box and both buttons.
    retranslateUi();
}

void PreviewFindBar::retranslateUi()
{
    //: Before the find box of the preview.
    m_caption->setText(tr("Localizar:"));
    m_edit->setToolTip(tr("Texto a localizar nas páginas (Enter: próxima ocorrência)"));
    m_previous->setToolTip(tr("Ocorrência anterior (Shift+F3)"));
    m_next->setToolTip(tr("Próxima ocorrência (F3)"));
}

void PreviewFindBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void PreviewFindBar::open()
{
    show();
    m_edit->setFocus(Qt::ShortcutFocusReason);
    m_edit->selectAll();
}

void PreviewFindBar::close()
{
    // Pages turned to afterwards show no marks.
    m_find->setText({});
    hide();
    setStatus({});
}

void PreviewFindBar::take()
{
    // The text goes over as typed, spaces included. A blank one also clears the status, so that
    // the result of an earlier search does not stay beside an empty box.
    m_find->setText(m_edit->text());
    if (m_edit->text().trimmed().isEmpty())
        setStatus({});
}

void PreviewFindBar::findNext()
{
    take();
    m_find->findNext();
}

void PreviewFindBar::findPrevious()
{
    take();
    m_find->findPrevious();
}

void PreviewFindBar::setStatus(const QString& text)
{
    // Listeners hear of changes only: clearing a status that is already empty emits nothing.
    // m_status is set before the signal, so a slot that calls statusText() reads the new text.
    if (text == m_status)
        return;
    m_status = text;
    emit statusChanged(m_status);
}

bool PreviewFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The lambda holds the event by reference, so it must run before this filter returns.
        ui::Dispatcher::run(m_edit, [&] {
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
        });
        // True keeps the key from the line edit and from its parents; other keys return false and
        // are typed as usual.
        return true;
    case Qt::Key_Escape:
        emit closeRequested();
        return true;
    default:
        return false;
    }
}
