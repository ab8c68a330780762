#include "platform/soap/WsdlWriter.h"

#include "platform/soap/MessageShape.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XmlNames.h"

#include <QSet>
#include <QXmlStreamWriter>

namespace soap {

/// The state of one document being written: its prefixes and its writer.
class WsdlWriter::Document
{
public:
    Document(const RemotableTypeRegistry& types, QByteArray* out) : types(types), w(out)
    {
        w.setAutoFormatting(true);
        w.setAutoFormattingIndent(1);
    }

    QString prefix(const QString& ns)
    {
        if (ns == xml::Schema)
            return QStringLiteral("xsd");
        auto it = prefixes.find(ns);
        if (it == prefixes.end()) {
            order.append(ns);
            it = prefixes.insert(ns, QStringLiteral("ns%1").arg(prefixes.size() + 1));
        }
        return it.value();
    }
    QString qname(const QString& ns, const QString& name) { return prefix(ns) + u':' + name; }

    void declareAll()
    {
        w.writeNamespace(xml::Schema, QStringLiteral("xsd"));
        for (const QString& ns : order)
            w.writeNamespace(ns, prefixes.value(ns));
    }

    /// The schema type of a member, parameter or array item.
    QString typeName(Kind kind, const TypeInfo* type)
    {
        if (kind == Kind::Class || kind == Kind::Array || kind == Kind::Enumeration) {
            const TypeRegistration* r = types.find(type);
            if (!r)
                throw SoapError(QStringLiteral("the type \"%1\" is not registered")
                                    .arg(type ? type->name : QStringLiteral("(none)")));
            return qname(r->uri, r->xmlName());
        }
        if (kind == Kind::Unspecified || kind == Kind::XmlDocument)
            return QStringLiteral("xsd:anyType");
        return QStringLiteral("xsd:") + builtInName(kind);
    }

    void xsd(const QString& name) { w.writeStartElement(xml::Schema, name); }
    void end() { w.writeEndElement(); }
    void documentation(const QString& text)
    {
        xsd(QStringLiteral("annotation"));
        w.writeTextElement(xml::Schema, QStringLiteral("documentation"), text);
        end();
    }
    void anySequence()
    {
        xsd(QStringLiteral("sequence"));
        xsd(QStringLiteral("any"));
        w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        w.writeAttribute(QStringLiteral("processContents"), QStringLiteral("lax"));
        end();
        end();
    }

    /// Whether the array `m`, whose items are named `item`, needs a type of its own in a schema
    /// of namespace `ns`: its items are not named as its array type names them, or they are
    /// unqualified where the array type's items are of its namespace. Only a type of the
    /// array's own namespace can name qualified items (its local elements are of that
    /// namespace); unqualified items belong to no namespace and any schema can declare them.
    bool needsOwnArrayType(const MemberInfo& m, const QString& item, const QString& ns)
    {
        if (m.kind != Kind::Array || (m.flags & MemberFlag::Unbounded))
            return false;
        const auto* array = static_cast<const ArrayInfo*>(m.type);
        const TypeRegistration* r = types.find(array);
        if (array->itemKind == Kind::Bytes || !r)
            return false;
        if (itemsUnqualified(m, false))
            return true;
        if (r->uri != ns)
            return false;
        const TypeRegistration* itemType = array->itemType ? types.find(array->itemType) : nullptr;
        return item != (itemType ? itemType->xmlName() : builtInName(array->itemKind));
    }
    void ownArrayType(const MemberInfo& m, const QString& item)
    {
        const auto* array = static_cast<const ArrayInfo*>(m.type);
        xsd(QStringLiteral("complexType"));
        xsd(QStringLiteral("sequence"));
        xsd(QStringLiteral("element"));
        w.writeAttribute(QStringLiteral("name"), item);
        w.writeAttribute(QStringLiteral("type"), typeName(array->itemKind, array->itemType));
        w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        if (array->itemKind == Kind::Class || array->itemKind == Kind::String)
            w.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
        if (itemsUnqualified(m, false))
            w.writeAttribute(QStringLiteral("form"), QStringLiteral("unqualified"));
        end();
        end();
        end();
    }

    const RemotableTypeRegistry& types;
    QXmlStreamWriter w;
    QHash<QString, QString> prefixes;
    QStringList order;
};

WsdlWriter::WsdlWriter(const InvokableRegistry& interfaces, const RemotableTypeRegistry& types)
    : m_interfaces(&interfaces), m_types(&types)
{
}

namespace {

const QString Wsdl = xml::Wsdl;

QString messageName(const InterfaceRegistration& r, const QString& op, bool in)
{
    return QStringLiteral("%1_%2_%3")
        .arg(r.info->name, op, in ? QStringLiteral("In") : QStringLiteral("Out"));
}

} // namespace

QByteArray WsdlWriter::write(const QString& serviceName,
                             const QList<const InterfaceRegistration*>& interfaces,
                             const QString& unit, const QString& location) const
{
    if (interfaces.isEmpty())
        throw SoapError(QStringLiteral("a service needs at least one interface"));
    QByteArray out;
    Document d(*m_types, &out);
    const QString tns = interfaces.first()->ns;
    d.prefix(tns);

    // The types of the unit, grouped by namespace; a namespace and XML name is described once.
    QStringList namespaces{tns};
    QHash<QString, QList<const TypeRegistration*>> byNamespace;
    QSet<QString> seen;
    for (const TypeRegistration& r : m_types->registrations()) {
        if (r.unit != unit)
            continue;
        d.prefix(r.uri);
        if (!namespaces.contains(r.uri))
            namespaces.append(r.uri);
        if (seen.contains(r.uri + u'\n' + r.xmlName()))
            continue;
        seen.insert(r.uri + u'\n' + r.xmlName());
        byNamespace[r.uri].append(&r);
    }
    bool anyDocument = false, allEncoded = true;
    for (const InterfaceRegistration* i : interfaces) {
        anyDocument = anyDocument || i->isDocument();
        allEncoded = allEncoded && !i->isDocument();
    }

    QXmlStreamWriter& w = d.w;
    w.writeStartDocument();
    w.writeNamespace(Wsdl, QStringLiteral("wsdl"));
    w.writeNamespace(xml::WsdlSoap, QStringLiteral("soap"));
    w.writeNamespace(xml::Encoding, QStringLiteral("soapenc"));
    d.declareAll();
    w.writeStartElement(Wsdl, QStringLiteral("definitions"));
    w.writeAttribute(QStringLiteral("name"), serviceName);
    w.writeAttribute(QStringLiteral("targetNamespace"), tns);

    w.writeStartElement(Wsdl, QStringLiteral("types"));
    for (const QString& ns : std::as_const(namespaces)) {
        const bool wrappers = ns == tns && anyDocument;
        if (!byNamespace.contains(ns) && !wrappers)
            continue;
        d.xsd(QStringLiteral("schema"));
        d.declareAll();
        w.writeAttribute(QStringLiteral("targetNamespace"), ns);
        w.writeAttribute(QStringLiteral("elementFormDefault"),
                         allEncoded ? QStringLiteral("unqualified") : QStringLiteral("qualified"));
        for (const QString& other : std::as_const(namespaces)) {
            if (other == ns || (!byNamespace.contains(other) && !(other == tns && anyDocument)))
                continue;
            d.xsd(QStringLiteral("import"));
            w.writeAttribute(QStringLiteral("namespace"), other);
            d.end();
        }
        for (const TypeRegistration* r : byNamespace.value(ns)) {
            const TypeInfo* info = r->info;
            if (info->sort == TypeInfo::Sort::Class) {
                const auto* cls = static_cast<const ClassInfo*>(info);
                d.xsd(QStringLiteral("complexType"));
                w.writeAttribute(QStringLiteral("name"), r->xmlName());
                const ClassInfo* declaring = cls;
                while (declaring->parent && declaring->ownMembers.empty())
                    declaring = declaring->parent;
                if (!declaring->membersKnown) {
                    d.documentation(
                        QStringLiteral("Members as the remote service's own schema gives them."));
                    d.anySequence();
                    d.end();
                    continue;
                }
                d.xsd(QStringLiteral("sequence"));
                for (const MemberInfo& m : cls->members()) {
                    if (m.kind == Kind::XmlDocument) {
                        d.xsd(QStringLiteral("any"));
                        w.writeAttribute(QStringLiteral("namespace"), xml::Schema);
                        w.writeAttribute(QStringLiteral("processContents"), QStringLiteral("lax"));
                        if (m.isOptional())
                            w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
                        d.end();
                        continue;
                    }
                    d.xsd(QStringLiteral("element"));
                    const bool repeats = m.kind == Kind::Array && (m.flags & MemberFlag::Unbounded);
                    if (repeats) {
                        const auto* array = static_cast<const ArrayInfo*>(m.type);
                        w.writeAttribute(QStringLiteral("name"),
                                         arrayItemName(*m_types, *cls, m, nullptr));
                        w.writeAttribute(QStringLiteral("type"),
                                         d.typeName(array->itemKind, array->itemType));
                        w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
                    } else {
                        w.writeAttribute(QStringLiteral("name"), m.name);
                    }
                    const QString item = m.kind == Kind::Array
                                             ? arrayItemName(*m_types, *cls, m, nullptr)
                                             : QString();
                    const bool ownType = !allEncoded && d.needsOwnArrayType(m, item, ns);
                    if (!repeats && !ownType)
                        w.writeAttribute(QStringLiteral("type"), d.typeName(m.kind, m.type));
                    if (m.isOptional())
                        w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
                    if (m.flags & MemberFlag::Nillable)
                        w.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
                    if (m.flags & MemberFlag::Unqualified)
                        w.writeAttribute(QStringLiteral("form"), QStringLiteral("unqualified"));
                    else if (allEncoded)
                        w.writeAttribute(QStringLiteral("form"), QStringLiteral("unqualified"));
                    if (ownType)
                        d.ownArrayType(m, item);
                    d.end();
                }
                d.end();
                d.end();
            } else if (info->sort == TypeInfo::Sort::Array) {
                const auto* array = static_cast<const ArrayInfo*>(info);
                if (array->itemKind == Kind::Bytes) {
                    d.xsd(QStringLiteral("simpleType"));
                    w.writeAttribute(QStringLiteral("name"), r->xmlName());
                    d.xsd(QStringLiteral("restriction"));
                    w.writeAttribute(QStringLiteral("base"), QStringLiteral("xsd:base64Binary"));
                    d.end();
                    d.end();
                    continue;
                }
                d.xsd(QStringLiteral("complexType"));
                w.writeAttribute(QStringLiteral("name"), r->xmlName());
                d.xsd(QStringLiteral("sequence"));
                d.xsd(QStringLiteral("element"));
                QString item = QStringLiteral("item");
                if (!allEncoded) {
                    const TypeRegistration* itemType =
                        array->itemType ? m_types->find(array->itemType) : nullptr;
                    item = itemType ? itemType->xmlName() : builtInName(array->itemKind);
                }
                w.writeAttribute(QStringLiteral("name"), item);
                w.writeAttribute(QStringLiteral("type"),
                                 d.typeName(array->itemKind, array->itemType));
                w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
                w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
                if (array->itemKind == Kind::Class || array->itemKind == Kind::String)
                    w.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
                d.end();
                d.end();
                d.end();
            } else {
                d.xsd(QStringLiteral("simpleType"));
                w.writeAttribute(QStringLiteral("name"), r->xmlName());
                if (info->sort == TypeInfo::Sort::Enumeration &&
                    !static_cast<const EnumInfo*>(info)->valuesComplete)
                    d.documentation(QStringLiteral("Values as the remote service's own schema "
                                                   "gives them; these are its first ones."));
                d.xsd(QStringLiteral("restriction"));
                w.writeAttribute(QStringLiteral("base"), QStringLiteral("xsd:string"));
                if (info->sort == TypeInfo::Sort::Enumeration) {
                    for (const QString& v : static_cast<const EnumInfo*>(info)->values) {
                        d.xsd(QStringLiteral("enumeration"));
                        w.writeAttribute(QStringLiteral("value"), v);
                        d.end();
                    }
                }
                d.end();
                d.end();
            }
        }
        if (wrappers) {
            // Document style: one wrapper element for each request and response.
            QSet<QString> written;
            for (const InterfaceRegistration* i : interfaces) {
                if (!i->isDocument())
                    continue;
                for (const OperationInfo& op : i->info->operations) {
                    for (bool in : {true, false}) {
                        const QString element = in ? op.name : op.name + QStringLiteral("Response");
                        if (written.contains(element))
                            continue;
                        written.insert(element);
                        d.xsd(QStringLiteral("element"));
                        w.writeAttribute(QStringLiteral("name"), element);
                        d.xsd(QStringLiteral("complexType"));
                        if (!op.paramsKnown) {
                            d.documentation(QStringLiteral(
                                "Parameters as the remote service's own schema gives them."));
                            d.anySequence();
                            d.end();
                            d.end();
                            continue;
                        }
                        const MessageShape shape(*i, op.name);
                        const ClassInfo& message = in ? shape.request() : shape.response();
                        d.xsd(QStringLiteral("sequence"));
                        for (const MemberInfo& m : message.ownMembers) {
                            d.xsd(QStringLiteral("element"));
                            w.writeAttribute(QStringLiteral("name"), m.name);
                            const QString item = m.kind == Kind::Array
                                                     ? arrayItemName(*m_types, message, m, &shape)
                                                     : QString();
                            const bool ownType = d.needsOwnArrayType(m, item, ns);
                            if (!ownType)
                                w.writeAttribute(QStringLiteral("type"),
                                                 d.typeName(m.kind, m.type));
                            w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
                            if (m.flags & MemberFlag::Nillable)
                                w.writeAttribute(QStringLiteral("nillable"),
                                                 QStringLiteral("true"));
                            if (m.flags & MemberFlag::Unqualified)
                                w.writeAttribute(QStringLiteral("form"),
                                                 QStringLiteral("unqualified"));
                            if (ownType)
                                d.ownArrayType(m, item);
                            d.end();
                        }
                        d.end();
                        d.end();
                        d.end();
                    }
                }
            }
        }
        d.end();
    }
    w.writeEndElement(); // types

    for (const InterfaceRegistration* i : interfaces) {
        for (const OperationInfo& op : i->info->operations) {
            for (bool in : {true, false}) {
                w.writeStartElement(Wsdl, QStringLiteral("message"));
                w.writeAttribute(QStringLiteral("name"), messageName(*i, op.name, in));
                if (i->isDocument()) {
                    w.writeStartElement(Wsdl, QStringLiteral("part"));
                    w.writeAttribute(QStringLiteral("name"), QStringLiteral("parameters"));
                    w.writeAttribute(
                        QStringLiteral("element"),
                        d.qname(tns, in ? op.name : op.name + QStringLiteral("Response")));
                    w.writeEndElement();
                } else if (op.paramsKnown) {
                    const MessageShape shape(*i, op.name);
                    for (const MemberInfo& m :
                         (in ? shape.request() : shape.response()).ownMembers) {
                        w.writeStartElement(Wsdl, QStringLiteral("part"));
                        w.writeAttribute(QStringLiteral("name"), m.name);
                        w.writeAttribute(QStringLiteral("type"), d.typeName(m.kind, m.type));
                        w.writeEndElement();
                    }
                }
                w.writeEndElement();
            }
        }
    }

    for (const InterfaceRegistration* i : interfaces) {
        w.writeStartElement(Wsdl, QStringLiteral("portType"));
        w.writeAttribute(QStringLiteral("name"), i->info->name);
        for (const OperationInfo& op : i->info->operations) {
            w.writeStartElement(Wsdl, QStringLiteral("operation"));
            w.writeAttribute(QStringLiteral("name"), op.name);
            w.writeEmptyElement(Wsdl, QStringLiteral("input"));
            w.writeAttribute(QStringLiteral("message"),
                             d.qname(tns, messageName(*i, op.name, true)));
            w.writeEmptyElement(Wsdl, QStringLiteral("output"));
            w.writeAttribute(QStringLiteral("message"),
                             d.qname(tns, messageName(*i, op.name, false)));
            w.writeEndElement();
        }
        w.writeEndElement();
    }

    for (const InterfaceRegistration* i : interfaces) {
        w.writeStartElement(Wsdl, QStringLiteral("binding"));
        w.writeAttribute(QStringLiteral("name"), i->info->name + QStringLiteral("Binding"));
        w.writeAttribute(QStringLiteral("type"), d.qname(tns, i->info->name));
        w.writeEmptyElement(xml::WsdlSoap, QStringLiteral("binding"));
        w.writeAttribute(QStringLiteral("style"),
                         i->isDocument() ? QStringLiteral("document") : QStringLiteral("rpc"));
        w.writeAttribute(QStringLiteral("transport"), xml::Http);
        for (const OperationInfo& op : i->info->operations) {
            w.writeStartElement(Wsdl, QStringLiteral("operation"));
            w.writeAttribute(QStringLiteral("name"), op.name);
            w.writeEmptyElement(xml::WsdlSoap, QStringLiteral("operation"));
            w.writeAttribute(QStringLiteral("soapAction"), i->soapAction(op.name));
            for (const QString& direction : {QStringLiteral("input"), QStringLiteral("output")}) {
                w.writeStartElement(Wsdl, direction);
                w.writeEmptyElement(xml::WsdlSoap, QStringLiteral("body"));
                if (i->isDocument()) {
                    w.writeAttribute(QStringLiteral("use"), QStringLiteral("literal"));
                } else {
                    w.writeAttribute(QStringLiteral("use"), QStringLiteral("encoded"));
                    w.writeAttribute(QStringLiteral("namespace"), i->ns);
                    w.writeAttribute(QStringLiteral("encodingStyle"), xml::Encoding);
                }
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }

    w.writeStartElement(Wsdl, QStringLiteral("service"));
    w.writeAttribute(QStringLiteral("name"), serviceName);
    for (const InterfaceRegistration* i : interfaces) {
        w.writeStartElement(Wsdl, QStringLiteral("port"));
        w.writeAttribute(QStringLiteral("name"), i->info->name + QStringLiteral("Port"));
        w.writeAttribute(QStringLiteral("binding"),
                         d.qname(tns, i->info->name + QStringLiteral("Binding")));
        w.writeEmptyElement(xml::WsdlSoap, QStringLiteral("address"));
        w.writeAttribute(QStringLiteral("location"), location);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement(); // definitions
    w.writeEndDocument();
    return out;
}

} // namespace soap
