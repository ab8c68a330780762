#include "controls/TNumEdit.h"

#include "controls/Beep.h"
#include "controls/NumKeyFilter.h"
#include "controls/NumberText.h"
#include "platform/format/FormatSettings.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The character a key types, with the control codes of copy, paste, cut,
// backspace and the other Ctrl letters; null for keys that type nothing
// (arrows, Delete, Home), which the box handles unfiltered.
QChar typedCharacter(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace)
        return QChar(8);
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return QChar(char16_t(event->key() - Qt::Key_A + 1));
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return QChar(13);
    const QString text = event->text();
    if (text.size() != 1 || text[0] == QChar(127) || event->key() == Qt::Key_Tab ||
        event->key() == Qt::Key_Backtab)
        return {};
    return text[0];
}

// The box that is taking the focus back after a refused exit. Only one can
// be doing so at a time, as focus moves one at a time.
const TNumEdit* reclaiming = nullptr;

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
}

void TNumEdit::setNumberAlignment(Qt::Alignment alignment)
{
    alignment &= Qt::AlignHorizontal_Mask;
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
    selectAllWhenFocused();
}

void TNumEdit::setDecimals(int decimals)
{
    const double v = value();
    m_decimals = qBound(0, decimals, 20);
    setValue(v);
}

void TNumEdit::setShowSeparator(bool on)
{
    if (on == m_showSeparator)
        return;
    m_showSeparator = on;
    update();
}

double TNumEdit::value() const
{
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return controls::NumberText::parse(text());
}

void TNumEdit::setValue(double v)
{
    setText(format::FormatSettings::instance().formatFixed(v, m_decimals, false));
    selectAllWhenFocused();
    update();
}

QString TNumEdit::fixedText() const
{
    return format::FormatSettings::instance().formatFixed(value(), m_decimals, false);
}

QString TNumEdit::displayText() const
{
    return format::FormatSettings::instance().formatFixed(value(), m_decimals, m_showSeparator);
}

void TNumEdit::selectAllWhenFocused()
{
    if (hasFocus())
        selectAll();
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    emit KeyDown(event, &handled);
    if (handled)
        return;
    const QChar key = typedCharacter(event);
    if (key.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    applyFilter(event, key);
}

bool TNumEdit::applyFilter(QKeyEvent* event, QChar key)
{
    const QChar separator = format::FormatSettings::instance().decimalSeparator();
    controls::NumKeyFilter::State state;
    state.text = text();
    state.caret = hasSelectedText() ? selectionStart() : cursorPosition();
    state.selectionLength = hasSelectedText() ? int(selectedText().size()) : 0;

    const auto out = controls::NumKeyFilter(separator, m_decimals).filter(state, key);
    if (out.beep)
        controls::Beep::play();
    if (out.state.text != state.text)
        setText(out.state.text);
    if (out.state.text != state.text || out.state.caret != state.caret ||
        out.state.selectionLength != state.selectionLength) {
        if (out.state.selectionLength > 0)
            setSelection(out.state.caret, out.state.selectionLength);
        else
            setCursorPosition(out.state.caret);
    }
    if (out.key.isNull())
        return false;
    if (out.key.unicode() >= 32 && !fits(out.state, out.key)) {
        controls::Beep::play();
        return false;
    }
    if (out.key == key) {
        QLineEdit::keyPressEvent(event);
    } else {
        // A full stop typed where the separator is a comma goes in as the comma.
        QKeyEvent replaced(QEvent::KeyPress, 0, Qt::NoModifier, QString(out.key));
        QLineEdit::keyPressEvent(&replaced);
    }
    return true;
}

bool TNumEdit::fits(const controls::NumKeyFilter::State& state, QChar key) const
{
    // The box does not scroll: a number wider than the box could not be read.
    QString text = state.text;
    text.replace(state.caret, state.selectionLength, key);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    const QRect r = style()
                        ->subElementRect(QStyle::SE_LineEditContents, &frame, this)
                        .marginsRemoved(textMargins());
    return fontMetrics().horizontalAdvance(text) <= r.width() - 4;
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    setText(fixedText());
    QLineEdit::focusInEvent(event);
    selectAll();
    m_focusedByMouse = event->reason() == Qt::MouseFocusReason;
    emit Enter();
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // The click that brought the focus selects the whole number, so that
    // typing replaces it; later clicks place the caret.
    if (m_focusedByMouse) {
        m_focusedByMouse = false;
        selectAll();
    }
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    m_focusedByMouse = false;
    QLineEdit::focusOutEvent(event);
    // While another box takes the focus back, this one only saw the focus
    // pass through on its way: it was never left by the user.
    if (reclaiming && reclaiming != this) {
        update();
        return;
    }
    // Switching to another window or opening a menu is no leaving of the
    // field: the range is checked when the focus moves inside the window.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        update();
        return;
    }
    if (!checkRange())
        return;
    update();
    emit Exit();
}

bool TNumEdit::checkRange()
{
    if (m_minValue == 0 && m_maxValue == 0)
        return true;
    const double v = value();
    if (m_minValue <= v && v <= m_maxValue)
        return true;
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::OutOfRange)))
        emit OutOfRange(this);
    else
        controls::Beep::play();
    reclaiming = this;
    setFocus(Qt::OtherFocusReason);
    reclaiming = nullptr;
    selectAll();
    return false;
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, this);

    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
    const QMargins margins = textMargins();
    r = r.marginsRemoved(margins).adjusted(2, 0, -2, 0);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setClipRect(r);
    p.drawText(r, int(m_alignment | Qt::AlignVCenter), displayText());
}
