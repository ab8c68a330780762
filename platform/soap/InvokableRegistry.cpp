/*
 * Keeps one record per interface, keyed by the address of its type information, and answers
 * lookups on it. An interface has to be registered first; its action, options, methods and
 * parameters are then attached to that record, and attaching them to an unknown interface throws.
 * Registering the same thing again overwrites the earlier entry instead of adding a second. The
 * lookups scan in registration order and return null when nothing matches.
 */
#include "platform/soap/InvokableRegistry.h"

#include "platform/soap/OptionText.h"
#include "platform/soap/SoapError.h"

namespace soap {

// Works on a copy because replace() changes the string in place. A default action
// "urn:x#%operationName%" gives "urn:x#Get" for "Get"; one without the placeholder comes back
// unchanged.
QString InterfaceRegistration::soapAction(const QString& operation) const
{
    QString action = defaultSoapAction;
    return action.replace(QStringLiteral("%operationName%"), operation);
}

// The pointer leads into a vector, so registering another method for this interface may invalidate
// it.
const MethodRegistration* InterfaceRegistration::method(const QString& operation) const
{
    for (const MethodRegistration& m : methods)
        if (m.internalName == operation)
            return &m;
    return nullptr;
}

const ParamRegistration* InterfaceRegistration::param(const QString& operation,
                                                      const QString& name) const
{
    for (const ParamRegistration& p : params)
        if (p.method == operation && p.internalName == name)
            return &p;
    return nullptr;
}

// An unregistered method and one whose options yield no ReturnName both end up with the fallback.
QString InterfaceRegistration::returnName(const QString& operation) const
{
    const MethodRegistration* m = method(operation);
    const QString name =
        m ? OptionText::value(m->returnOptions, QStringLiteral("ReturnName")) : QString();
    return name.isEmpty() ? QStringLiteral("return") : name;
}

InvokableRegistry& InvokableRegistry::instance()
{
    // Never destroyed: a library's unload may clear it after the process's static objects are
    // gone.
    static auto* registry = new InvokableRegistry;
    return *registry;
}

// Null never matches, since registerInterface() refuses it, so callers may dereference `info` once
// this has returned.
InterfaceRegistration& InvokableRegistry::registered(const InterfaceInfo* info)
{
    for (InterfaceRegistration& r : m_interfaces)
        if (r.info == info)
            return r;
    throw SoapError(QStringLiteral("the interface \"%1\" is not registered")
                        .arg(info ? info->name : QStringLiteral("(none)")));
}

void InvokableRegistry::registerInterface(const InterfaceInfo* info, const QString& ns,
                                          const QString& encoding, const QString& doc,
                                          const QString& extName)
{
    if (!info)
        throw SoapError(QStringLiteral("interface registration without type information"));
    // Repeated registrations count too; calls that throw do not, as each registering method counts
    // only after its checks.
    ++m_calls;
    for (InterfaceRegistration& r : m_interfaces) {
        if (r.info == info) {
            // Only these four texts are replaced. The action, invoke options, methods, parameters
            // and unit recorded earlier stay.
            r.ns = ns;
            r.encoding = encoding;
            r.doc = doc;
            r.extName = extName;
            return;
        }
    }
    // Appending to a deque leaves existing elements where they are, so pointers handed out by
    // find() survive further registrations.
    InterfaceRegistration& r = m_interfaces.emplace_back();
    r.info = info;
    r.ns = ns;
    r.encoding = encoding;
    r.doc = doc;
    r.extName = extName;
    // The unit is taken from the last setUnit() call, which therefore has to come before the
    // registration.
    r.unit = m_unit;
}

void InvokableRegistry::registerDefaultSOAPAction(const InterfaceInfo* info, const QString& action)
{
    registered(info).defaultSoapAction = action;
    ++m_calls;
}

void InvokableRegistry::registerInvokeOptions(const InterfaceInfo* info, int options)
{
    registered(info).invokeOptions = options;
    ++m_calls;
}

void InvokableRegistry::registerMethodInfo(const InterfaceInfo* info, const QString& internalName,
                                           const QString& externalName,
                                           const QString& returnOptions, int flags)
{
    InterfaceRegistration& r = registered(info);
    // Checked before anything is stored, so a name the interface does not declare leaves the
    // record untouched.
    if (!info->operation(internalName))
        throw SoapError(
            QStringLiteral("\"%1\" has no operation \"%2\"").arg(info->name, internalName));
    ++m_calls;
    for (MethodRegistration& m : r.methods) {
        if (m.internalName == internalName) {
            m = {internalName, externalName, returnOptions, flags};
            return;
        }
    }
    r.methods.push_back({internalName, externalName, returnOptions, flags});
}

void InvokableRegistry::registerParamInfo(const InterfaceInfo* info, const QString& methodName,
                                          const QString& internalParamName,
                                          const QString& externalParamName, const QString& options,
                                          int flags)
{
    InterfaceRegistration& r = registered(info);
    if (!info->operation(methodName))
        throw SoapError(
            QStringLiteral("\"%1\" has no operation \"%2\"").arg(info->name, methodName));
    ++m_calls;
    for (ParamRegistration& p : r.params) {
        // Method and parameter name together form the key, since two operations may have
        // parameters of the same name.
        if (p.method == methodName && p.internalName == internalParamName) {
            p = {methodName, internalParamName, externalParamName, options, flags};
            return;
        }
    }
    r.params.push_back({methodName, internalParamName, externalParamName, options, flags});
}

const InterfaceRegistration* InvokableRegistry::find(const InterfaceInfo* info) const
{
    for (const InterfaceRegistration& r : m_interfaces)
        if (r.info == info)
            return &r;
    return nullptr;
}

// Compares the name in the type information, not the external name. If two interfaces share a
// name, the one registered first is returned.
const InterfaceRegistration* InvokableRegistry::find(const QString& interfaceName) const
{
    for (const InterfaceRegistration& r : m_interfaces)
        if (r.info->name == interfaceName)
            return &r;
    return nullptr;
}

// Invalidates every pointer obtained from find(). The current unit is kept and applies to
// interfaces registered afterwards.
void InvokableRegistry::clear()
{
    m_interfaces.clear();
    m_calls = 0;
}

} // namespace soap
