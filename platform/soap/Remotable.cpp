/*
 * Holds the member values of one data-contract object in slots that run parallel to the member
 * list of its class description. Accessors find the position by name, check the member's kind and
 * then touch the one slot field that serves that kind. Setters finish their checks before they
 * store, then set the specified mark, so a rejected value leaves the member as it was. That mark
 * and the null test are separate answers: a member set to null is both specified and null.
 */
#include "platform/soap/Remotable.h"

#include "platform/soap/SoapError.h"

#include <limits>

namespace soap {

namespace {

// Walks from the class itself up through its parents, so a class counts as derived from itself.
// Descriptions are compared by address, not by name, and a null base matches nothing.
bool derivesFrom(const ClassInfo* cls, const TypeInfo* base)
{
    for (; cls; cls = cls->parent)
        if (cls == base)
            return true;
    return false;
}

} // namespace

// The slots are sized from m_members, which must therefore stay declared before m_slots. Only the
// address of the class description is kept, so it has to outlive the object.
Remotable::Remotable(const ClassInfo& info)
    : m_info(&info), m_members(info.members()), m_slots(m_members.size())
{
}

Remotable::~Remotable()
{
    // The objects held in arrays go first, then the object members, each in declaration order;
    // a slot is cleared before its object is destroyed, so nothing is destroyed twice.
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        std::vector<std::unique_ptr<Remotable>>& items = m_slots[i].objects;
        for (auto& item : items)
            item.reset();
        items.clear();
    }
    // This pass starts only once the arrays of all slots are empty. Merging the two loops would
    // destroy an object member of slot 0 before the array items of slot 1.
    for (Slot& s : m_slots) {
        if (auto* object = s.object.release())
            delete object;
        if (auto* decimal = s.decimal.release())
            delete decimal;
        if (auto* dateTime = s.dateTime.release())
            delete dateTime;
        // Gives up this object's share only; the text lives on while another holder has it.
        s.document.reset();
    }
}

// The position returned is valid for both m_members and m_slots. Names are compared exactly, case
// included.
int Remotable::index(const QString& member) const
{
    for (std::size_t i = 0; i < m_members.size(); ++i)
        if (m_members[i].name == member)
            return int(i);
    throw SoapError(QStringLiteral("\"%1\" has no member \"%2\"").arg(m_info->name, member));
}

// The kind check keeps apart members that share a field: integers, booleans and enumerations all
// live in Slot::integer, so reading a boolean member through integer() throws instead of returning
// 0 or 1.
const Remotable::Slot& Remotable::slot(const QString& member,
                                       std::initializer_list<Kind> kinds) const
{
    const int i = index(member);
    const MemberInfo& info = m_members[std::size_t(i)];
    const Kind kind = info.kind;
    for (Kind k : kinds)
        if (k == kind)
            return m_slots[std::size_t(i)];
    throw SoapError(QStringLiteral("the member \"%1\" of \"%2\" does not hold that kind of value")
                        .arg(member, m_info->name));
}

Remotable::Slot& Remotable::slot(const QString& member, std::initializer_list<Kind> kinds)
{
    // std::as_const picks the const overload; without it this function would call itself forever.
    // Casting the const away is sound because this overload runs only on a non-const object.
    return const_cast<Slot&>(std::as_const(*this).slot(member, kinds));
}

bool Remotable::isStored(const QString& member) const
{
    const int i = index(member);
    return !m_members[std::size_t(i)].isOptional() || m_slots[std::size_t(i)].specified;
}

void Remotable::setString(const QString& member, const QString& value)
{
    Slot& s = slot(member, {Kind::String});
    s.text = value;
    s.specified = true;
}

QString Remotable::string(const QString& member) const
{
    return slot(member, {Kind::String}).text;
}

// The range starts as that of a 32-bit int and is replaced for the other three kinds. For an
// unsignedByte member, 255 is stored, while 256 and -1 throw and the old value stays.
void Remotable::setInteger(const QString& member, qint64 value)
{
    Slot& s = slot(member, {Kind::Int, Kind::Short, Kind::UnsignedByte, Kind::Long});
    const Kind kind = m_members[std::size_t(index(member))].kind;
    qint64 low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();
    if (kind == Kind::Short) {
        low = -32768;
        high = 32767;
    } else if (kind == Kind::UnsignedByte) {
        low = 0;
        high = 255;
    } else if (kind == Kind::Long) {
        low = std::numeric_limits<qint64>::min();
        high = std::numeric_limits<qint64>::max();
    }
    if (value < low || value > high)
        throw SoapError(QStringLiteral("%1 does not fit the member \"%2\"").arg(value).arg(member));
    s.integer = value;
    s.specified = true;
}

qint64 Remotable::integer(const QString& member) const
{
    return slot(member, {Kind::Int, Kind::Short, Kind::UnsignedByte, Kind::Long}).integer;
}

void Remotable::setDouble(const QString& member, double value)
{
    Slot& s = slot(member, {Kind::Double});
    s.real = value;
    s.specified = true;
}

double Remotable::real(const QString& member) const
{
    return slot(member, {Kind::Double}).real;
}

void Remotable::setBoolean(const QString& member, bool value)
{
    Slot& s = slot(member, {Kind::Boolean});
    s.integer = value ? 1 : 0;
    s.specified = true;
}

bool Remotable::boolean(const QString& member) const
{
    return slot(member, {Kind::Boolean}).integer != 0;
}

// Stores the identifier's position in the enumeration's list, not its text: the third identifier
// is kept as 2. A missing description gives -1, just as an unknown identifier does, and both
// throw.
void Remotable::setEnumeration(const QString& member, const QString& identifier)
{
    Slot& s = slot(member, {Kind::Enumeration});
    const auto* info = static_cast<const EnumInfo*>(m_members[std::size_t(index(member))].type);
    const qsizetype ordinal = info ? info->values.indexOf(identifier) : -1;
    if (ordinal < 0)
        throw SoapError(QStringLiteral("\"%1\" is not a value of \"%2\"")
                            .arg(identifier, info ? info->name : member));
    s.integer = ordinal;
    s.specified = true;
}

QString Remotable::enumeration(const QString& member) const
{
    const Slot& s = slot(member, {Kind::Enumeration});
    const auto* info = static_cast<const EnumInfo*>(m_members[std::size_t(index(member))].type);
    // A new object holds position 0, so an enumeration that was never set reads as the first
    // identifier; isStored() tells whether it was assigned.
    return info && s.integer < info->values.size() ? info->values.at(s.integer) : QString();
}

// Null skips the class check. An object of the wrong class is destroyed with the parameter when
// this throws, and the member keeps its earlier object.
void Remotable::setObject(const QString& member, std::unique_ptr<Remotable> value)
{
    Slot& s = slot(member, {Kind::Class});
    const TypeInfo* type = m_members[std::size_t(index(member))].type;
    if (value && !derivesFrom(&value->classInfo(), type))
        throw SoapError(QStringLiteral("\"%1\" cannot hold an object of \"%2\"")
                            .arg(member, value->classInfo().name));
    // The move destroys the object held before, so pointers obtained earlier from object() must no
    // longer be used.
    s.object = std::move(value);
    s.specified = true;
}

Remotable* Remotable::object(const QString& member) const
{
    return slot(member, {Kind::Class}).object.get();
}

void Remotable::setDecimal(const QString& member, std::unique_ptr<XSDecimal> value)
{
    Slot& s = slot(member, {Kind::Decimal});
    s.decimal = std::move(value);
    s.specified = true;
}

XSDecimal* Remotable::decimal(const QString& member) const
{
    return slot(member, {Kind::Decimal}).decimal.get();
}

void Remotable::setDateTime(const QString& member, std::unique_ptr<XSDateTime> value)
{
    Slot& s = slot(member, {Kind::DateTime});
    s.dateTime = std::move(value);
    s.specified = true;
}

XSDateTime* Remotable::dateTime(const QString& member) const
{
    return slot(member, {Kind::DateTime}).dateTime.get();
}

void Remotable::setObjectArray(const QString& member, std::vector<std::unique_ptr<Remotable>> items)
{
    Slot& s = slot(member, {Kind::Array});
    const auto* array = static_cast<const ArrayInfo*>(m_members[std::size_t(index(member))].type);
    if (!array || array->itemKind != Kind::Class)
        throw SoapError(QStringLiteral("the member \"%1\" is not an array of objects").arg(member));
    // Every item is checked before the vector is moved in, so one wrong item rejects the whole
    // array and the earlier one stays.
    for (const auto& item : items)
        if (item && !derivesFrom(&item->classInfo(), array->itemType))
            throw SoapError(QStringLiteral("\"%1\" cannot hold an object of \"%2\"")
                                .arg(member, item->classInfo().name));
    s.objects = std::move(items);
    s.specified = true;
}

// Returns the slot's own vector, not a copy: the next setObjectArray() changes what the caller
// sees. For an array of scalars it is empty.
const std::vector<std::unique_ptr<Remotable>>& Remotable::objectArray(const QString& member) const
{
    return slot(member, {Kind::Array}).objects;
}

void Remotable::setScalarArray(const QString& member, const QVariantList& items)
{
    Slot& s = slot(member, {Kind::Array});
    const auto* array = static_cast<const ArrayInfo*>(m_members[std::size_t(index(member))].type);
    // Objects and bytes have slot fields and setters of their own, so their arrays are refused
    // here.
    if (!array || array->itemKind == Kind::Class || array->itemKind == Kind::Bytes)
        throw SoapError(QStringLiteral("the member \"%1\" is not an array of scalars").arg(member));
    s.scalars = items;
    s.specified = true;
}

QVariantList Remotable::scalarArray(const QString& member) const
{
    return slot(member, {Kind::Array}).scalars;
}

void Remotable::setBytes(const QString& member, const QByteArray& bytes)
{
    Slot& s = slot(member, {Kind::Array, Kind::Bytes});
    s.bytes = bytes;
    s.specified = true;
}

QByteArray Remotable::bytes(const QString& member) const
{
    return slot(member, {Kind::Array, Kind::Bytes}).bytes;
}

void Remotable::setVariant(const QString& member, const QVariant& value)
{
    Slot& s = slot(member, {Kind::Variant});
    s.variant = value;
    s.specified = true;
}

QVariant Remotable::variant(const QString& member) const
{
    return slot(member, {Kind::Variant}).variant;
}

void Remotable::setXmlDocument(const QString& member, std::shared_ptr<const QString> document)
{
    Slot& s = slot(member, {Kind::XmlDocument});
    s.document = std::move(document);
    s.specified = true;
}

std::shared_ptr<const QString> Remotable::xmlDocument(const QString& member) const
{
    return slot(member, {Kind::XmlDocument}).document;
}

// Looks at the value alone and ignores the specified mark, so it answers the same for a member
// never set and one set to null.
bool Remotable::isNull(const QString& member) const
{
    const int i = index(member);
    const MemberInfo& info = m_members[std::size_t(i)];
    const Slot& s = m_slots[std::size_t(i)];
    switch (info.kind) {
    case Kind::Class:
        return !s.object;
    case Kind::Decimal:
        return !s.decimal;
    case Kind::DateTime:
        return !s.dateTime;
    case Kind::Array: {
        const auto* array = static_cast<const ArrayInfo*>(info.type);
        if (array && array->itemKind == Kind::Bytes)
            return s.bytes.isEmpty();
        // The setters fill only the list that fits the array's item kind, so the other one stays
        // empty and testing both covers either sort of array.
        return s.objects.empty() && s.scalars.isEmpty();
    }
    case Kind::Bytes:
        return s.bytes.isEmpty();
    case Kind::Variant:
        return !s.variant.isValid() || s.variant.isNull();
    case Kind::XmlDocument:
        return !s.document;
    // No accessor accepts this kind, so such a member can never have received a value.
    case Kind::Unspecified:
        return true;
    // Texts, numbers, booleans and enumerations have no null state: 0, false and an empty text
    // count as values.
    default:
        return false;
    }
}

} // namespace soap
