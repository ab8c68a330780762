#pragma once

#include "platform/soap/MessageShape.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/RemotableTypeRegistry.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class QXmlStreamWriter;

namespace soap {

/// Puts data-contract objects and operation messages on the wire as the registrations say:
/// document/literal (members qualified by their class's namespace unless unqualified, array
/// items named by their ArrayItemName) or RPC/encoded (unqualified elements carrying xsi:type,
/// arrays as SOAP-encoded arrays). Optional members are written only when specified; a null
/// nillable member is written as xsi:nil, a null member that is not nillable is left out.
/// Throws SoapError for a class that is not registered or a value whose type the contract
/// leaves open.
class MessageWriter
{
public:
    explicit MessageWriter(const RemotableTypeRegistry& types);

    /// The object as the document element `name` of namespace `ns`, document/literal.
    QByteArray object(const Remotable& value, const QString& ns, const QString& name) const;
    /// A SOAP 1.1 envelope with the request of `shape`; `arguments` is of shape.request().
    QByteArray request(const MessageShape& shape, const Remotable& arguments) const;
    /// A SOAP 1.1 envelope with the response of `shape`; `results` is of shape.response().
    QByteArray response(const MessageShape& shape, const Remotable& results) const;

private:
    class Context;

    QByteArray envelope(const MessageShape& shape, const Remotable& values,
                        const QString& element) const;
    void collectNamespaces(const Remotable& value, Context& context) const;
    void writeMembers(QXmlStreamWriter& w, const Remotable& value, const QString& ns,
                      Context& context) const;
    void writeMember(QXmlStreamWriter& w, const Remotable& owner, const MemberInfo& member,
                     const QString& ns, Context& context) const;
    void writeObjectElement(QXmlStreamWriter& w, const Remotable& value, const QString& ns,
                            const QString& name, Context& context) const;
    void writeArray(QXmlStreamWriter& w, const Remotable& owner, const MemberInfo& member,
                    const QString& ns, Context& context) const;
    void writeScalar(QXmlStreamWriter& w, Kind kind, const QVariant& value, const QString& ns,
                     const QString& name, Context& context) const;

    const TypeRegistration& registered(const TypeInfo* info) const;

    const RemotableTypeRegistry* m_types;
};

} // namespace soap
