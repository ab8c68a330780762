/*
 * Answers questions about the type model: the schema name of a scalar kind, whether a kind is held
 * as an object, and which members a class has along its parent chain. Both member lookups recurse
 * through the parent pointer, so that chain must end in null.
 */
#include "platform/soap/TypeInfo.h"

namespace soap {

QString builtInName(Kind kind)
{
    switch (kind) {
    case Kind::String:
        return QStringLiteral("string");
    case Kind::Int:
        return QStringLiteral("int");
    case Kind::Short:
        return QStringLiteral("short");
    case Kind::UnsignedByte:
        return QStringLiteral("unsignedByte");
    case Kind::Long:
        return QStringLiteral("long");
    case Kind::Double:
        return QStringLiteral("double");
    case Kind::Boolean:
        return QStringLiteral("boolean");
    case Kind::Decimal:
        return QStringLiteral("decimal");
    case Kind::DateTime:
        return QStringLiteral("dateTime");
    case Kind::Variant:
        return QStringLiteral("anyType");
    case Kind::Bytes:
        return QStringLiteral("base64Binary");
    // Enumerations, classes, arrays, XML documents and unspecified types have no built-in name.
    default:
        return {};
    }
}

bool isObjectKind(Kind kind)
{
    return kind == Kind::Class || kind == Kind::Decimal || kind == Kind::DateTime;
}

std::vector<MemberInfo> ClassInfo::members() const
{
    std::vector<MemberInfo> all = parent ? parent->members() : std::vector<MemberInfo>{};
    all.insert(all.end(), ownMembers.begin(), ownMembers.end());
    return all;
}

const MemberInfo* ClassInfo::member(const QString& memberName) const
{
    // An own member wins over an inherited one of the same name. The result points into
    // ownMembers, so adding members later can invalidate it.
    for (const MemberInfo& m : ownMembers)
        if (m.name == memberName)
            return &m;
    return parent ? parent->member(memberName) : nullptr;
}

} // namespace soap
