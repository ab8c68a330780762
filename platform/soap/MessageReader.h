#pragma once

#include "platform/soap/MessageShape.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/RemotableTypeRegistry.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QXmlStreamReader;

namespace soap {

/// Reads what MessageWriter writes back into objects. It refuses, with a SoapError that names
/// the place, a message that is not well-formed, carries a document type declaration, names an
/// element the registrations do not know or in the wrong place, or holds a value that does not
/// convert to its member's type; it then returns nothing, so no half-read object escapes.
class MessageReader
{
public:
    explicit MessageReader(const RemotableTypeRegistry& types);

    /// The document element must be `name` of namespace `ns`.
    std::unique_ptr<Remotable> object(const QByteArray& xml, const ClassInfo& info,
                                      const QString& ns, const QString& name) const;
    /// The arguments of a request envelope, as an object of shape.request().
    std::unique_ptr<Remotable> request(const MessageShape& shape, const QByteArray& xml) const;
    /// The results of a response envelope, as an object of shape.response().
    std::unique_ptr<Remotable> response(const MessageShape& shape, const QByteArray& xml) const;

private:
    struct Context;
    struct Repeats;

    std::unique_ptr<Remotable> envelope(const MessageShape& shape, const ClassInfo& info,
                                        const QString& element, const QByteArray& xml) const;
    void readMembers(QXmlStreamReader& r, Remotable& target, const QString& ns,
                     Context& context) const;
    void readRepeatedItem(QXmlStreamReader& r, const MemberInfo& m, std::size_t index,
                          Repeats& repeats, Context& context) const;
    void readMember(QXmlStreamReader& r, Remotable& target, const MemberInfo& m,
                    Context& context) const;
    /// A member that is not nil, of a kind that has a value.
    void readValue(QXmlStreamReader& r, Remotable& target, const MemberInfo& m,
                   Context& context) const;
    std::unique_ptr<Remotable> readObject(QXmlStreamReader& r, const ClassInfo& info,
                                          Context& context) const;
    void readArray(QXmlStreamReader& r, Remotable& target, const MemberInfo& member,
                   Context& context) const;
    QVariant readScalar(QXmlStreamReader& r, Kind kind, const TypeInfo* type,
                        const QString& name) const;

    const RemotableTypeRegistry* m_types;
};

} // namespace soap
