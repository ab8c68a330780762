#pragma once

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "platform/soap/WsdlDocument.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace soap {

class MessageShape;

/// The "types" section of a WSDL document: one XML Schema per namespace of the types that a
/// unit registered (each declaring every prefix so that it can be checked on its own), and for
/// document-style interfaces the wrapper element of each request and response.
class WsdlTypesSection
{
public:
    /// Gathers the unit's types and hands out their prefixes, so construct it before the
    /// document element is opened. The registrations must outlive the section.
    WsdlTypesSection(const RemotableTypeRegistry& types,
                     const QList<const InterfaceRegistration*>& interfaces, const QString& unit,
                     WsdlDocument& document);

    void write();

private:
    bool hasSchema(const QString& ns) const;
    void schema(const QString& ns);
    void imports(const QString& ns);
    void type(const TypeRegistration& r, const QString& ns);
    void classType(const TypeRegistration& r, const QString& ns);
    void memberElement(const ClassInfo& cls, const MemberInfo& m, const QString& ns);
    void arrayType(const TypeRegistration& r);
    void simpleType(const TypeRegistration& r);
    void wrapperElements(const QString& ns);
    void wrapperElement(const InterfaceRegistration& i, const OperationInfo& op, bool in,
                        const QString& ns);
    void wrapperMember(const MessageShape& shape, const ClassInfo& message, const MemberInfo& m,
                       const QString& ns);

    bool needsOwnArrayType(const MemberInfo& m, const QString& item, const QString& ns) const;
    void ownArrayType(const MemberInfo& m, const QString& item);
    void itemAttributes(const ArrayInfo& array, const QString& item);

    void xsd(const QString& name);
    void end();
    void attribute(const QString& name, const QString& value);
    void documentation(const QString& text);
    void anySequence();

    const RemotableTypeRegistry& m_types;
    const QList<const InterfaceRegistration*>& m_interfaces;
    WsdlDocument& m_d;
    /// The target namespace first, then the unit's namespaces in registration order.
    QStringList m_namespaces;
    QHash<QString, QList<const TypeRegistration*>> m_byNamespace;
    bool m_anyDocument = false;
    bool m_allEncoded = true;
};

} // namespace soap
