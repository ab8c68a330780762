#pragma once

#include <QObject>
#include <QtGlobal>
#include <exception>
#include <functional>

namespace ui {

// Runs the module's event handlers. A handler's silent abort ends the action
// without a message; any other failure goes to the application's exception
// handler (the error window once the host handed over its session, a plain
// message box before that). Nothing escapes into Qt's event loop.
class Dispatcher
{
public:
    using Handler = std::function<void(QObject* sender, const std::exception& failure)>;

    static void run(QObject* sender, const std::function<void()>& handler);

    // How many handlers run() has seen end by a failure or a silent abort. A caller that
    // sets off other handlers (leaving a field runs its exit check) learns from the count
    // whether one of them failed, since a failure never travels back through Qt's events.
    static quint64 endedCount();

    // Installs the application's exception handler; empty restores the plain
    // message box. Returns the previous handler.
    static Handler setApplicationHandler(Handler handler);
    static bool hasApplicationHandler();

    // Shows a failure as the application does (used where a handler is run
    // outside run()).
    static void report(QObject* sender, const std::exception& failure);
};

// Connects a signal to a handler that runs through the dispatcher.
template <typename Sender, typename Signal, typename Functor>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, QObject* context, Functor&& f)
{
    return QObject::connect(sender, signal, context,
                            [sender, fn = std::forward<Functor>(f)](auto&&... args) {
                                Dispatcher::run(sender, [&] { fn(args...); });
                            });
}

} // namespace ui
