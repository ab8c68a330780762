#include "module/ModuleLifecycle.h"

#include "module/CallOrderError.h"

#include "base/CommonRoutines.h"
#include "base/TDataModule_Library.h"
#include "lookups/TF_PesquisaGlobal.h"
#include "lookups/TF_PesquisaGlobal2.h"
#include "lookups/TF_PesquisaGlobal5.h"
#include "module/TF_Erro.h"
#include "module/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/format/FormatSettings.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QPointer>
#include <stdexcept>

namespace lifecycle {

namespace {

bool g_started = false;
// A hand-over has succeeded since start-up: the module has the host's connection.
bool g_handedOver = false;

// Keeps a QApplication alive for a host that has none (a plain C host).
QApplication* g_ownApplication = nullptr;
int g_argc = 1;
char g_arg0[] = "materiaprima";
char* g_argv[] = {g_arg0, nullptr};

template <typename T> void freeShared(T*& reference)
{
    if (T* object = reference) {
        reference = nullptr;
        delete object;
    }
}

} // namespace

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    g_ownApplication = new QApplication(g_argc, g_argv);
    g_ownApplication->setQuitOnLastWindowClosed(false);
}

void startUp()
{
    if (g_started)
        return;
    ensureApplication();
    // Constructing them opens no query: nothing touches the database before the hand-over.
    F_PesquisaGlobal = new TF_PesquisaGlobal();
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2();
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    F_Erro = new TF_Erro();
    TF_Erro::setInconsistencyReport(MostraInconsistenciasContabeis);
    DataModule_Library = new TDataModule_Library();
    format::FormatSettings::instance().setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    g_started = true;
}

void release()
{
    ui::Dispatcher::setApplicationHandler({});
    TF_Erro::setInconsistencyReport({});
    // Each reference is cleared before its object goes, so nothing reaches a half-freed object.
    freeShared(F_PesquisaGlobal);
    freeShared(F_PesquisaGlobal2);
    freeShared(F_PesquisaGlobal5);
    freeShared(F_Erro);
    freeShared(DataModule_Library);
    g_started = false;
    g_handedOver = false;
}

bool isStarted()
{
    return g_started;
}

void dbSync(const void* handle)
{
    // After LibExit the host may only unload the library; but the library stays loaded, so a
    // host that loads it again and hands a session over gets the module a new load would give.
    startUp();
    ensureApplication();
    ui::Dispatcher::setApplicationHandler([](QObject* sender, const std::exception& failure) {
        if (!F_Erro)
            throw std::runtime_error(failure.what());
        F_Erro->Translate(sender, failure);
    });
    DataModule_Library->HandOver(handle);
    g_handedOver = true;
}

void requireHandOver(const char* what)
{
    if (!g_started)
        throw CallOrderError(std::string(what) + " called after LibExit");
    if (!g_handedOver)
        throw CallOrderError(std::string(what) +
                             ": DBSync has not handed a database connection over yet; call "
                             "DBSync with the host's handle first");
}

bool clocksAgree(const QDateTime& server, const QDateTime& local)
{
    constexpr qint64 threeHours = 3LL * 60 * 60 * 1000;
    const qint64 diff = local.msecsTo(server);
    return diff <= threeHours && diff >= -threeHours;
}

void ExibeFormulario(QWidget*& form, unsigned char modal,
                     const std::function<QDateTime()>& localClock)
{
    // Closing a screen of the module must never end the host's message loop.
    form->setAttribute(Qt::WA_QuitOnClose, false);
    if (modal == 0) {
        form->show();
        return;
    }
    QPointer<QWidget> guard(form);
    struct FreeOnExit
    {
        QWidget*& ref;
        QPointer<QWidget>& guard;
        ~FreeOnExit()
        {
            delete guard.data();
            ref = nullptr;
        }
    } freeOnExit{form, guard};
    const QDateTime server = DataServidor();
    const QDateTime local = localClock();
    if (!clocksAgree(server, local)) {
        ui::MessageDialog::show(
            QObject::tr("Data/hora do servidor é muito diferente do computador local."),
            ui::MessageDialog::Kind::Warning, ui::MessageDialog::Ok);
        return;
    }
    ui::ModalRunner::exec(form);
}

} // namespace lifecycle
