#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>

// Start-up and release of the module's shared objects, and the display of a
// freshly created screen. Kept apart from the exports so that tests can drive
// them inside their own process.
namespace lifecycle {

// Creates the module's QApplication when the process has none.
void ensureApplication();
// Creates the shared objects in their order (the three search dialogs, the
// error window, then the data module) and sets the module's short date format.
// Does nothing when they exist.
void startUp();
// Frees the shared objects in their order; a second call frees nothing.
void release();
bool isStarted();
// The hand-over: makes the error window the handler of failures in the
// module's windows, then lets the data module adopt the host's session.
void dbSync(const void* handle);
// Throws unless the module is started and a hand-over has succeeded since:
// `what` names the call that was refused.
void requireHandOver(const char* what);

// Shows `form`. Modelessly when `modal` is 0; otherwise modally, after
// checking that the server's clock and the workstation's (`localClock`) are
// at most three hours apart: when they are not, a warning is shown instead.
// A modal form is freed and `form` cleared in both cases.
void ExibeFormulario(QWidget*& form, unsigned char modal,
                     const std::function<QDateTime()>& localClock = &QDateTime::currentDateTime);

// True when the two clocks are at most 0.125 day (three hours) apart.
bool clocksAgree(const QDateTime& server, const QDateTime& local);

} // namespace lifecycle
