/*
 * Writes the types section of a WSDL document: one XML Schema per namespace that needs one,
 * holding the types a unit registered and the wrapper elements of document-style operations. The
 * constructor gathers namespaces, prefixes and types, so it must run before the document is
 * opened; write() then puts out what was gathered. Control goes from write() through schema() to
 * type() and wrapperElements(), and each xsd() call needs a matching end(). Whether the service
 * has a document-style interface decides the wrappers, the item names and the qualification of
 * elements throughout.
 */
#include "platform/soap/WsdlTypesSection.h"

#include "platform/soap/MessageShape.h"
#include "platform/soap/XmlNames.h"

#include <QSet>

namespace soap {

WsdlTypesSection::WsdlTypesSection(const RemotableTypeRegistry& types,
                                   const QList<const InterfaceRegistration*>& interfaces,
                                   const QString& unit, WsdlDocument& document)
    : m_types(types), m_interfaces(interfaces),
      m_d(document), m_namespaces{document.targetNamespace()}
{
    // A namespace and XML name is described once, by the first type registered under it.
    QSet<QString> seen;
    // Registration order decides the order of the schemas and of the types within them; the target
    // namespace comes first because the list starts with it.
    for (const TypeRegistration& r : m_types.registrations()) {
        if (r.unit != unit)
            continue;
        // Handing out the prefix now lets WsdlDocument::open() declare it on the document element.
        m_d.prefix(r.uri);
        if (!m_namespaces.contains(r.uri))
            m_namespaces.append(r.uri);
        // The line break keeps the two parts of the key apart: without it "urn:a" with "bc" and
        // "urn:ab" with "c" would collide. References to a skipped type still resolve, since
        // typeName() builds the same qualified name for it.
        if (seen.contains(r.uri + u'\n' + r.xmlName()))
            continue;
        seen.insert(r.uri + u'\n' + r.xmlName());
        // The pointers lead into the registry's deque, which keeps elements in place when others
        // are appended. Clearing the registry before write() would leave them dangling.
        m_byNamespace[r.uri].append(&r);
    }
    for (const InterfaceRegistration* i : interfaces) {
        // A single document-style interface sets the first flag and clears the second, so a
        // service of mixed styles gets its schemas by the literal rules.
        m_anyDocument = m_anyDocument || i->isDocument();
        m_allEncoded = m_allEncoded && !i->isDocument();
    }
}

void WsdlTypesSection::write()
{
    QXmlStreamWriter& w = m_d.writer();
    w.writeStartElement(xml::Wsdl, QStringLiteral("types"));
    for (const QString& ns : std::as_const(m_namespaces))
        if (hasSchema(ns))
            schema(ns);
    w.writeEndElement();
}

/// A namespace has a schema when the unit has types in it, or when it is the target namespace
/// and holds the wrappers of document-style operations.
bool WsdlTypesSection::hasSchema(const QString& ns) const
{
    return m_byNamespace.contains(ns) || (ns == m_d.targetNamespace() && m_anyDocument);
}

void WsdlTypesSection::schema(const QString& ns)
{
    xsd(QStringLiteral("schema"));
    // Repeats the declarations on the schema element, which brings in prefixes handed out after
    // "definitions" was opened. It has to come before any child element is started.
    m_d.declareAll();
    attribute(QStringLiteral("targetNamespace"), ns);
    attribute(QStringLiteral("elementFormDefault"),
              m_allEncoded ? QStringLiteral("unqualified") : QStringLiteral("qualified"));
    // XML Schema wants imports ahead of the type and element declarations.
    imports(ns);
    for (const TypeRegistration* r : m_byNamespace.value(ns))
        type(*r, ns);
    if (ns == m_d.targetNamespace() && m_anyDocument)
        wrapperElements(ns);
    end();
}

void WsdlTypesSection::imports(const QString& ns)
{
    for (const QString& other : std::as_const(m_namespaces)) {
        // Importing a namespace that gets no schema here would point at nothing, for example a
        // target namespace that has neither types nor document-style operations.
        if (other == ns || !hasSchema(other))
            continue;
        xsd(QStringLiteral("import"));
        attribute(QStringLiteral("namespace"), other);
        end();
    }
}

void WsdlTypesSection::type(const TypeRegistration& r, const QString& ns)
{
    switch (r.info->sort) {
    case TypeInfo::Sort::Class:
        classType(r, ns);
        break;
    case TypeInfo::Sort::Array:
        arrayType(r);
        break;
    // Enumerations and named string types both become restrictions of xsd:string.
    default:
        simpleType(r);
        break;
    }
}

void WsdlTypesSection::classType(const TypeRegistration& r, const QString& ns)
{
    const auto* cls = static_cast<const ClassInfo*>(r.info);
    xsd(QStringLiteral("complexType"));
    attribute(QStringLiteral("name"), r.xmlName());
    // A class that only renames its parent knows its members as the parent does.
    const ClassInfo* declaring = cls;
    // Climbs past classes without members of their own, so an element class derived from a type
    // class is judged by the type class's membersKnown. The climb stops at the first class with
    // members or at the root.
    while (declaring->parent && declaring->ownMembers.empty())
        declaring = declaring->parent;
    if (!declaring->membersKnown) {
        documentation(QStringLiteral("Members as the remote service's own schema gives them."));
        anySequence();
        end();
        return;
    }
    xsd(QStringLiteral("sequence"));
    // Inherited members are written flat into the same sequence, parent's first, rather than
    // through a schema extension of the parent type.
    for (const MemberInfo& m : cls->members())
        memberElement(*cls, m, ns);
    end();
    end();
}

void WsdlTypesSection::memberElement(const ClassInfo& cls, const MemberInfo& m, const QString& ns)
{
    // An XML document member becomes a wildcard, which carries no element name, so m.name does not
    // appear in the schema.
    if (m.kind == Kind::XmlDocument) {
        xsd(QStringLiteral("any"));
        attribute(QStringLiteral("namespace"), xml::Schema);
        attribute(QStringLiteral("processContents"), QStringLiteral("lax"));
        if (m.isOptional())
            attribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        end();
        return;
    }
    xsd(QStringLiteral("element"));
    // An unbounded array has no element of its own: its items repeat in the class.
    const bool repeats = m.kind == Kind::Array && (m.flags & MemberFlag::Unbounded);
    // A member flagged Unbounded with an array type of Order items gives one element of type Order
    // that may repeat, instead of an element of the array type.
    if (repeats) {
        const auto* array = static_cast<const ArrayInfo*>(m.type);
        attribute(QStringLiteral("name"), arrayItemName(m_types, cls, m, nullptr));
        attribute(QStringLiteral("type"), m_d.typeName(array->itemKind, array->itemType));
        attribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
    } else {
        attribute(QStringLiteral("name"), m.name);
    }
    const QString item =
        m.kind == Kind::Array ? arrayItemName(m_types, cls, m, nullptr) : QString();
    // Never true together with repeats, because needsOwnArrayType() answers false for unbounded
    // members. With encoded interfaces alone, arrays keep their named type.
    const bool ownType = !m_allEncoded && needsOwnArrayType(m, item, ns);
    // An element has either a type attribute or a type declared inside it; XML Schema does not
    // allow both.
    if (!repeats && !ownType)
        attribute(QStringLiteral("type"), m_d.typeName(m.kind, m.type));
    if (m.isOptional())
        attribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
    if (m.flags & MemberFlag::Nillable)
        attribute(QStringLiteral("nillable"), QStringLiteral("true"));
    if ((m.flags & MemberFlag::Unqualified) || m_allEncoded)
        attribute(QStringLiteral("form"), QStringLiteral("unqualified"));
    // Has to follow the attributes above: it opens a child element, after which the writer takes
    // no more attributes for this one.
    if (ownType)
        ownArrayType(m, item);
    end();
}

void WsdlTypesSection::arrayType(const TypeRegistration& r)
{
    const auto* array = static_cast<const ArrayInfo*>(r.info);
    // A byte stream has no items to list, so it is a simple type over base64 text.
    if (array->itemKind == Kind::Bytes) {
        xsd(QStringLiteral("simpleType"));
        attribute(QStringLiteral("name"), r.xmlName());
        xsd(QStringLiteral("restriction"));
        attribute(QStringLiteral("base"), QStringLiteral("xsd:base64Binary"));
        end();
        end();
        return;
    }
    xsd(QStringLiteral("complexType"));
    attribute(QStringLiteral("name"), r.xmlName());
    xsd(QStringLiteral("sequence"));
    xsd(QStringLiteral("element"));
    // SOAP encoding names every item "item"; literal items carry their type's name.
    QString item = QStringLiteral("item");
    if (!m_allEncoded) {
        // A literal array of strings names its items "string" after the built-in type, while an
        // array of a registered class takes the class's XML name. needsOwnArrayType() compares
        // against the same rule, so the two must change together.
        const TypeRegistration* itemType =
            array->itemType ? m_types.find(array->itemType) : nullptr;
        item = itemType ? itemType->xmlName() : builtInName(array->itemKind);
    }
    itemAttributes(*array, item);
    end();
    end();
    end();
}

void WsdlTypesSection::simpleType(const TypeRegistration& r)
{
    const TypeInfo* info = r.info;
    const bool enumeration = info->sort == TypeInfo::Sort::Enumeration;
    xsd(QStringLiteral("simpleType"));
    attribute(QStringLiteral("name"), r.xmlName());
    // An annotation has to be the first child of the type, ahead of the restriction.
    if (enumeration && !static_cast<const EnumInfo*>(info)->valuesComplete)
        documentation(QStringLiteral("Values as the remote service's own schema "
                                     "gives them; these are its first ones."));
    xsd(QStringLiteral("restriction"));
    attribute(QStringLiteral("base"), QStringLiteral("xsd:string"));
    // A named string type has no values to list and keeps an empty restriction, which accepts any
    // string.
    if (enumeration) {
        for (const QString& v : static_cast<const EnumInfo*>(info)->values) {
            xsd(QStringLiteral("enumeration"));
            attribute(QStringLiteral("value"), v);
            end();
        }
    }
    end();
    end();
}

/// Document style: one wrapper element for each request and response, written once even when
/// several interfaces share an operation's name.
void WsdlTypesSection::wrapperElements(const QString& ns)
{
    QSet<QString> written;
    for (const InterfaceRegistration* i : m_interfaces) {
        if (!i->isDocument())
            continue;
        for (const OperationInfo& op : i->info->operations) {
            for (bool in : {true, false}) {
                // "Send" gives "Send" and "SendResponse", the names that the message parts refer
                // to. When two interfaces share an operation name, the first one supplies the
                // content of the wrapper.
                const QString element = in ? op.name : op.name + QStringLiteral("Response");
                if (written.contains(element))
                    continue;
                written.insert(element);
                wrapperElement(*i, op, in, ns);
            }
        }
    }
}

void WsdlTypesSection::wrapperElement(const InterfaceRegistration& i, const OperationInfo& op,
                                      bool in, const QString& ns)
{
    xsd(QStringLiteral("element"));
    attribute(QStringLiteral("name"), in ? op.name : op.name + QStringLiteral("Response"));
    xsd(QStringLiteral("complexType"));
    // Unknown parameters give both the request and the response a wildcard. anySequence() closes
    // what it opens, which leaves just the complex type and the element to end.
    if (!op.paramsKnown) {
        documentation(QStringLiteral("Parameters as the remote service's own schema gives them."));
        anySequence();
        end();
        end();
        return;
    }
    const MessageShape shape(i, op.name);
    const ClassInfo& message = in ? shape.request() : shape.response();
    xsd(QStringLiteral("sequence"));
    for (const MemberInfo& m : message.ownMembers)
        wrapperMember(shape, message, m, ns);
    end();
    end();
    end();
}

// Differs from memberElement() in that a parameter may always be absent, whatever its flags, and
// that an XML document stays a named element of type xsd:anyType. The encoded case needs no check,
// since wrappers are written for document-style interfaces alone.
void WsdlTypesSection::wrapperMember(const MessageShape& shape, const ClassInfo& message,
                                     const MemberInfo& m, const QString& ns)
{
    xsd(QStringLiteral("element"));
    attribute(QStringLiteral("name"), m.name);
    const QString item =
        m.kind == Kind::Array ? arrayItemName(m_types, message, m, &shape) : QString();
    const bool ownType = needsOwnArrayType(m, item, ns);
    if (!ownType)
        attribute(QStringLiteral("type"), m_d.typeName(m.kind, m.type));
    attribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
    if (m.flags & MemberFlag::Nillable)
        attribute(QStringLiteral("nillable"), QStringLiteral("true"));
    if (m.flags & MemberFlag::Unqualified)
        attribute(QStringLiteral("form"), QStringLiteral("unqualified"));
    if (ownType)
        ownArrayType(m, item);
    end();
}

/// Whether the array `m`, whose items are named `item`, needs a type of its own in a schema
/// of namespace `ns`: its items are not named as its array type names them, or they are
/// unqualified where the array type's items are of its namespace. Only a type of the
/// array's own namespace can name qualified items (its local elements are of that
/// namespace); unqualified items belong to no namespace and any schema can declare them.
bool WsdlTypesSection::needsOwnArrayType(const MemberInfo& m, const QString& item,
                                         const QString& ns) const
{
    if (m.kind != Kind::Array || (m.flags & MemberFlag::Unbounded))
        return false;
    const auto* array = static_cast<const ArrayInfo*>(m.type);
    const TypeRegistration* r = m_types.find(array);
    // For an unregistered array the false answer leads the caller to typeName(), which reports it
    // with a SoapError.
    if (array->itemKind == Kind::Bytes || !r)
        return false;
    if (itemsUnqualified(m, false))
        return true;
    // An array type from another namespace is referred to by name, even if its items are named
    // differently there.
    if (r->uri != ns)
        return false;
    const TypeRegistration* itemType = array->itemType ? m_types.find(array->itemType) : nullptr;
    // If the array type names its items "string", a member whose items are called "code" gets its
    // own type, and one whose items are called "string" shares the named type.
    return item != (itemType ? itemType->xmlName() : builtInName(array->itemKind));
}

// The attributes of an array's repeated item element, alike for a named array type and for
// one a member declares in place.
void WsdlTypesSection::itemAttributes(const ArrayInfo& array, const QString& item)
{
    attribute(QStringLiteral("name"), item);
    attribute(QStringLiteral("type"), m_d.typeName(array.itemKind, array.itemType));
    attribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
    attribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
    // Lets a null entry be sent as a nil item, so the entries after it keep their positions.
    if (array.itemKind == Kind::Class || array.itemKind == Kind::String)
        attribute(QStringLiteral("nillable"), QStringLiteral("true"));
}

// The complex type gets no name because it belongs to the element still open in the caller, which
// also has to close that element.
void WsdlTypesSection::ownArrayType(const MemberInfo& m, const QString& item)
{
    const auto* array = static_cast<const ArrayInfo*>(m.type);
    xsd(QStringLiteral("complexType"));
    xsd(QStringLiteral("sequence"));
    xsd(QStringLiteral("element"));
    itemAttributes(*array, item);
    // The schema's default is qualified whenever this method is reached, so unqualified items have
    // to say so. The test must stay the same as in needsOwnArrayType().
    if (itemsUnqualified(m, false))
        attribute(QStringLiteral("form"), QStringLiteral("unqualified"));
    end();
    end();
    end();
}

void WsdlTypesSection::xsd(const QString& name)
{
    m_d.writer().writeStartElement(xml::Schema, name);
}

void WsdlTypesSection::end()
{
    m_d.writer().writeEndElement();
}

void WsdlTypesSection::attribute(const QString& name, const QString& value)
{
    m_d.writer().writeAttribute(name, value);
}

// To be called right after the attributes of the enclosing type, since an annotation comes before
// other content. The text element closes itself; end() closes the annotation.
void WsdlTypesSection::documentation(const QString& text)
{
    xsd(QStringLiteral("annotation"));
    m_d.writer().writeTextElement(xml::Schema, QStringLiteral("documentation"), text);
    end();
}

// Accepts any number of elements, even none, for content whose shape is not known here. Lax
// processing checks an element only where a declaration for it can be found.
void WsdlTypesSection::anySequence()
{
    xsd(QStringLiteral("sequence"));
    xsd(QStringLiteral("any"));
    attribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
    attribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
    attribute(QStringLiteral("processContents"), QStringLiteral("lax"));
    end();
    end();
}

} // namespace soap
