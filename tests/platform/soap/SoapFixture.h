/*
 * Builds the type descriptions by hand and registers them with their XML names, so that tests can
 * create, write and read objects of them. The descriptions refer to each other by address: order's
 * members point at customer, items, tags and direction, and orderElement points at order. A
 * Contract must therefore stay where it was constructed for as long as its descriptions are in
 * use.
 */
#pragma once

// A small contract for the SOAP run time's tests: an order with a customer, items and the
// usual member kinds, registered in two namespaces, with a class whose name carries a numeric
// suffix.

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/OptionText.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/RemotableTypeRegistry.h"

#include <QString>

namespace soapfixture {

using namespace soap;

inline const QString OrdersNs = QStringLiteral("http://example.invalid/orders");
inline const QString PeopleNs = QStringLiteral("http://example.invalid/people");
inline const QString ServiceNs = QStringLiteral("http://example.invalid/service/");

inline MemberInfo member(const QString& name, Kind kind, int flags, const TypeInfo* type = nullptr)
{
    MemberInfo m;
    m.name = name;
    m.kind = kind;
    m.flags = flags;
    m.type = type;
    return m;
}

// O lets an unset member be left out of the message, and N lets a null be written as xsi:nil. A
// null set in a member with O alone, such as Total, is left out as well.
constexpr int O = MemberFlag::Optional;
constexpr int N = MemberFlag::Nillable;

struct Contract
{
    Contract()
    {
        customer.ownMembers = {member("Name", Kind::String, O | N), member("Code", Kind::Int, O)};
        item.ownMembers = {member("Sku", Kind::String, O | N), member("Price", Kind::Decimal, O)};
        // This order is also the order on the wire: the reader refuses a Number that follows
        // Active. Revision and Reference lack O, so even an untouched order writes them.
        order.ownMembers = {
            member("Number", Kind::Int, O),
            member("Active", Kind::Boolean, O),
            member("Note", Kind::String, O | N),
            member("Total", Kind::Decimal, O),
            member("Issued", Kind::DateTime, O),
            member("Customer", Kind::Class, O | N, &customer),
            member("Items", Kind::Array, O | N, &items),
            member("Tags", Kind::Array, O | N, &tags),
            member("Direction", Kind::Enumeration, O, &direction),
            member("Weight", Kind::Double, O),
            member("Revision", Kind::Long, 0),
            member("Reference", Kind::String, N),
        };
        types.setUnit(QStringLiteral("Fixture"));
        types.registerXSInfo(&items, OrdersNs, QStringLiteral("ArrayOfItem"), QString());
        types.registerXSInfo(&tags, OrdersNs, QStringLiteral("ArrayOfstring"), QString());
        types.registerXSInfo(&direction, OrdersNs, QStringLiteral("Direction"), QString());
        types.registerXSClass(&order, OrdersNs, QStringLiteral("Order2"), QStringLiteral("Order"));
        // Entries of Items are written as Item elements. Tags has no such option, and its entries
        // are written as string elements.
        types.registerExternalPropName(
            &order, QStringLiteral("Items"),
            OptionText::format({{QStringLiteral("ArrayItemName"), QStringLiteral("Item")}}));
        // Has to follow order's registration: both share one namespace and XML name, and a lookup
        // by name answers the first.
        types.registerXSClass(&orderElement, OrdersNs, QStringLiteral("Order"), QString());
        types.registerXSClass(&item, OrdersNs, QStringLiteral("Item3"), QStringLiteral("Item"));
        types.registerXSClass(&customer, PeopleNs, QStringLiteral("Person2"),
                              QStringLiteral("Person"));
    }

    ClassInfo customer{QStringLiteral("Person2")};
    ClassInfo item{QStringLiteral("Item3")};
    ArrayInfo items{QStringLiteral("ArrayOfItem"), Kind::Class, &item};
    ArrayInfo tags{QStringLiteral("ArrayOfstring"), Kind::String};
    EnumInfo direction{QStringLiteral("Direction"),
                       {QStringLiteral("Entrada"), QStringLiteral("Saida")}};
    ClassInfo order{QStringLiteral("Order2")};
    ClassInfo orderElement{QStringLiteral("Order"), &order};
    RemotableTypeRegistry types;
};

} // namespace soapfixture
