#pragma once

// The type information that registrations name: what a class, array, enumeration or named
// string type holds. It plays the part that compiled type information plays for a SOAP run
// time; contracts build it from their own declarative descriptions.

#include <QString>
#include <QStringList>

#include <vector>

namespace soap {

/// What a member, parameter, array item or result holds.
enum class Kind
{
    String,
    Int,
    Short,
    UnsignedByte,
    Long,
    Double,
    Boolean,
    Enumeration,
    Class,
    Array,
    Decimal,
    DateTime,
    Variant,
    XmlDocument,
    /// A byte stream, written as base64.
    Bytes,
    /// A type that the contract leaves to the remote service's schema: it is recorded by its
    /// XML name only and cannot be put on the wire.
    Unspecified,
};

/// The XML Schema built-in name of a scalar kind ("string", "int", ...); empty for the others.
QString builtInName(Kind kind);
/// Whether the kind is held as an owned object (data contract, decimal, date-time).
bool isObjectKind(Kind kind);

/// The flags word of a member, parameter or return element.
namespace MemberFlag {
constexpr int Optional = 0x01;
constexpr int Unbounded = 0x02;
constexpr int Nillable = 0x04;
constexpr int Unqualified = 0x08;
constexpr int Reference = 0x80;
} // namespace MemberFlag

struct TypeInfo;

/// One published member of a data-contract class, in schema order.
struct MemberInfo
{
    QString name;
    Kind kind = Kind::String;
    /// The class, array or enumeration for those kinds; null for scalars.
    const TypeInfo* type = nullptr;
    int flags = 0;
    /// For Kind::Unspecified: the XML type name the contract gives.
    QString unspecifiedTypeName;

    bool isOptional() const { return flags & MemberFlag::Optional; }
};

struct TypeInfo
{
    enum class Sort
    {
        Class,
        Array,
        Enumeration,
        String,
    };

    TypeInfo(Sort sort, QString name) : sort(sort), name(std::move(name)) {}
    virtual ~TypeInfo() = default;
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    Sort sort;
    /// The internal (class or type) name, such as "NotaFiscal4".
    QString name;
};

/// A data-contract class. An element class has the type class as parent and no member of its
/// own.
struct ClassInfo : TypeInfo
{
    explicit ClassInfo(QString name, const ClassInfo* parent = nullptr)
        : TypeInfo(Sort::Class, std::move(name)), parent(parent)
    {
    }

    const ClassInfo* parent;
    std::vector<MemberInfo> ownMembers;
    /// False when the contract leaves the member list to the remote service's schema.
    bool membersKnown = true;

    /// Inherited members first, then the class's own.
    std::vector<MemberInfo> members() const;
    const MemberInfo* member(const QString& name) const;
};

/// A dynamic array type ("ArrayOf..."), or a byte stream when its item kind is Bytes.
struct ArrayInfo : TypeInfo
{
    ArrayInfo(QString name, Kind itemKind, const TypeInfo* itemType = nullptr)
        : TypeInfo(Sort::Array, std::move(name)), itemKind(itemKind), itemType(itemType)
    {
    }

    Kind itemKind;
    const TypeInfo* itemType;
};

/// An enumeration whose identifiers are the XML values, in schema order.
struct EnumInfo : TypeInfo
{
    EnumInfo(QString name, QStringList values, bool valuesComplete = true)
        : TypeInfo(Sort::Enumeration, std::move(name)), values(std::move(values)),
          valuesComplete(valuesComplete)
    {
    }

    QStringList values;
    /// False when the contract gives only the first values and leaves the rest to the remote
    /// service's schema.
    bool valuesComplete;
};

/// A named string type (a result that is a string under its own XML name).
struct StringTypeInfo : TypeInfo
{
    explicit StringTypeInfo(QString name) : TypeInfo(Sort::String, std::move(name)) {}
};

} // namespace soap
