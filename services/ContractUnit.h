#pragma once

#include "platform/soap/InterfaceInfo.h"
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "platform/soap/TypeInfo.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace services {

/// One contract unit: its interfaces and data contracts built from the unit's description (see
/// services/units/README.md for the notation), and the registration routine that records them
/// in the two registries in the unit's order. The unit owns the type information; it must
/// outlive the registrations made from it.
class ContractUnit
{
public:
    /// Sizes of what the unit declares, for reports and checks.
    struct Counts
    {
        int interfaces = 0;
        int operations = 0;
        int typeClasses = 0;
        int elementClasses = 0;
        int arrays = 0;
        int enumerations = 0;
        int stringTypes = 0;
        int members = 0;
        int optionalMembers = 0;
        int namespaces = 0;
        /// Classes whose members, and operations whose parameters, are left to the remote
        /// service's schema.
        int openClasses = 0;
        int openOperations = 0;
    };

    struct Type
    {
        std::unique_ptr<soap::TypeInfo> info;
        QString ns;
        QString xmlName;
        bool elementClass = false;
        /// Array members with their ArrayItemName option texts, in member order.
        std::vector<std::pair<QString, QString>> itemNames;
    };

    struct Interface
    {
        std::unique_ptr<soap::InterfaceInfo> info;
        QString ns;
        QString encoding;
        QString action;
        bool document = false;
        /// "transport": method and parameter information by the transport-management rule;
        /// "explicit": the method and param lines of the description; empty: none.
        QString paramRule;
        QString resultNamespace;
        std::vector<soap::MethodRegistration> methods;
        std::vector<soap::ParamRegistration> params;
    };

    /// Throws std::runtime_error naming the line of a description it cannot read.
    explicit ContractUnit(const QString& description);
    ~ContractUnit();
    ContractUnit(const ContractUnit&) = delete;
    ContractUnit& operator=(const ContractUnit&) = delete;

    QString name() const { return m_name; }
    const std::vector<Interface>& interfaces() const { return m_interfaces; }
    const std::vector<Type>& types() const { return m_types; }
    const Type* type(const QString& internalName) const;
    Counts counts() const;

    /// The unit's registration routine: interfaces with their action and invoke options, then
    /// method and parameter information operation by operation, then arrays, enumerations and
    /// string types, then each class followed by the item names of its array members.
    void registerInto(soap::InvokableRegistry& interfaces,
                      soap::RemotableTypeRegistry& types) const;

private:
    class Parser;

    QString m_name;
    std::vector<Interface> m_interfaces;
    std::vector<Type> m_types;
};

} // namespace services
