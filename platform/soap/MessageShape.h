#pragma once

#include "platform/soap/InterfaceInfo.h"
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "platform/soap/TypeInfo.h"

namespace soap {

/// The request and response of one operation seen as two classes, so that arguments and
/// results are set and read like members: the request holds the in and in-out parameters, the
/// response the return element and then the in-out and out parameters, all always written,
/// with the flags of their parameter registrations.
class MessageShape
{
public:
    /// Throws SoapError when the interface has no such operation or its parameters are left to
    /// the remote service's schema.
    MessageShape(const InterfaceRegistration& registration, const QString& operation);

    const InterfaceRegistration& registration() const { return *m_registration; }
    const OperationInfo& operation() const { return *m_operation; }
    const ClassInfo& request() const { return m_request; }
    const ClassInfo& response() const { return m_response; }
    /// The name of the return element: the registered ReturnName, else "return".
    QString returnName() const;

private:
    const InterfaceRegistration* m_registration;
    const OperationInfo* m_operation;
    ClassInfo m_request;
    ClassInfo m_response;
};

/// The element name of the items of the array `member` of `owner`: the ArrayItemName of the
/// class's external property name or, for a parameter of `shape`, of its parameter options;
/// without one, the name of the item's type.
QString arrayItemName(const RemotableTypeRegistry& types, const ClassInfo& owner,
                      const MemberInfo& member, const MessageShape* shape);

/// Whether the items inside the wrapper element of the array `member` are elements without a
/// namespace: always in SOAP encoding; in document/literal when the wrapper itself is
/// unqualified (a contract that leaves its elements unqualified leaves its items so too),
/// else they are of the array type's namespace.
bool itemsUnqualified(const MemberInfo& member, bool encoded);

} // namespace soap
