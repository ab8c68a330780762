// Feeds arbitrary bytes to the message reader as five messages of the registered contracts
// (an invoice object, document/literal requests with arrays, nils and nested data contracts,
// an RPC/encoded response and request). Reading may refuse with SoapError; anything else (a
// crash, a sanitizer report, another exception) is a fault.

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/MessageReader.h"
#include "platform/soap/MessageShape.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "platform/soap/SoapError.h"
#include "services/Contracts.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct Targets
{
    Targets()
    {
        services::registerAll();
        auto& interfaces = soap::InvokableRegistry::instance();
        for (const auto& unit : services::contractUnits())
            if (unit->name() == QLatin1String("WSCargas"))
                nota = static_cast<const soap::ClassInfo*>(unit->type("NotaFiscal")->info.get());
        shapes.push_back(
            std::make_unique<soap::MessageShape>(*interfaces.find("INFe"), "EnvioNFeColeta"));
        shapes.push_back(std::make_unique<soap::MessageShape>(
            *interfaces.find("SiviraFullWebServiceSoap"), "ImportarViagem"));
        shapes.push_back(
            std::make_unique<soap::MessageShape>(*interfaces.find("ISDMCep"), "ConsultaCep"));
        shapes.push_back(
            std::make_unique<soap::MessageShape>(*interfaces.find("ISDM"), "AS_GetRecords"));
    }
    const soap::ClassInfo* nota = nullptr;
    std::vector<std::unique_ptr<soap::MessageShape>> shapes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Targets targets;
    if (size == 0)
        return 0;
    const soap::MessageReader reader(soap::RemotableTypeRegistry::instance());
    const QByteArray xml(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    try {
        switch (data[0] % 5) {
        case 0:
            reader.object(xml, *targets.nota,
                          QStringLiteral("http://schemas.datacontract.org/2004/07/"
                                         "Dominio.ObjetosDeValor.WebService.Carga"),
                          QStringLiteral("NotaFiscal"));
            break;
        case 1:
            reader.request(*targets.shapes[0], xml);
            break;
        case 2:
            reader.request(*targets.shapes[1], xml);
            break;
        case 3:
            reader.response(*targets.shapes[2], xml);
            break;
        default:
            reader.request(*targets.shapes[3], xml);
            break;
        }
    } catch (const soap::SoapError&) {
    }
    return 0;
}
