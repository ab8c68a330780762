/*
 * Writes Remotable objects as XML text, either a lone element or a SOAP envelope in document or
 * RPC style, and hands the text to encodeDocument. A message takes two passes over the same tree:
 * collectNamespaces gives the namespaces of registered types their prefixes, which are declared on
 * the outermost element, and then writeMembers, writeMember, writeArray and writeObjectElement
 * write the content, calling each other for nested objects. The Context joins the passes, so the
 * first must finish before the second starts. A registration the second pass needs but does not
 * find makes it throw, and no bytes are returned.
 */
#include "platform/soap/MessageWriter.h"

#include "platform/soap/OptionText.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XmlEncoding.h"
#include "platform/soap/XmlNames.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace soap {

/// What one message needs while it is written: its style and the prefixes of its namespaces,
/// declared once on the document element so that xsi:type values can name them.
class MessageWriter::Context
{
public:
    Context(bool encoded, const MessageShape* shape) : encoded(encoded), shape(shape) {}

    // The number is taken from the size before the insert: the first namespace gets ns1, the
    // second ns2, and asking again returns the same one. A prefix first asked for after declare
    // has run would appear in xsi:type values without a declaration, so collectNamespaces has to
    // meet it earlier.
    QString prefix(const QString& ns)
    {
        auto it = prefixes.find(ns);
        if (it == prefixes.end()) {
            order.append(ns);
            it = prefixes.insert(ns, QStringLiteral("ns%1").arg(prefixes.size() + 1));
        }
        return it.value();
    }
    // Called before the first start element, so QXmlStreamWriter holds the declarations back and
    // puts them on that element.
    void declare(QXmlStreamWriter& w) const
    {
        for (const QString& ns : order)
            w.writeNamespace(ns, prefixes.value(ns));
    }

    const bool encoded;
    /// The operation whose parameters are written, for their registered item names.
    const MessageShape* shape;
    QHash<QString, QString> prefixes;
    // The hash has no fixed order; this list keeps the declarations in the order the prefixes were
    // given, ns1 first.
    QStringList order;
};

namespace {

QString scalarText(Kind kind, const QVariant& value)
{
    switch (kind) {
    case Kind::Boolean:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Double: {
        const double d = value.toDouble();
        // QString::number would give Qt's own nan and inf, not the spellings readScalar accepts.
        if (std::isnan(d))
            return QStringLiteral("NaN");
        if (std::isinf(d))
            return d < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
        // Seventeen significant digits bring the same double back when read, at the price of texts
        // such as 0.10000000000000001 for 0.1.
        return QString::number(d, 'g', 17);
    }
    case Kind::Int:
    case Kind::Short:
    case Kind::UnsignedByte:
    case Kind::Long:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

/// The XML Schema type of a variant's value, for its xsi:type.
QString variantType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QStringLiteral("boolean");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UChar:
        return QStringLiteral("int");
    case QMetaType::LongLong:
    // An unsigned 32-bit value can exceed the largest int: 4294967295 needs long.
    case QMetaType::UInt:
        return QStringLiteral("long");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("double");
    // Unlisted types, 64-bit unsigned integers among them, go out as text and come back from
    // readScalar as text.
    default:
        return QStringLiteral("string");
    }
}

void writeNil(QXmlStreamWriter& w, const QString& ns, const QString& name)
{
    w.writeStartElement(ns, name);
    w.writeAttribute(xml::SchemaInstance, QStringLiteral("nil"), QStringLiteral("true"));
    w.writeEndElement();
}

} // namespace

MessageWriter::MessageWriter(const RemotableTypeRegistry& types) : m_types(&types) {}

const TypeRegistration& MessageWriter::registered(const TypeInfo* info) const
{
    const TypeRegistration* r = m_types->find(info);
    if (!r)
        throw SoapError(QStringLiteral("the type \"%1\" is not registered")
                            .arg(info ? info->name : QStringLiteral("(none)")));
    return *r;
}

// Walks the tree that the writing pass will walk and gives prefixes to the namespaces of the types
// it finds. Types without a registration are passed over here; where the writer needs one,
// registered throws.
void MessageWriter::collectNamespaces(const Remotable& value, Context& context) const
{
    // The classes of a MessageShape have no registration, so for a request or response only the
    // members add namespaces.
    if (const TypeRegistration* r = m_types->find(&value.classInfo()))
        context.prefix(r->uri);
    for (const MemberInfo& m : value.classInfo().members()) {
        if (m.type && (m.kind == Kind::Array || m.kind == Kind::Enumeration))
            if (const TypeRegistration* r = m_types->find(m.type))
                context.prefix(r->uri);
        if (m.kind == Kind::Class) {
            // A child object speaks for itself, since its class may differ from the declared one;
            // only without a child is the declared type used.
            if (const Remotable* child = value.object(m.name))
                collectNamespaces(*child, context);
            else if (const TypeRegistration* r = m_types->find(m.type))
                context.prefix(r->uri);
        }
        if (m.kind == Kind::Array) {
            const auto* array = static_cast<const ArrayInfo*>(m.type);
            if (array->itemKind == Kind::Class) {
                for (const auto& item : value.objectArray(m.name))
                    if (item)
                        collectNamespaces(*item, context);
                // Needed for an empty array too: in SOAP encoding its arrayType still names the
                // item type.
                if (const TypeRegistration* r = m_types->find(array->itemType))
                    context.prefix(r->uri);
            }
        }
    }
}

QByteArray MessageWriter::object(const Remotable& value, const QString& ns,
                                 const QString& name) const
{
    Context context(false, nullptr);
    context.prefix(ns);
    collectNamespaces(value, context);
    // Written as text first: the declaration and the bytes follow the encoding afterwards.
    QString text;
    QXmlStreamWriter w(&text);
    w.writeNamespace(xml::SchemaInstance, QStringLiteral("xsi"));
    context.declare(w);
    writeObjectElement(w, value, ns, name, context);
    w.writeEndDocument();
    return encodeDocument(text, QString());
}

QByteArray MessageWriter::request(const MessageShape& shape, const Remotable& arguments) const
{
    return envelope(shape, arguments, shape.operation().name);
}

QByteArray MessageWriter::response(const MessageShape& shape, const Remotable& results) const
{
    return envelope(shape, results, shape.operation().name + QStringLiteral("Response"));
}

QByteArray MessageWriter::envelope(const MessageShape& shape, const Remotable& values,
                                   const QString& element) const
{
    const InterfaceRegistration& r = shape.registration();
    Context context(!r.isDocument(), &shape);
    context.prefix(r.ns);
    collectNamespaces(values, context);
    // QXmlStreamWriter writes UTF-8 only: the message is written as text, then put in the
    // encoding the interface is registered with, which the service on the other end expects.
    QString text;
    QXmlStreamWriter w(&text);
    w.writeNamespace(xml::Envelope, QStringLiteral("soap"));
    w.writeNamespace(xml::SchemaInstance, QStringLiteral("xsi"));
    w.writeNamespace(xml::Schema, QStringLiteral("xsd"));
    if (context.encoded)
        w.writeNamespace(xml::Encoding, QStringLiteral("soapenc"));
    context.declare(w);
    w.writeStartElement(xml::Envelope, QStringLiteral("Envelope"));
    w.writeStartElement(xml::Envelope, QStringLiteral("Body"));
    w.writeStartElement(r.ns, element);
    if (context.encoded)
        w.writeAttribute(xml::Envelope, QStringLiteral("encodingStyle"), xml::Encoding);
    // Parameters are elements of the service's namespace in document style, unqualified in
    // RPC style.
    writeMembers(w, values, context.encoded ? QString() : r.ns, context);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // encodeDocument is not told which interface it works for, so its error gets the interface's
    // name here.
    try {
        return encodeDocument(text, r.encoding);
    } catch (const SoapError& e) {
        throw SoapError(QStringLiteral("\"%1\": %2").arg(r.info->name, e.message()));
    }
}

void MessageWriter::writeObjectElement(QXmlStreamWriter& w, const Remotable& value,
                                       const QString& ns, const QString& name,
                                       Context& context) const
{
    // The class of the object itself gives the members' namespace and the xsi:type, while ns and
    // name come from the place it stands in.
    const TypeRegistration& r = registered(&value.classInfo());
    const ClassInfo* declaring = &value.classInfo();
    // Climbs past classes that add no members, to the one that declares some or to the root. For C
    // without members under a root B whose members are not known, the test below looks at B and
    // refuses C.
    while (declaring->parent && declaring->ownMembers.empty())
        declaring = declaring->parent;
    if (!declaring->membersKnown)
        throw SoapError(QStringLiteral("the members of \"%1\" are left to the remote service's "
                                       "schema")
                            .arg(r.xmlName()));
    w.writeStartElement(ns, name);
    if (context.encoded)
        w.writeAttribute(xml::SchemaInstance, QStringLiteral("type"),
                         context.prefix(r.uri) + QLatin1Char(':') + r.xmlName());
    writeMembers(w, value, context.encoded ? QString() : r.uri, context);
    w.writeEndElement();
}

void MessageWriter::writeMembers(QXmlStreamWriter& w, const Remotable& value, const QString& ns,
                                 Context& context) const
{
    // A member that is not stored is left out altogether, and the reader, which allows gaps,
    // leaves it at its default. The Unqualified flag overrides the namespace of the members around
    // it.
    for (const MemberInfo& m : value.classInfo().members())
        if (value.isStored(m.name))
            writeMember(w, value, m, (m.flags & MemberFlag::Unqualified) ? QString() : ns, context);
}

void MessageWriter::writeMember(QXmlStreamWriter& w, const Remotable& owner, const MemberInfo& m,
                                const QString& ns, Context& context) const
{
    // SOAP encoding has no optional parts: a null value is sent as nil whatever the flags.
    const bool nillable = (m.flags & MemberFlag::Nillable) || context.encoded;
    const bool isNull = owner.isNull(m.name);
    // The first switch settles what can be null, so the second may dereference object, decimal,
    // dateTime and xmlDocument. A null that is not nillable is left out. The kinds in the default
    // branch have no null test and are written with their value.
    switch (m.kind) {
    case Kind::Unspecified:
        throw SoapError(QStringLiteral("the type \"%1\" of \"%2\" is left to the remote "
                                       "service's schema")
                            .arg(m.unspecifiedTypeName, m.name));
    case Kind::Array:
        writeArray(w, owner, m, ns, context);
        return;
    case Kind::Class:
    case Kind::Decimal:
    case Kind::DateTime:
    case Kind::Variant:
    case Kind::XmlDocument:
        if (isNull) {
            if (nillable)
                writeNil(w, ns, m.name);
            return;
        }
        break;
    default:
        break;
    }
    switch (m.kind) {
    case Kind::Class:
        writeObjectElement(w, *owner.object(m.name), ns, m.name, context);
        return;
    case Kind::Decimal:
        writeScalar(w, m.kind, owner.decimal(m.name)->text(), ns, m.name, context);
        return;
    case Kind::DateTime:
        writeScalar(w, m.kind, owner.dateTime(m.name)->text(), ns, m.name, context);
        return;
    case Kind::XmlDocument: {
        // The member stands for an element of another schema: the document is that element.
        QXmlStreamReader in(*owner.xmlDocument(m.name));
        while (!in.atEnd()) {
            in.readNext();
            // An embedded end-of-document token would make the writer close the envelope's open
            // elements, and a start token would put an XML declaration in the middle of the
            // message.
            if (in.tokenType() != QXmlStreamReader::StartDocument &&
                in.tokenType() != QXmlStreamReader::EndDocument && !in.hasError())
                w.writeCurrentToken(in);
        }
        if (in.hasError())
            throw SoapError(QStringLiteral("the document of \"%1\" is not well-formed: %2")
                                .arg(m.name, in.errorString()));
        return;
    }
    case Kind::Enumeration: {
        w.writeStartElement(ns, m.name);
        // An enumeration is a registered type with a namespace of its own, so writeScalar, which
        // names xsd types, does not serve here.
        if (context.encoded)
            w.writeAttribute(xml::SchemaInstance, QStringLiteral("type"),
                             context.prefix(registered(m.type).uri) + QLatin1Char(':') +
                                 registered(m.type).xmlName());
        w.writeCharacters(owner.enumeration(m.name));
        w.writeEndElement();
        return;
    }
    case Kind::String:
        writeScalar(w, m.kind, owner.string(m.name), ns, m.name, context);
        return;
    case Kind::Boolean:
        writeScalar(w, m.kind, owner.boolean(m.name), ns, m.name, context);
        return;
    case Kind::Double:
        writeScalar(w, m.kind, owner.real(m.name), ns, m.name, context);
        return;
    case Kind::Bytes:
        writeScalar(w, m.kind, owner.bytes(m.name).toBase64(), ns, m.name, context);
        return;
    case Kind::Variant: {
        const QVariant v = owner.variant(m.name);
        w.writeStartElement(ns, m.name);
        // Written in document style too, since readScalar depends on it to return a number or
        // boolean rather than text.
        w.writeAttribute(xml::SchemaInstance, QStringLiteral("type"),
                         QStringLiteral("xsd:") + variantType(v));
        // Whole numbers take the String branch, whose toString gives their digits; doubles need
        // the 17 digits and the special names of scalarText.
        w.writeCharacters(scalarText(v.typeId() == QMetaType::Bool     ? Kind::Boolean
                                     : v.typeId() == QMetaType::Double ? Kind::Double
                                                                       : Kind::String,
                                     v));
        w.writeEndElement();
        return;
    }
    default:
        writeScalar(w, m.kind, owner.integer(m.name), ns, m.name, context);
        return;
    }
}

void MessageWriter::writeScalar(QXmlStreamWriter& w, Kind kind, const QVariant& value,
                                const QString& ns, const QString& name, Context& context) const
{
    w.writeStartElement(ns, name);
    if (context.encoded)
        w.writeAttribute(xml::SchemaInstance, QStringLiteral("type"),
                         QStringLiteral("xsd:") + builtInName(kind));
    w.writeCharacters(scalarText(kind, value));
    w.writeEndElement();
}

void MessageWriter::writeArray(QXmlStreamWriter& w, const Remotable& owner, const MemberInfo& m,
                               const QString& ns, Context& context) const
{
    const auto* array = static_cast<const ArrayInfo*>(m.type);
    // One base64 element stands for the whole array, and readArray takes it back before it looks
    // for items.
    if (array->itemKind == Kind::Bytes) {
        writeScalar(w, Kind::Bytes, owner.bytes(m.name).toBase64(), ns, m.name, context);
        return;
    }
    const TypeRegistration& arrayType = registered(array);
    const bool objects = array->itemKind == Kind::Class;
    const qsizetype count =
        objects ? qsizetype(owner.objectArray(m.name).size()) : owner.scalarArray(m.name).size();
    const QString item = arrayItemName(*m_types, owner.classInfo(), m, context.shape);
    const auto writeItem = [&](qsizetype i, const QString& itemNs) {
        if (objects) {
            const Remotable* o = owner.objectArray(m.name)[std::size_t(i)].get();
            // A null item is written as nil whatever the flags, so an array of a, null, b stays
            // three elements and b keeps its place.
            if (o)
                writeObjectElement(w, *o, itemNs, item, context);
            else
                writeNil(w, itemNs, item);
        } else {
            writeScalar(w, array->itemKind, owner.scalarArray(m.name).at(i), itemNs, item, context);
        }
    };

    // A repeating member has no wrapper: each item is an element of its own.
    if (m.flags & MemberFlag::Unbounded) {
        // With no items nothing is written at all, so an empty repeating member leaves no trace in
        // the message.
        for (qsizetype i = 0; i < count; ++i)
            writeItem(i, ns);
        return;
    }
    // An empty array and a nil one are the same to the reader, so nil is chosen only where the
    // flags allow it; otherwise an empty wrapper is written.
    if (count == 0 && (m.flags & MemberFlag::Nillable)) {
        writeNil(w, ns, m.name);
        return;
    }
    w.writeStartElement(ns, m.name);
    if (context.encoded) {
        const QString itemType = objects
                                     ? context.prefix(registered(array->itemType).uri) +
                                           QLatin1Char(':') + registered(array->itemType).xmlName()
                                     : QStringLiteral("xsd:") + builtInName(array->itemKind);
        w.writeAttribute(xml::SchemaInstance, QStringLiteral("type"),
                         QStringLiteral("soapenc:Array"));
        // Three objects of a class Item in the second namespace give "ns2:Item[3]".
        w.writeAttribute(xml::Encoding, QStringLiteral("arrayType"),
                         QStringLiteral("%1[%2]").arg(itemType).arg(count));
    }
    // The wrapper has the member's namespace and its items that of the array type, unless
    // itemsUnqualified asks for none.
    for (qsizetype i = 0; i < count; ++i)
        writeItem(i, itemsUnqualified(m, context.encoded) ? QString() : arrayType.uri);
    w.writeEndElement();
}

} // namespace soap
