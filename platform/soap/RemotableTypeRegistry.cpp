/*
 * Keeps one registration per type description, holding its namespace, names and flags, and finds
 * it again by description or by namespace and XML name. A type must be registered before external
 * names can be given to its members. Lookups go through the registrations in order and return the
 * first match, or null.
 */
#include "platform/soap/RemotableTypeRegistry.h"

#include "platform/soap/SoapError.h"

namespace soap {

// An empty result means that no external name was registered for the member.
QString TypeRegistration::externalPropName(const QString& member) const
{
    for (const auto& [internal, external] : externalPropNames)
        if (internal == member)
            return external;
    return {};
}

RemotableTypeRegistry& RemotableTypeRegistry::instance()
{
    // Never destroyed: a library's unload may clear it after the process's static objects are
    // gone.
    static auto* registry = new RemotableTypeRegistry;
    return *registry;
}

// The shared step of both register functions. A repeated type has its names overwritten but keeps
// the unit of its first registration.
TypeRegistration& RemotableTypeRegistry::put(const TypeInfo* info, const QString& uri,
                                             const QString& name, const QString& extName)
{
    if (!info)
        throw SoapError(
            QStringLiteral("registration of \"%1\" without type information").arg(name));
    // Counts accepted calls, not types: registering one type twice adds 2 here but leaves a single
    // registration.
    ++m_calls;
    // Registering the same type again updates its registration instead of adding a second one.
    for (TypeRegistration& existing : m_registrations) {
        if (existing.info == info) {
            existing.uri = uri;
            existing.name = name;
            existing.extName = extName;
            return existing;
        }
    }
    TypeRegistration& added = m_registrations.emplace_back();
    added.info = info;
    added.uri = uri;
    added.name = name;
    added.extName = extName;
    added.unit = m_unit;
    return added;
}

void RemotableTypeRegistry::registerXSClass(const ClassInfo* aClass, const QString& uri,
                                            const QString& name, const QString& extName,
                                            bool isScalar, MultiRefOption multiRef)
{
    TypeRegistration& r = put(aClass, uri, name, extName);
    r.isScalar = isScalar;
    r.multiRef = multiRef;
}

void RemotableTypeRegistry::registerXSInfo(const TypeInfo* info, const QString& uri,
                                           const QString& name, const QString& extName)
{
    // A null description passes this test and is rejected by put().
    if (info && info->sort == TypeInfo::Sort::Class)
        throw SoapError(
            QStringLiteral("\"%1\" is a class: register it with registerXSClass").arg(name));
    put(info, uri, name, extName);
}

void RemotableTypeRegistry::registerExternalPropName(const TypeInfo* info,
                                                     const QString& internalName,
                                                     const QString& externalName)
{
    for (TypeRegistration& r : m_registrations) {
        if (r.info != info)
            continue;
        const auto* cls = static_cast<const ClassInfo*>(info);
        // The sort is tested first, so the cast pointer is used only when the type really is a
        // class. Breaking out leads to the same error as a type that was not registered.
        if (info->sort != TypeInfo::Sort::Class || !cls->member(internalName))
            break;
        ++m_calls;
        // A second external name for the same member replaces the first, so each member has at
        // most one.
        for (auto& pair : r.externalPropNames) {
            if (pair.first == internalName) {
                pair.second = externalName;
                return;
            }
        }
        r.externalPropNames.append({internalName, externalName});
        return;
    }
    throw SoapError(QStringLiteral("no registered class has the member \"%1\"").arg(internalName));
}

const TypeRegistration* RemotableTypeRegistry::find(const TypeInfo* info) const
{
    for (const TypeRegistration& r : m_registrations)
        if (r.info == info)
            return &r;
    return nullptr;
}

const TypeRegistration* RemotableTypeRegistry::find(const QString& uri,
                                                    const QString& xmlName) const
{
    for (const TypeRegistration& r : m_registrations)
        if (r.uri == uri && r.xmlName() == xmlName)
            return &r;
    return nullptr;
}

// Pointers handed out by find() are invalid afterwards, and the external names go with their
// registrations. The current unit is kept.
void RemotableTypeRegistry::clear()
{
    m_registrations.clear();
    m_calls = 0;
}

} // namespace soap
