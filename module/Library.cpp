// The library's exports and what happens when it is loaded and unloaded. Nothing leaves an
// export as an exception: hosts in any language call them.

#include "materiaprima.h"
#include "module/CallOrderError.h"
#include "module/ModuleLifecycle.h"
#include "module/UnattendedReport.h"
#include "platform/core/OutputFile.h"
#include "platform/db/DatabaseError.h"
#include "platform/mail/MailError.h"
#include "reports/materia_prima/ReportRefusal.h"
#include "reports/materia_prima/screen/TF_RReportingMateriaPrima.h"
#include "services/Contracts.h"

#include <QPointer>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <thread>

namespace {

// The message of this thread's last failed call, owned by the library (malloc) and freed when
// the thread ends: a host's worker thread that was refused leaves nothing behind. (The
// destructor ties the library to the thread's end; the library is never unloaded anyway.)
struct LastError
{
    char* text = nullptr;
    ~LastError() { std::free(text); }
};
thread_local LastError t_lastError;

void setLastError(const char* message) noexcept
{
    std::free(t_lastError.text);
    t_lastError.text = message && *message ? strdup(message) : nullptr;
}

// The status a failure gives the host: its kind, so that a host can tell a refused request from
// a failing database without reading the message.
int statusOf(const std::exception& failure)
{
    if (dynamic_cast<const lifecycle::CallOrderError*>(&failure))
        return MP_ERROR_CALL_ORDER;
    if (dynamic_cast<const materia_prima::ReportRefusal*>(&failure) ||
        dynamic_cast<const std::invalid_argument*>(&failure))
        return MP_ERROR_REQUEST;
    if (dynamic_cast<const db::DatabaseError*>(&failure))
        return MP_ERROR_DATABASE;
    if (dynamic_cast<const core::OutputError*>(&failure))
        return MP_ERROR_OUTPUT;
    if (const auto* m = dynamic_cast<const mail::MailError*>(&failure))
        return m->kind() == mail::MailError::Kind::Refused ? MP_ERROR_REQUEST : MP_ERROR_MAIL;
    return MP_FAILED;
}

template <class Work> int guarded(Work&& work) noexcept
{
    constexpr const char* unknown = "unknown failure inside the module";
    setLastError(nullptr);
    try {
        work();
        return MP_OK;
    } catch (const std::exception& failure) {
        setLastError(failure.what() && *failure.what() ? failure.what() : unknown);
        return statusOf(failure);
    } catch (...) {
        setLastError(unknown);
    }
    return MP_FAILED;
}

// The thread that handed the session over: the module's windows, its connection and its
// objects belong to it, and none of them may be touched from another thread at the same time.
// Empty until the first DBSync, and again after LibExit.
std::atomic<std::thread::id> g_owner{};

enum class Claim
{
    Take,       // DBSync: takes the session for its thread when nobody holds it
    HandedOver, // the report calls: need a session handed over
    Any         // LibExit: also without a session
};

// Refuses a call from another thread than the session's. Taking the session is one atomic
// step, so that two threads calling at once cannot both get through.
void requireOwnThread(const char* what, Claim claim)
{
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id owner = g_owner.load();
    if (owner == std::thread::id()) {
        if (claim == Claim::Take && g_owner.compare_exchange_strong(owner, self))
            return;
        if (claim == Claim::HandedOver) {
            // Nothing handed over: refused as such, unless a DBSync of another thread has just
            // taken the session.
            lifecycle::requireHandOver(what);
            owner = g_owner.load();
        }
        if (owner == std::thread::id())
            return;
    }
    if (owner == self)
        return;
    throw lifecycle::CallOrderError(
        std::string(what) + " called from another thread than the one that called DBSync; the "
                            "module is used from that one thread only");
}

// The screen created by the latest call of Ex_F_RReportingMateriaPrima; it clears itself when
// that screen is freed.
QPointer<QWidget> F_RReportingMateriaPrima;

// The outside services' contracts are registered before the start-up creates its objects, and
// released after everything else when the process ends: a lower priority number runs earlier at
// load and later at exit. A failure cannot be reported at load; the contracts then stay
// unregistered.
__attribute__((constructor(101))) void contractsRegistered()
{
    try {
        services::registerAll();
    } catch (...) {
    }
}

__attribute__((destructor(101))) void contractsReleased()
{
    try {
        services::releaseAll();
    } catch (...) {
    }
}

// Runs before the objects at namespace scope of the library's other files are set up (this
// file is linked first): nothing the start-up creates may read such an object.
__attribute__((constructor)) void moduleLoaded()
{
    // A failure here cannot be reported to anyone: the exports then refuse to work.
    guarded([] { lifecycle::startUp(); });
}

// No unload-time clean-up: the library stays loaded until the process ends (it is linked
// "nodelete": Qt keeps pointers into a library that used it, such as the type information of
// its signals, so unloading it would leave Qt with dangling pointers). At process exit the
// system takes everything back; running the clean-up then would meet statics, Qt's among
// them, that are already destroyed.

} // namespace

extern "C" {

MP_EXPORT const char* mp_strerror(int status)
{
    switch (status) {
    case MP_OK:
        return "success";
    case MP_FAILED:
        return "failure inside the module";
    case MP_ERROR_CALL_ORDER:
        return "called out of order";
    case MP_ERROR_REQUEST:
        return "request refused";
    case MP_ERROR_DATABASE:
        return "database failure";
    case MP_ERROR_OUTPUT:
        return "output refused or not written";
    case MP_ERROR_MAIL:
        return "e-mail not sent";
    default:
        return "unknown status";
    }
}

MP_EXPORT const char* mp_last_error(void)
{
    return t_lastError.text ? t_lastError.text : "";
}

MP_EXPORT int DBSync(intptr_t, const void* handle, intptr_t)
{
    return guarded([handle] {
        requireOwnThread("DBSync", Claim::Take);
        lifecycle::dbSync(handle);
    });
}

MP_EXPORT int Ex_F_RReportingMateriaPrima(intptr_t, unsigned char modal)
{
    return guarded([modal] {
        requireOwnThread("Ex_F_RReportingMateriaPrima", Claim::HandedOver);
        lifecycle::requireHandOver("Ex_F_RReportingMateriaPrima");
        QWidget* form = new materia_prima::TF_RReportingMateriaPrima();
        F_RReportingMateriaPrima = form;
        // A modeless screen ends with its own closing; a modal one is freed by ExibeFormulario.
        if (modal == 0)
            form->setAttribute(Qt::WA_DeleteOnClose);
        lifecycle::ExibeFormulario(form, modal);
    });
}

MP_EXPORT int Ex_RReportingMateriaPrimaArquivo(const mp_report_request* request)
{
    return guarded([request] {
        requireOwnThread("Ex_RReportingMateriaPrimaArquivo", Claim::HandedOver);
        lifecycle::requireHandOver("Ex_RReportingMateriaPrimaArquivo");
        if (!request)
            throw std::invalid_argument("no report request (NULL)");
        unattended::run(*request);
    });
}

MP_EXPORT int Ex_RReportingMateriaPrimaEnvia(const mp_report_request* request,
                                             const mp_mail_request* mail)
{
    return guarded([request, mail] {
        requireOwnThread("Ex_RReportingMateriaPrimaEnvia", Claim::HandedOver);
        lifecycle::requireHandOver("Ex_RReportingMateriaPrimaEnvia");
        if (!request || !mail)
            throw std::invalid_argument(!request ? "no report request (NULL)"
                                                 : "no mail request (NULL)");
        unattended::send(*request, *mail);
    });
}

MP_EXPORT int LibExit(void)
{
    return guarded([] {
        requireOwnThread("LibExit", Claim::Any);
        lifecycle::release();
        g_owner = std::thread::id();
    });
}

} // extern "C"
