/*
 * Puts a message to the user, or to an installed responder in the user's place, and returns the
 * button chosen. The titled show() sets a shared title for the length of its call and then goes
 * through the plain one, so both take the same path. Responder and title are function-local
 * statics shared by all callers.
 */
#include "platform/ui/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <utility>

namespace ui {

namespace {

MessageDialog::Responder& responder()
{
    static MessageDialog::Responder r;
    return r;
}

QString& currentTitle()
{
    static QString t;
    return t;
}

MessageDialog::Button ask(const QString& text, MessageDialog::Kind kind,
                          MessageDialog::Buttons buttons)
{
    // Taken before the box opens and becomes the active window itself; the guarded pointer turns
    // null if the owner is destroyed meanwhile.
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(owner);
    box.setText(text);
    switch (kind) {
    case MessageDialog::Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(QObject::tr("Aviso"));
        break;
    case MessageDialog::Kind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QObject::tr("Erro"));
        break;
    case MessageDialog::Kind::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QObject::tr("Informação"));
        break;
    case MessageDialog::Kind::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QObject::tr("Confirmação"));
        break;
    }
    // A caller's title wins over the kind's; an empty one leaves the kind's in place.
    if (!currentTitle().isEmpty())
        box.setWindowTitle(currentTitle());
    // Buttons combine as bits: Yes | No is 0x4 | 0x8 = 0xC, and each set bit adds one standard
    // button.
    QMessageBox::StandardButtons std;
    if (buttons & MessageDialog::Ok)
        std |= QMessageBox::Ok;
    if (buttons & MessageDialog::Cancel)
        std |= QMessageBox::Cancel;
    if (buttons & MessageDialog::Yes)
        std |= QMessageBox::Yes;
    if (buttons & MessageDialog::No)
        std |= QMessageBox::No;
    box.setStandardButtons(std);
    const int answer = box.exec();
    // The window that asked gets the keyboard back, also where no window manager hands it
    // back: the user goes on typing where they were.
    if (owner && owner->isVisible())
        owner->activateWindow();
    switch (answer) {
    case QMessageBox::Yes:
        return MessageDialog::Yes;
    case QMessageBox::No:
        return MessageDialog::No;
    case QMessageBox::Cancel:
        return MessageDialog::Cancel;
    // Any other answer, Ok included, comes back as Ok.
    default:
        return MessageDialog::Ok;
    }
}

} // namespace

MessageDialog::Button MessageDialog::show(const QString& text, Kind kind, Buttons buttons)
{
    // With a responder no box is created; it can still read a caller's title through title().
    if (responder())
        return responder()(text, kind, buttons);
    return ask(text, kind, buttons);
}

MessageDialog::Button MessageDialog::show(const QString& title, const QString& text, Kind kind,
                                          Buttons buttons)
{
    // The destructor puts the previous title back, also when a responder throws, so nested calls
    // leave the outer title intact.
    struct Titled
    {
        QString previous;
        explicit Titled(const QString& t) : previous(std::exchange(currentTitle(), t)) {}
        ~Titled() { currentTitle() = previous; }
    } titled(title);
    return show(text, kind, buttons);
}

QString MessageDialog::title()
{
    return currentTitle();
}

MessageDialog::Responder MessageDialog::setResponder(Responder r)
{
    // A moved-from function has no specified content, so the static is assigned anew right after.
    Responder previous = std::move(responder());
    responder() = std::move(r);
    return previous;
}

} // namespace ui
