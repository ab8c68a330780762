#include "services/Contracts.h"

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "services/UDeDadosParaJSON.h"

namespace services {

namespace units {
extern const char* const WS_CEP;
extern const char* const WSIntegracaoRavex;
extern const char* const WSIntegracaoSafeTrace;
extern const char* const WSCargas;
extern const char* const WSNFe;
extern const char* const WSCTe;
extern const char* const WSMDFe;
extern const char* const InvoiceCareServices1;
extern const char* const WS_MDE;
extern const char* const U_RoterizacaoVisilogWS;
extern const char* const WS_PamCard;
extern const char* const U_AverbacaoSeguroATM;
} // namespace units

namespace {

std::vector<std::unique_ptr<ContractUnit>>& loaded()
{
    // Never destroyed, like the registries: releaseAll() empties it, also when it runs after the
    // process's static objects are gone.
    static auto* list = new std::vector<std::unique_ptr<ContractUnit>>;
    return *list;
}

bool registered = false;

void add(const char* description)
{
    auto unit = std::make_unique<ContractUnit>(QString::fromUtf8(description));
    unit->registerInto(soap::InvokableRegistry::instance(),
                       soap::RemotableTypeRegistry::instance());
    loaded().push_back(std::move(unit));
}

void addAll();

} // namespace

void registerAll()
{
    if (registered)
        return;
    registered = true;
    try {
        addAll();
    } catch (...) {
        releaseAll();
        throw;
    }
}

namespace {

void addAll()
{
    add(units::WS_CEP);
    add(units::WSIntegracaoRavex);
    add(units::WSIntegracaoSafeTrace);
    add(units::WSCargas);
    add(units::WSNFe);
    add(units::WSCTe);
    add(units::WSMDFe);
    add(units::InvoiceCareServices1);
    add(units::WS_MDE);
    add(units::U_RoterizacaoVisilogWS);
    add(units::WS_PamCard);
    UDeDadosParaJSON::build();
    add(units::U_AverbacaoSeguroATM);
}

} // namespace

void releaseAll()
{
    // Unit finalisation runs in reverse order: the tables go first (the contract units have
    // nothing of their own to finalise), then the registries, then what they pointed to.
    UDeDadosParaJSON::release();
    soap::InvokableRegistry::instance().clear();
    soap::RemotableTypeRegistry::instance().clear();
    loaded().clear();
    registered = false;
}

bool isRegistered()
{
    return registered;
}

const std::vector<std::unique_ptr<ContractUnit>>& contractUnits()
{
    return loaded();
}

} // namespace services
