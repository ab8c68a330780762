#pragma once

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace soap {

/// Writes a WSDL 1.1 document for the interfaces of one service from their registrations:
/// one XML Schema per namespace of the types that `unit` registered (each declaring every
/// prefix it uses, so that it can be taken out and checked on its own), the messages, one port
/// type and SOAP 1.1 binding per interface, and the service with one port per binding.
///
/// Choices of this description: SOAP-encoded arrays are described as sequences of "item"
/// elements, and a reference to an XML Schema document as a lax wildcard of the XML Schema
/// namespace, so that the schemas need no outside schema document; a type whose members the
/// contract leaves open is a lax wildcard sequence, documented as such.
class WsdlWriter
{
public:
    WsdlWriter(const InvokableRegistry& interfaces, const RemotableTypeRegistry& types);

    QByteArray write(const QString& serviceName,
                     const QList<const InterfaceRegistration*>& interfaces, const QString& unit,
                     const QString& location) const;

private:
    const InvokableRegistry* m_interfaces;
    const RemotableTypeRegistry* m_types;
};

} // namespace soap
