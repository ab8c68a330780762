/*
 * Turns the registrations of one service's interfaces into a complete WSDL byte array. The
 * constructor only keeps the addresses of both registries, so they must outlive the writer. Each
 * write() builds its own document and buffer, to which the sections are then added in turn.
 */
#include "platform/soap/WsdlWriter.h"

#include "platform/soap/SoapError.h"
#include "platform/soap/WsdlDocument.h"
#include "platform/soap/WsdlSections.h"
#include "platform/soap/WsdlTypesSection.h"

namespace soap {

WsdlWriter::WsdlWriter(const InvokableRegistry& interfaces, const RemotableTypeRegistry& types)
    : m_interfaces(&interfaces), m_types(&types)
{
}

QByteArray WsdlWriter::write(const QString& serviceName,
                             const QList<const InterfaceRegistration*>& interfaces,
                             const QString& unit, const QString& location) const
{
    if (interfaces.isEmpty())
        throw SoapError(QStringLiteral("a service needs at least one interface"));
    QByteArray out;
    // The first interface's namespace is handed over for the whole document, so the order of the
    // list matters.
    WsdlDocument document(*m_types, interfaces.first()->ns, &out);
    // Gathered first, so that the document element declares the prefixes of the unit's types.
    WsdlTypesSection types(*m_types, interfaces, unit, document);
    document.open(serviceName);
    types.write();
    wsdl::writeMessages(document, interfaces);
    wsdl::writePortTypes(document, interfaces);
    wsdl::writeBindings(document, interfaces);
    wsdl::writeService(document, serviceName, interfaces, location);
    document.close();
    return out;
}

} // namespace soap
