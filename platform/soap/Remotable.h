#pragma once

#include "platform/soap/TypeInfo.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

namespace soap {

/// An object of a data-contract class, described by its ClassInfo.
///
/// Optional members follow one rule: a new object has every member zero, empty or null and not
/// specified; every write stores the value and marks the member specified, and nothing resets
/// the mark, so assigning 0, false, an empty text or null still sends the member. Required
/// members are always written. The object owns its data contracts, decimals, date-times and
/// the objects held in its arrays; assigning a new one destroys the one it replaces, and the
/// destructor destroys the objects of the arrays first, then the object members, each once and
/// in declaration order. XML documents are shared, not owned.
///
/// Accessors throw SoapError for a name that is not a member or a value of the wrong kind.
class Remotable
{
public:
    explicit Remotable(const ClassInfo& info);
    virtual ~Remotable();
    Remotable(const Remotable&) = delete;
    Remotable& operator=(const Remotable&) = delete;

    const ClassInfo& classInfo() const { return *m_info; }

    /// Whether a serializer writes the member: its `_Specified` flag for an optional member,
    /// always for a required one.
    bool isStored(const QString& member) const;

    void setString(const QString& member, const QString& value);
    QString string(const QString& member) const;
    /// int, short, unsignedByte and long members; the value must fit the member's type.
    void setInteger(const QString& member, qint64 value);
    qint64 integer(const QString& member) const;
    void setDouble(const QString& member, double value);
    double real(const QString& member) const;
    void setBoolean(const QString& member, bool value);
    bool boolean(const QString& member) const;
    /// `identifier` must be one of the enumeration's values.
    void setEnumeration(const QString& member, const QString& identifier);
    QString enumeration(const QString& member) const;
    /// Takes ownership; null is allowed. The object's class must be the member's class or one
    /// derived from it.
    void setObject(const QString& member, std::unique_ptr<Remotable> value);
    Remotable* object(const QString& member) const;
    void setDecimal(const QString& member, std::unique_ptr<XSDecimal> value);
    XSDecimal* decimal(const QString& member) const;
    void setDateTime(const QString& member, std::unique_ptr<XSDateTime> value);
    XSDateTime* dateTime(const QString& member) const;
    /// Arrays of data contracts: the object takes the elements (null elements allowed).
    void setObjectArray(const QString& member, std::vector<std::unique_ptr<Remotable>> items);
    const std::vector<std::unique_ptr<Remotable>>& objectArray(const QString& member) const;
    /// Arrays of scalars (int, string, anyType) and byte streams.
    void setScalarArray(const QString& member, const QVariantList& items);
    QVariantList scalarArray(const QString& member) const;
    void setBytes(const QString& member, const QByteArray& bytes);
    QByteArray bytes(const QString& member) const;
    /// anyType members: a null QVariant is the XML null.
    void setVariant(const QString& member, const QVariant& value);
    QVariant variant(const QString& member) const;
    /// A reference to an outside schema element: one XML element, shared.
    void setXmlDocument(const QString& member, std::shared_ptr<const QString> document);
    std::shared_ptr<const QString> xmlDocument(const QString& member) const;

    /// Whether the member holds no value a serializer could write (a null object, an empty
    /// array, a null variant or document).
    bool isNull(const QString& member) const;

private:
    struct Slot
    {
        bool specified = false;
        QString text;
        qint64 integer = 0;
        double real = 0;
        std::unique_ptr<Remotable> object;
        std::unique_ptr<XSDecimal> decimal;
        std::unique_ptr<XSDateTime> dateTime;
        std::vector<std::unique_ptr<Remotable>> objects;
        QVariantList scalars;
        QByteArray bytes;
        QVariant variant;
        std::shared_ptr<const QString> document;
    };

    Slot& slot(const QString& member, std::initializer_list<Kind> kinds);
    const Slot& slot(const QString& member, std::initializer_list<Kind> kinds) const;
    int index(const QString& member) const;

    const ClassInfo* m_info;
    std::vector<MemberInfo> m_members;
    std::vector<Slot> m_slots;
};

} // namespace soap
