/*
 * Turns a SOAP envelope, or a single XML element, into Remotable objects by pulling tokens from
 * one QXmlStreamReader. The entry points check the outer elements, then readMembers matches each
 * child element to a member in declared order and readMember, readValue, readArray and readScalar
 * convert it, with readObject recursing for nested classes. The reader's position is the state
 * they share: a reading method is entered on a start element and returns on the matching end
 * element, so the next nextTag call sees the sibling. A Context made per call carries style, shape
 * and depth.
 */
#include "platform/soap/MessageReader.h"

#include "platform/soap/SoapError.h"
#include "platform/soap/XmlNames.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>
#include <map>

namespace soap {

struct MessageReader::Context
{
    bool encoded = false;
    // Null when object reads a lone element; otherwise the operation whose parameter options can
    // name array items.
    const MessageShape* shape = nullptr;
    // Counts the readObject calls now open, not XML levels: the envelope, arrays and scalars add
    // nothing.
    int depth = 0;
};

namespace {

// Deeper nesting than any contract has is refused before it can exhaust the stack.
constexpr int MaxDepth = 64;

QString place(const QXmlStreamReader& r)
{
    return QStringLiteral("line %1, column %2").arg(r.lineNumber()).arg(r.columnNumber());
}

// Being noreturn, it lets elementText, findMember and readScalar end on a call to it without a
// return value. The two-argument arg replaces both markers in one pass, so a "%2" that came in
// with text from the message is left as it is.
[[noreturn]] void fail(const QXmlStreamReader& r, const QString& what)
{
    throw SoapError(QStringLiteral("%1 (%2)").arg(what, place(r)));
}

/// Moves to the next start or end element. Text other than blanks, and document type
/// declarations, are refused; a reader error becomes a SoapError.
QXmlStreamReader::TokenType nextTag(QXmlStreamReader& r)
{
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::EndElement:
            return r.tokenType();
        case QXmlStreamReader::Characters:
            if (!r.isWhitespace())
                fail(r, QStringLiteral("unexpected text \"%1\"").arg(r.text().left(40)));
            break;
        case QXmlStreamReader::DTD:
            fail(r, QStringLiteral("document type declarations are not accepted"));
        case QXmlStreamReader::EntityReference:
            fail(r, QStringLiteral("the entity \"%1\" is not declared").arg(r.name()));
        default:
            break;
        }
    }
    // atEnd is also true after an error, so a truncated message has to be told apart here from a
    // proper end of document.
    if (r.hasError())
        fail(r, QStringLiteral("the message is not well-formed: %1").arg(r.errorString()));
    return QXmlStreamReader::EndDocument;
}

bool isNil(const QXmlStreamReader& r)
{
    const QStringView nil = r.attributes().value(xml::SchemaInstance, QStringLiteral("nil"));
    return nil == QLatin1String("true") || nil == QLatin1String("1");
}

/// The text of a simple element; child elements are refused.
QString elementText(QXmlStreamReader& r)
{
    // Text can arrive in several pieces, split by comments or CDATA sections, so it is gathered up
    // to the end tag: 12, a comment and 34 give "1234".
    QString text;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::Characters:
            text += r.text();
            break;
        case QXmlStreamReader::EndElement:
            return text;
        case QXmlStreamReader::StartElement:
            fail(r,
                 QStringLiteral("the element \"%1\" is not expected inside a value").arg(r.name()));
        case QXmlStreamReader::EntityReference:
            fail(r, QStringLiteral("the entity \"%1\" is not declared").arg(r.name()));
        default:
            break;
        }
    }
    fail(r, QStringLiteral("the message is not well-formed: %1").arg(r.errorString()));
}

/// After the document element: nothing but comments and processing instructions may follow.
void finish(QXmlStreamReader& r)
{
    if (nextTag(r) != QXmlStreamReader::EndDocument)
        fail(r, QStringLiteral("content after the document element"));
}

} // namespace

MessageReader::MessageReader(const RemotableTypeRegistry& types) : m_types(&types) {}

std::unique_ptr<Remotable> MessageReader::object(const QByteArray& xml, const ClassInfo& info,
                                                 const QString& ns, const QString& name) const
{
    QXmlStreamReader r(xml);
    Context context;
    if (nextTag(r) != QXmlStreamReader::StartElement || r.name() != name || r.namespaceUri() != ns)
        fail(r, QStringLiteral("the document element must be \"%1\" of \"%2\"").arg(name, ns));
    auto result = readObject(r, info, context);
    // The reader works token by token, so faults after the object's end tag show only when it is
    // read to the end.
    finish(r);
    return result;
}

std::unique_ptr<Remotable> MessageReader::request(const MessageShape& shape,
                                                  const QByteArray& xml) const
{
    return envelope(shape, shape.request(), shape.operation().name, xml);
}

std::unique_ptr<Remotable> MessageReader::response(const MessageShape& shape,
                                                   const QByteArray& xml) const
{
    return envelope(shape, shape.response(), shape.operation().name + QStringLiteral("Response"),
                    xml);
}

// Walks Envelope, an optional Header and Body down to the operation element, then fills one object
// from its children. That object is built from the shape's own class, which is not in the type
// registry; hence readMembers is called directly, as readObject would refuse it.
std::unique_ptr<Remotable> MessageReader::envelope(const MessageShape& shape, const ClassInfo& info,
                                                   const QString& element,
                                                   const QByteArray& xml) const
{
    const InterfaceRegistration& registration = shape.registration();
    QXmlStreamReader r(xml);
    Context context;
    context.encoded = !registration.isDocument();
    context.shape = &shape;
    if (nextTag(r) != QXmlStreamReader::StartElement || r.name() != QLatin1String("Envelope") ||
        r.namespaceUri() != xml::Envelope)
        fail(r, QStringLiteral("the message is not a SOAP 1.1 envelope"));
    if (nextTag(r) != QXmlStreamReader::StartElement)
        fail(r, QStringLiteral("the envelope has no body"));
    // A Header may come before the Body and is skipped with its content; skipCurrentElement ends
    // on its end tag, so the next tag must open the Body.
    if (r.name() == QLatin1String("Header") && r.namespaceUri() == xml::Envelope) {
        r.skipCurrentElement();
        if (nextTag(r) != QXmlStreamReader::StartElement)
            fail(r, QStringLiteral("the envelope has no body"));
    }
    if (r.name() != QLatin1String("Body") || r.namespaceUri() != xml::Envelope)
        fail(r, QStringLiteral("unknown element \"%1\" in the envelope").arg(r.name()));
    // A body holding anything else, a SOAP Fault included, is refused here. For the response to an
    // operation Add, element is "AddResponse".
    if (nextTag(r) != QXmlStreamReader::StartElement || r.name() != element ||
        r.namespaceUri() != registration.ns)
        fail(r,
             QStringLiteral("the body must hold \"%1\" of \"%2\"").arg(element, registration.ns));

    auto values = std::make_unique<Remotable>(info);
    readMembers(r, *values, context.encoded ? QString() : registration.ns, context);
    if (nextTag(r) != QXmlStreamReader::EndElement)
        fail(r, QStringLiteral("the body holds more than one element"));
    if (nextTag(r) != QXmlStreamReader::EndElement)
        fail(r, QStringLiteral("unknown element \"%1\" after the body").arg(r.name()));
    finish(r);
    return values;
}

// The declared class decides which members are expected; an xsi:type on the element is not
// consulted. The registration is looked up first because its uri qualifies the members in document
// style.
std::unique_ptr<Remotable> MessageReader::readObject(QXmlStreamReader& r, const ClassInfo& info,
                                                     Context& context) const
{
    // The count goes up before the test, so 64 nested objects are read and the 65th is refused.
    // The matching decrement below is skipped on a throw, which does no harm because the Context
    // ends with the message.
    if (++context.depth > MaxDepth)
        fail(r, QStringLiteral("the message nests deeper than %1 levels").arg(MaxDepth));
    const TypeRegistration* registration = m_types->find(&info);
    if (!registration)
        throw SoapError(QStringLiteral("the class \"%1\" is not registered").arg(info.name));
    if (!info.membersKnown)
        fail(r, QStringLiteral("the members of \"%1\" are left to the remote service's schema")
                    .arg(registration->xmlName()));
    auto object = std::make_unique<Remotable>(info);
    readMembers(r, *object, context.encoded ? QString() : registration->uri, context);
    --context.depth;
    return object;
}

/// Items of repeating members gather here, by member index, and are set when the parent
/// element ends: only then is the whole array known.
struct MessageReader::Repeats
{
    std::map<std::size_t, std::vector<std::unique_ptr<Remotable>>> objects;
    std::map<std::size_t, QVariantList> scalars;

    // The members must be the same list the indexes were taken from. Object items are moved out,
    // so this runs once; a member for which no item came has no entry and is left as the object
    // was created.
    void setInto(Remotable& target, const std::vector<MemberInfo>& members)
    {
        for (auto& [i, items] : objects)
            target.setObjectArray(members[i].name, std::move(items));
        for (auto& [i, items] : scalars)
            target.setScalarArray(members[i].name, items);
    }
};

namespace {

/// Whether the current element is `m` in the namespace its members are written in.
bool isInItsPlace(const QXmlStreamReader& r, const MemberInfo& m, const QString& ns, bool encoded)
{
    const bool unqualified = encoded || (m.flags & MemberFlag::Unqualified);
    return m.name == r.name() && r.namespaceUri() == (unqualified ? QString() : ns);
}

/// The index of the member that the current element holds, searched from `from` on, since
/// members come in their declared order. An element that names an earlier member, or no
/// member at all, is refused, each with its own message.
std::size_t findMember(const QXmlStreamReader& r, const std::vector<MemberInfo>& members,
                       std::size_t from, const QString& ns, bool encoded, const QString& owner)
{
    // With members a, b, c and from at 2, an element a is not found in this loop, but the check
    // below sees that the name is known, so the message says out of order or repeated. Members
    // passed over on the way to a match are not reported: they keep what the new object gave them.
    for (std::size_t i = from; i < members.size(); ++i) {
        const MemberInfo& m = members[i];
        // A reference to an outside element matches that element in its own namespace.
        if (((m.flags & MemberFlag::Reference) && m.name == r.name()) ||
            isInItsPlace(r, m, ns, encoded))
            return i;
    }
    const bool known = std::any_of(members.begin(), members.end(), [&](const MemberInfo& m) {
        return isInItsPlace(r, m, ns, encoded);
    });
    fail(r, QString::fromLatin1(known ? "the element \"%1\" is out of order or repeated in \"%2\""
                                      : "unknown element \"%1\" in \"%2\"")
                .arg(r.qualifiedName(), owner));
}

/// The current element and everything in it, as a document of its own.
std::shared_ptr<const QString> copyElement(QXmlStreamReader& r)
{
    QString document;
    QXmlStreamWriter copy(&document);
    // Counts open elements: for an a that holds an empty b it runs 1, 2, 1, 0. No further token is
    // read once the count is 0, so the reader stays on the last end tag, as readMembers expects.
    int open = 0;
    do {
        if (r.tokenType() == QXmlStreamReader::StartElement)
            ++open;
        else if (r.tokenType() == QXmlStreamReader::EndElement)
            --open;
        copy.writeCurrentToken(r);
        if (open > 0)
            r.readNext();
        // Checked before the loop goes round: after an error the count would never return to 0,
        // and an invalid token must not reach the writer.
        if (r.hasError())
            fail(r, QStringLiteral("the message is not well-formed: %1").arg(r.errorString()));
    } while (open > 0);
    return std::make_shared<const QString>(document);
}

/// A nil member: references become null, arrays empty, and a value member keeps its default
/// and stays unspecified.
void setNil(Remotable& target, const MemberInfo& m)
{
    switch (m.kind) {
    case Kind::Class:
        target.setObject(m.name, nullptr);
        break;
    case Kind::Array: {
        // Byte arrays are described as arrays too but are held as one byte string, so they have a
        // setter of their own.
        const Kind item = static_cast<const ArrayInfo*>(m.type)->itemKind;
        if (item == Kind::Class)
            target.setObjectArray(m.name, {});
        else if (item == Kind::Bytes)
            target.setBytes(m.name, {});
        else
            target.setScalarArray(m.name, {});
        break;
    }
    case Kind::Decimal:
        target.setDecimal(m.name, nullptr);
        break;
    case Kind::DateTime:
        target.setDateTime(m.name, nullptr);
        break;
    case Kind::Variant:
        target.setVariant(m.name, QVariant());
        break;
    default:
        break;
    }
}

/// A value member of a plain kind, from the value readScalar gave for it.
void setPlainValue(Remotable& target, const MemberInfo& m, const QVariant& v)
{
    // readValue takes the other kinds itself, so the default branch is left with Int, Short,
    // UnsignedByte and Long. Their ranges were checked in readScalar, whose result is a 64-bit
    // integer for all four.
    switch (m.kind) {
    case Kind::String:
        target.setString(m.name, v.toString());
        break;
    case Kind::Boolean:
        target.setBoolean(m.name, v.toBool());
        break;
    case Kind::Double:
        target.setDouble(m.name, v.toDouble());
        break;
    case Kind::Enumeration:
        target.setEnumeration(m.name, v.toString());
        break;
    case Kind::Bytes:
        target.setBytes(m.name, v.toByteArray());
        break;
    default:
        target.setInteger(m.name, v.toLongLong());
        break;
    }
}

} // namespace

// Fills target from the children of the current element and returns on its end tag. Members are
// matched in order: next is the lowest index that may still come.
void MessageReader::readMembers(QXmlStreamReader& r, Remotable& target, const QString& ns,
                                Context& context) const
{
    const std::vector<MemberInfo> members = target.classInfo().members();
    Repeats repeats;
    std::size_t next = 0;
    while (nextTag(r) == QXmlStreamReader::StartElement) {
        // With href the value would stand in a separate element of the body, and envelope accepts
        // only one there.
        if (r.attributes().hasAttribute(QStringLiteral("href")))
            fail(r, QStringLiteral("multi-reference values are not accepted"));
        const std::size_t i =
            findMember(r, members, next, ns, context.encoded, target.classInfo().name);
        const MemberInfo& m = members[i];
        // A repeating member may match again; any other is read once.
        if (m.kind == Kind::Array && (m.flags & MemberFlag::Unbounded)) {
            // For members tags (repeating) and id, the elements tags, tags, id move next through
            // 0, 0, 2; a further tags is then out of order.
            next = i;
            readRepeatedItem(r, m, i, repeats, context);
        } else {
            next = i + 1;
            readMember(r, target, m, context);
        }
    }
    // The loop also ends at the end of the document, so the token is tested before the arrays are
    // set.
    if (r.tokenType() != QXmlStreamReader::EndElement)
        fail(r, QStringLiteral("the message ends inside \"%1\"").arg(target.classInfo().name));
    repeats.setInto(target, members);
}

void MessageReader::readRepeatedItem(QXmlStreamReader& r, const MemberInfo& m, std::size_t index,
                                     Repeats& repeats, Context& context) const
{
    const auto* array = static_cast<const ArrayInfo*>(m.type);
    if (array->itemKind != Kind::Class) {
        repeats.scalars[index].append(readScalar(r, array->itemKind, array->itemType, m.name));
    } else if (isNil(r)) {
        r.skipCurrentElement();
        repeats.objects[index].push_back(nullptr);
    } else {
        repeats.objects[index].push_back(
            readObject(r, *static_cast<const ClassInfo*>(array->itemType), context));
    }
}

void MessageReader::readMember(QXmlStreamReader& r, Remotable& target, const MemberInfo& m,
                               Context& context) const
{
    // An XML document is copied as it stands, nil attribute and all.
    if (m.kind == Kind::XmlDocument) {
        target.setXmlDocument(m.name, copyElement(r));
        return;
    }
    if (m.kind == Kind::Unspecified)
        fail(r, QStringLiteral("the type \"%1\" of \"%2\" is left to the remote service's schema")
                    .arg(m.unspecifiedTypeName, m.name));
    if (isNil(r)) {
        // Reads on to the end tag, which the next nextTag relies on; text in a nil element is
        // dropped and a child element is refused.
        elementText(r);
        setNil(target, m);
        return;
    }
    readValue(r, target, m, context);
}

void MessageReader::readValue(QXmlStreamReader& r, Remotable& target, const MemberInfo& m,
                              Context& context) const
{
    switch (m.kind) {
    case Kind::Class:
        target.setObject(m.name, readObject(r, *static_cast<const ClassInfo*>(m.type), context));
        break;
    case Kind::Array:
        readArray(r, target, m, context);
        break;
    case Kind::Decimal:
        target.setDecimal(
            m.name, std::make_unique<XSDecimal>(readScalar(r, m.kind, m.type, m.name).toString()));
        break;
    case Kind::DateTime:
        target.setDateTime(
            m.name, std::make_unique<XSDateTime>(readScalar(r, m.kind, m.type, m.name).toString()));
        break;
    case Kind::Variant:
        target.setVariant(m.name, readScalar(r, m.kind, m.type, m.name));
        break;
    default:
        setPlainValue(target, m, readScalar(r, m.kind, m.type, m.name));
        break;
    }
}

void MessageReader::readArray(QXmlStreamReader& r, Remotable& target, const MemberInfo& m,
                              Context& context) const
{
    const auto* array = static_cast<const ArrayInfo*>(m.type);
    if (array->itemKind == Kind::Bytes) {
        target.setBytes(m.name, readScalar(r, Kind::Bytes, array, m.name).toByteArray());
        return;
    }
    const TypeRegistration* registration = m_types->find(array);
    if (!registration)
        throw SoapError(QStringLiteral("the array \"%1\" is not registered").arg(array->name));
    // The writer asks the same two functions, so both sides agree on the name and namespace of the
    // items inside a wrapper.
    const QString item = arrayItemName(*m_types, target.classInfo(), m, context.shape);
    const QString itemNs = itemsUnqualified(m, context.encoded) ? QString() : registration->uri;
    std::vector<std::unique_ptr<Remotable>> objects;
    QVariantList scalars;
    while (nextTag(r) == QXmlStreamReader::StartElement) {
        if (r.name() != item || r.namespaceUri() != itemNs)
            fail(r, QStringLiteral("unknown element \"%1\" in the array \"%2\"")
                        .arg(r.qualifiedName(), m.name));
        if (array->itemKind == Kind::Class) {
            // A nil item is kept as a null pointer so that the items after it keep their
            // positions.
            if (isNil(r)) {
                elementText(r);
                objects.push_back(nullptr);
            } else {
                objects.push_back(
                    readObject(r, *static_cast<const ClassInfo*>(array->itemType), context));
            }
        } else {
            scalars.append(readScalar(r, array->itemKind, array->itemType, item));
        }
    }
    if (r.tokenType() != QXmlStreamReader::EndElement)
        fail(r, QStringLiteral("the message ends inside \"%1\"").arg(m.name));
    if (array->itemKind == Kind::Class)
        target.setObjectArray(m.name, std::move(objects));
    else
        target.setScalarArray(m.name, scalars);
}

// Reads one simple element and returns its value checked against kind: a qint64 for the whole
// numbers, text for decimals, dates and enumerations. The type is needed for enumerations only,
// the name for errors only.
QVariant MessageReader::readScalar(QXmlStreamReader& r, Kind kind, const TypeInfo* type,
                                   const QString& name) const
{
    // Must be taken before elementText moves the reader on, as the attributes belong to the start
    // tag; toString makes a copy that outlives it.
    const QString xsiType =
        r.attributes().value(xml::SchemaInstance, QStringLiteral("type")).toString();
    const QString raw = elementText(r);
    // Blanks around a value are ignored, except for strings and for variants returned as text,
    // which use raw.
    const QString text = raw.trimmed();
    const auto bad = [&](const QString& what) {
        return SoapError(QStringLiteral("the value \"%1\" of \"%2\" is not %3 (%4)")
                             .arg(text.left(40), name, what, place(r)));
    };
    switch (kind) {
    case Kind::String:
        return raw;
    case Kind::Boolean:
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            return true;
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return false;
        throw bad(QStringLiteral("a boolean"));
    case Kind::Int:
    case Kind::Short:
    case Kind::UnsignedByte:
    case Kind::Long: {
        bool ok = false;
        const qint64 v = text.toLongLong(&ok);
        // All four kinds are parsed as 64-bit numbers and then held to their own range, so 40000
        // is good for Int but refused for Short. Empty text, and a number too large for 64 bits,
        // leave ok false.
        qint64 low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();
        if (kind == Kind::Short)
            low = -32768, high = 32767;
        else if (kind == Kind::UnsignedByte)
            low = 0, high = 255;
        else if (kind == Kind::Long)
            low = std::numeric_limits<qint64>::min(), high = std::numeric_limits<qint64>::max();
        if (!ok || v < low || v > high)
            throw bad(QStringLiteral("a whole number of type %1").arg(builtInName(kind)));
        return v;
    }
    case Kind::Double: {
        if (text == QLatin1String("INF"))
            return std::numeric_limits<double>::infinity();
        if (text == QLatin1String("-INF"))
            return -std::numeric_limits<double>::infinity();
        if (text == QLatin1String("NaN"))
            return std::numeric_limits<double>::quiet_NaN();
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok || text.contains(QLatin1Char('n'), Qt::CaseInsensitive))
            throw bad(QStringLiteral("a number"));
        return v;
    }
    case Kind::Decimal:
        if (!XSDecimal::isDecimal(text))
            throw bad(QStringLiteral("a decimal number"));
        return text;
    case Kind::DateTime:
        // XSDateTime reports bad text by throwing; the error is replaced by one that names the
        // element and the place. What is returned is the text XSDateTime gives back, not the text
        // of the message.
        try {
            return XSDateTime(text).text();
        } catch (const SoapError&) {
            throw bad(QStringLiteral("a date and time"));
        }
    case Kind::Enumeration: {
        const auto* info = static_cast<const EnumInfo*>(type);
        // Without type information no value is accepted, and the message then names the element
        // instead of the type.
        if (!info || !info->values.contains(text))
            throw bad(QStringLiteral("a value of \"%1\"").arg(type ? type->name : name));
        return text;
    }
    case Kind::Bytes: {
        // By default Qt skips characters outside the base64 alphabet; this option makes them an
        // error, so damaged data is not shortened in silence. An empty element gives an empty
        // array.
        const auto decoded = QByteArray::fromBase64Encoding(
            text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || text.contains(QChar(0xFFFD)))
            throw bad(QStringLiteral("base64 data"));
        return *decoded;
    }
    case Kind::Variant: {
        // A variant carries its type: numbers and booleans come back as such, the rest as text.
        const QString local = xsiType.mid(xsiType.indexOf(QLatin1Char(':')) + 1);
        if (local == QLatin1String("int") || local == QLatin1String("long")) {
            bool ok = false;
            const qint64 v = text.toLongLong(&ok);
            if (!ok)
                throw bad(QStringLiteral("a whole number"));
            return v;
        }
        if (local == QLatin1String("double")) {
            bool ok = false;
            const double v = text.toDouble(&ok);
            if (!ok)
                throw bad(QStringLiteral("a number"));
            return v;
        }
        if (local == QLatin1String("boolean")) {
            if (text != QLatin1String("true") && text != QLatin1String("false"))
                throw bad(QStringLiteral("a boolean"));
            return text == QLatin1String("true");
        }
        return raw;
    }
    default:
        fail(r, QStringLiteral("the type of \"%1\" cannot be read").arg(name));
    }
}

} // namespace soap
