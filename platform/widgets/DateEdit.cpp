/*
 * Combines a masked line edit with three small buttons and a calendar pop-up. The text in the line
 * edit is the only place the date is kept: date() parses it afresh on each call. The buttons and
 * the calendar write through setDate, which announces the change itself, while typing is announced
 * from the line edit's own signal.
 */
#include "platform/widgets/DateEdit.h"

#include "platform/format/FormatSettings.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace widgets {

namespace {

// One value shared by every DateEdit. While it is null, today() follows the system clock.
QDate& fixedToday()
{
    static QDate d;
    return d;
}

QToolButton* smallButton(QWidget* parent, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    // Clicking a button leaves the focus where it was, and Tab passes over the buttons.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

} // namespace

DateEdit::DateEdit(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    m_edit = new QLineEdit(this);
    // Each 9 demands a digit, and the space after the semicolon is what an unfilled position
    // shows.
    m_edit->setInputMask(QStringLiteral("99/99/9999; "));
    setFocusProxy(m_edit);
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                            12);
    row->addWidget(m_edit, 1);
    m_calendarButton = smallButton(this, QStringLiteral("▾"));
    m_clearButton = smallButton(this, QStringLiteral("✕"));
    m_todayButton = smallButton(this, QStringLiteral("●"));
    row->addWidget(m_calendarButton);
    row->addWidget(m_clearButton);
    row->addWidget(m_todayButton);

    connect(m_clearButton, &QToolButton::clicked, this, [this] { setDate(QDate()); });
    connect(m_todayButton, &QToolButton::clicked, this, [this] { setDate(today()); });
    connect(m_calendarButton, &QToolButton::clicked, this, &DateEdit::showCalendar);
    // textEdited fires for typing but not for setText, so setDate does not signal twice. A
    // half-typed date is announced as a null one.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { emit dateChanged(date()); });
    // Keys go to the line edit, which has the focus, so the calendar keys have to be caught on
    // their way there.
    m_edit->installEventFilter(this);
    retranslateUi();
}

void DateEdit::retranslateUi()
{
    m_calendarButton->setToolTip(tr("Calendário"));
    //: Empties the date box.
    m_clearButton->setToolTip(tr("Limpar"));
    m_todayButton->setToolTip(tr("Hoje"));
}

void DateEdit::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) ||
            (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier)) {
            showCalendar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DateEdit::pick(const QDate& date)
{
    setDate(date);
    m_popup->hide();
    m_edit->setFocus();
}

QString DateEdit::emptyText()
{
    return QStringLiteral("  /  /    ");
}

QDate DateEdit::date() const
{
    // displayText keeps the blanks of unfilled positions, so a partly filled box fails to parse.
    // So does an impossible day such as 31/02/2024, and both give a null date.
    const QDate d = QDate::fromString(m_edit->displayText(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate();
}

void DateEdit::setDate(const QDate& date)
{
    if (date.isValid())
        m_edit->setText(format::FormatSettings::instance().formatDate(date));
    else
        m_edit->setText(QString());
    // Sent on every call, even when the date is the one already shown, so a slot must not call
    // setDate on the same box unconditionally. The value is read back from the box, not taken from
    // the argument.
    emit dateChanged(this->date());
}

QString DateEdit::text() const
{
    return m_edit->displayText();
}

void DateEdit::setToday(const QDate& date)
{
    fixedToday() = date;
}

QDate DateEdit::today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void DateEdit::showCalendar()
{
    // Built on first use and then kept; as a child of this widget it is deleted with it.
    if (!m_popup) {
        m_popup = new QWidget(this, Qt::Popup);
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(1, 1, 1, 1);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setGridVisible(true);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::pick);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::pick);
    }
    m_calendar->setSelectedDate(date().isValid() ? date() : today());
    m_popup->adjustSize();
    // A pop-up is a window of its own, placed in screen coordinates: here, just under the box's
    // left edge.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus();
}

} // namespace widgets
