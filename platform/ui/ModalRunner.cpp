/*
 * Runs a window modally and blocks until it ends, unless an installed runner takes the call over.
 * A dialog's own result is returned; another window is watched by an event filter that ends a
 * local loop, and the result is then 0.
 */
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

ModalRunner::Runner& runner()
{
    static ModalRunner::Runner r;
    return r;
}

class CloseWatcher : public QObject
{
public:
    CloseWatcher(QEventLoop* loop) : m_loop(loop) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close || e->type() == QEvent::Hide || e->type() == QEvent::Destroy)
            m_loop->quit();
        // False lets the event go on to the window, so the filter only observes.
        return false;
    }

private:
    QEventLoop* m_loop;
};

} // namespace

int ModalRunner::exec(QWidget* window)
{
    if (runner())
        return runner()(window);
    // The window that opened this one gets the keyboard back when it closes, also where no
    // window manager hands it back.
    const QPointer<QWidget> owner = QApplication::activeWindow();
    // The destructor covers both return paths below, and an exception as well.
    struct GiveBack
    {
        const QPointer<QWidget>& owner;
        ~GiveBack()
        {
            if (owner && owner->isVisible())
                owner->activateWindow();
        }
    } giveBack{owner};
    if (auto* dialog = qobject_cast<QDialog*>(window))
        return dialog->exec();
    // The window may be deleted while the loop runs, so afterwards it is reached only through this
    // pointer.
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    CloseWatcher watcher(&loop);
    window->installEventFilter(&watcher);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&watcher);
    return 0;
}

ModalRunner::Runner ModalRunner::setRunner(Runner r)
{
    Runner previous = std::move(runner());
    runner() = std::move(r);
    return previous;
}

} // namespace ui
