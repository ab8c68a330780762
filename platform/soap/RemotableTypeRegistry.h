#pragma once

#include "platform/soap/TypeInfo.h"

#include <QList>
#include <QPair>
#include <QString>

#include <deque>

namespace soap {

/// How a class's objects may be shared in a message; the contracts always pass Default.
enum class MultiRefOption
{
    Default,
    MultiRef,
    NoMultiRef,
};

/// One registered class, array, enumeration or named string type.
struct TypeRegistration
{
    const TypeInfo* info = nullptr;
    QString uri;
    /// The internal name; `extName` is the XML name when it differs, else empty.
    QString name;
    QString extName;
    bool isScalar = false;
    MultiRefOption multiRef = MultiRefOption::Default;
    /// The contract unit that registered it.
    QString unit;
    /// Member name and option text, in registration order.
    QList<QPair<QString, QString>> externalPropNames;

    QString xmlName() const { return extName.isEmpty() ? name : extName; }
    /// The option text registered for `member`, or empty.
    QString externalPropName(const QString& member) const;
};

/// The remotable-type registry: which class or type goes with which namespace and XML name.
/// Registrations keep pointers to their type information, which must outlive them; clear()
/// drops them all.
class RemotableTypeRegistry
{
public:
    /// The process-wide registry that the contracts register into.
    static RemotableTypeRegistry& instance();

    /// Names the unit that the following registrations belong to.
    void setUnit(const QString& unit) { m_unit = unit; }

    void registerXSClass(const ClassInfo* aClass, const QString& uri, const QString& name,
                         const QString& extName, bool isScalar = false,
                         MultiRefOption multiRef = MultiRefOption::Default);
    void registerXSInfo(const TypeInfo* info, const QString& uri, const QString& name,
                        const QString& extName);
    /// `info` must have been registered with registerXSClass and have the member.
    void registerExternalPropName(const TypeInfo* info, const QString& internalName,
                                  const QString& externalName);

    const TypeRegistration* find(const TypeInfo* info) const;
    /// Several units may register the same namespace and XML name with classes of their own:
    /// the lookup answers the first registration.
    const TypeRegistration* find(const QString& uri, const QString& xmlName) const;

    const std::deque<TypeRegistration>& registrations() const { return m_registrations; }
    /// Registration calls made since the registry was last cleared.
    int callCount() const { return m_calls; }
    void clear();

private:
    TypeRegistration& put(const TypeInfo* info, const QString& uri, const QString& name,
                          const QString& extName);

    std::deque<TypeRegistration> m_registrations;
    QString m_unit;
    int m_calls = 0;
};

} // namespace soap
