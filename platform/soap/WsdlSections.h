#pragma once

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/WsdlDocument.h"

#include <QList>
#include <QString>

namespace soap {

/// The sections of a WSDL document after its types, each written where `document` stands, for
/// the interfaces of one service (all of them in the document's target namespace).
namespace wsdl {

using Interfaces = QList<const InterfaceRegistration*>;

/// An input and an output message per operation: a document-style message has one part, its
/// wrapper element; an RPC message one part per parameter.
void writeMessages(WsdlDocument& document, const Interfaces& interfaces);
/// One port type per interface, naming the messages of each operation.
void writePortTypes(WsdlDocument& document, const Interfaces& interfaces);
/// One SOAP 1.1 binding over HTTP per interface, literal for document style, encoded for RPC.
void writeBindings(WsdlDocument& document, const Interfaces& interfaces);
/// The service, with one port per binding at `location`.
void writeService(WsdlDocument& document, const QString& serviceName, const Interfaces& interfaces,
                  const QString& location);

} // namespace wsdl

} // namespace soap
