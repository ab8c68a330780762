#pragma once

#include "platform/soap/InterfaceInfo.h"

#include <QString>

#include <deque>
#include <vector>

namespace soap {

/// Invoke options of an interface.
namespace InvokeOption {
/// Document-style (literal) messages; without it an interface speaks RPC/encoded.
constexpr int Document = 0x01;
} // namespace InvokeOption

struct MethodRegistration
{
    QString internalName;
    QString externalName;
    /// Option text such as `[ReturnName="...Result"]`.
    QString returnOptions;
    int flags = 0;
};

struct ParamRegistration
{
    QString method;
    QString internalName;
    QString externalName;
    /// Option text with Namespace and ArrayItemName, or empty.
    QString options;
    int flags = 0;
};

struct InterfaceRegistration
{
    const InterfaceInfo* info = nullptr;
    QString ns;
    QString encoding;
    QString doc;
    QString extName;
    QString defaultSoapAction;
    int invokeOptions = 0;
    QString unit;
    std::vector<MethodRegistration> methods;
    std::vector<ParamRegistration> params;

    bool isDocument() const { return invokeOptions & InvokeOption::Document; }
    /// The action of `operation`: the default action with the operation's name in place of
    /// "%operationName%".
    QString soapAction(const QString& operation) const;
    const MethodRegistration* method(const QString& operation) const;
    const ParamRegistration* param(const QString& operation, const QString& name) const;
    /// The return element's name: the registered ReturnName, else "return".
    QString returnName(const QString& operation) const;
};

/// The invokable-interface registry: namespaces, encodings, actions, styles and the method and
/// parameter information of the registered interfaces.
class InvokableRegistry
{
public:
    /// The process-wide registry that the contracts register into.
    static InvokableRegistry& instance();

    void setUnit(const QString& unit) { m_unit = unit; }

    void registerInterface(const InterfaceInfo* info, const QString& ns, const QString& encoding,
                           const QString& doc, const QString& extName);
    void registerDefaultSOAPAction(const InterfaceInfo* info, const QString& action);
    void registerInvokeOptions(const InterfaceInfo* info, int options);
    void registerMethodInfo(const InterfaceInfo* info, const QString& internalName,
                            const QString& externalName, const QString& returnOptions, int flags);
    void registerParamInfo(const InterfaceInfo* info, const QString& methodName,
                           const QString& internalParamName, const QString& externalParamName,
                           const QString& options, int flags);

    const InterfaceRegistration* find(const InterfaceInfo* info) const;
    const InterfaceRegistration* find(const QString& interfaceName) const;
    const std::deque<InterfaceRegistration>& interfaces() const { return m_interfaces; }
    int callCount() const { return m_calls; }
    void clear();

private:
    InterfaceRegistration& registered(const InterfaceInfo* info);

    std::deque<InterfaceRegistration> m_interfaces;
    QString m_unit;
    int m_calls = 0;
};

} // namespace soap
