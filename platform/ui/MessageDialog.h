#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ui {

// Every message box of the module goes through here, so that tests can read
// the exact text and answer it without a person.
class MessageDialog
{
public:
    enum class Kind
    {
        Warning,
        Error,
        Information,
        Confirmation
    };
    enum Button
    {
        Ok = 0x1,
        Cancel = 0x2,
        Yes = 0x4,
        No = 0x8
    };
    using Buttons = int;
    using Responder = std::function<Button(const QString& text, Kind kind, Buttons buttons)>;

    // Shows the text and returns the button the user pressed.
    static Button show(const QString& text, Kind kind, Buttons buttons = Ok);
    // The same under a title of the caller's instead of the kind's.
    static Button show(const QString& title, const QString& text, Kind kind, Buttons buttons);
    // While a responder answers: the title of the box it answers (empty for the kind's own).
    static QString title();

    // Replaces the part that asks the user; an empty responder restores the
    // real message box. Returns the previous responder.
    static Responder setResponder(Responder responder);
};

} // namespace ui
