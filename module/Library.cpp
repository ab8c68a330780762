// The library's exports and what happens when it is loaded and unloaded.

#include "module/ModuleLifecycle.h"
#include "module/UnattendedReport.h"
#include "module/include/materiaprima.h"
#include "services/Contracts.h"

#include <QApplication>
#include <stdexcept>

namespace {

// The outside services' contracts are registered before the start-up creates its objects and
// released after everything else: a lower priority number runs earlier at load, later at unload.
__attribute__((constructor(101))) void contractsRegistered()
{
    services::registerAll();
}

__attribute__((destructor(101))) void contractsReleased()
{
    services::releaseAll();
}

__attribute__((constructor)) void moduleLoaded()
{
    lifecycle::startUp();
}

__attribute__((destructor)) void moduleUnloaded()
{
    // A host that skipped LibExit: free what is left while Qt is still there;
    // at process exit, after the host's QApplication is gone, leave it.
    if (QApplication::instance())
        lifecycle::release();
}

} // namespace

extern "C" {

MP_EXPORT void DBSync(intptr_t, const void* handle, intptr_t)
{
    lifecycle::dbSync(handle);
}

MP_EXPORT void Ex_F_RReportingMateriaPrima(intptr_t, unsigned char)
{
    if (!lifecycle::isStarted())
        throw std::logic_error("Ex_F_RReportingMateriaPrima called after LibExit");
    throw std::runtime_error("A tela \"Reporting Matéria-Prima\" ainda não faz parte desta versão do módulo");
}

MP_EXPORT void Ex_RReportingMateriaPrimaArquivo(const mp_report_request* request)
{
    if (!lifecycle::isStarted())
        throw std::logic_error("Ex_RReportingMateriaPrimaArquivo called after LibExit");
    if (!request)
        throw std::invalid_argument("no report request");
    unattended::run(*request);
}

MP_EXPORT void LibExit(void)
{
    lifecycle::release();
}

} // extern "C"
