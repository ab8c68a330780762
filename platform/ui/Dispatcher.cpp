#include "platform/ui/Dispatcher.h"

#include "platform/core/SilentAbort.h"
#include "platform/ui/MessageDialog.h"

#include <QByteArray>
#include <QCoreApplication>

namespace ui {

namespace {

Dispatcher::Handler& installed()
{
    static Dispatcher::Handler h;
    return h;
}

// A failure that is no std::exception, in the words the user reads.
class UnknownFailure : public std::exception
{
public:
    UnknownFailure()
        : m_what(QCoreApplication::translate("ui::Dispatcher", "Falha desconhecida").toUtf8())
    {
    }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QByteArray m_what;
};

void plainBox(const std::exception& failure)
{
    MessageDialog::show(QString::fromUtf8(failure.what()), MessageDialog::Kind::Error,
                        MessageDialog::Ok);
}

quint64& ended()
{
    static quint64 count = 0;
    return count;
}

} // namespace

void Dispatcher::run(QObject* sender, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const core::SilentAbort&) {
        // The action was ended on purpose; the user has already been told.
        ++ended();
    } catch (const std::exception& e) {
        ++ended();
        report(sender, e);
    } catch (...) {
        ++ended();
        report(sender, UnknownFailure());
    }
}

quint64 Dispatcher::endedCount()
{
    return ended();
}

void Dispatcher::report(QObject* sender, const std::exception& failure)
{
    if (!installed()) {
        plainBox(failure);
        return;
    }
    try {
        installed()(sender, failure);
    } catch (const core::SilentAbort&) {
    } catch (const std::exception& e) {
        // The handler itself failed (for instance the database is gone):
        // the user still learns of both failures.
        plainBox(failure);
        plainBox(e);
    } catch (...) {
        plainBox(failure);
    }
}

Dispatcher::Handler Dispatcher::setApplicationHandler(Handler handler)
{
    Handler previous = std::move(installed());
    installed() = std::move(handler);
    return previous;
}

bool Dispatcher::hasApplicationHandler()
{
    return bool(installed());
}

} // namespace ui
