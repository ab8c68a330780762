/*
 * Builds two class descriptions from one interface operation, so that the writer and the reader
 * can treat its arguments and results as members of an object. The constructor goes through the
 * parameters and merges each with its registration; arrayItemName and itemsUnqualified then
 * answer, for both directions, how the items of an array are written. A shape keeps only pointers
 * to the registration and the operation, so these must outlive it.
 */
#include "platform/soap/MessageShape.h"

#include "platform/soap/OptionText.h"
#include "platform/soap/SoapError.h"

namespace soap {

namespace {

MemberInfo memberOf(const ParamInfo& param, const ParamRegistration* registered)
{
    MemberInfo m;
    m.name = param.name;
    m.kind = param.kind;
    m.type = param.type;
    m.unspecifiedTypeName = param.unspecifiedTypeName;
    // A parameter is always written; only nillable and unqualified carry over.
    m.flags = registered ? registered->flags & ~MemberFlag::Optional : 0;
    return m;
}

} // namespace

MessageShape::MessageShape(const InterfaceRegistration& registration, const QString& operation)
    : m_registration(&registration), m_operation(registration.info->operation(operation)),
      m_request(operation), m_response(operation + QStringLiteral("Response"))
{
    // m_operation is set in the initializer list and may be null, so it is tested before anything
    // uses it, returnName included.
    if (!m_operation)
        throw SoapError(QStringLiteral("\"%1\" has no operation \"%2\"")
                            .arg(registration.info->name, operation));
    if (!m_operation->paramsKnown)
        throw SoapError(QStringLiteral("the parameters of \"%1\" are left to the remote "
                                       "service's schema")
                            .arg(operation));
    // An in-out parameter passes both loops: with a in, b in-out, c out and a result named return,
    // the request holds a, b and the response return, b, c.
    for (const ParamInfo& p : m_operation->params)
        if (p.direction != ParamInfo::Direction::Out)
            m_request.ownMembers.push_back(memberOf(p, registration.param(operation, p.name)));
    if (m_operation->hasResult) {
        MemberInfo result;
        result.name = returnName();
        result.kind = m_operation->resultKind;
        result.type = m_operation->resultType;
        result.unspecifiedTypeName = m_operation->unspecifiedResultName;
        const ParamRegistration* registered = registration.param(operation, result.name);
        const MethodRegistration* method = registration.method(operation);
        // A registration under the return element's name comes first, then the flags of the method
        // itself; without either the result has none.
        const int flags = registered ? registered->flags : method ? method->flags : 0;
        result.flags = flags & ~MemberFlag::Optional;
        m_response.ownMembers.push_back(result);
    }
    for (const ParamInfo& p : m_operation->params)
        if (p.direction != ParamInfo::Direction::In)
            m_response.ownMembers.push_back(memberOf(p, registration.param(operation, p.name)));
}

QString MessageShape::returnName() const
{
    return m_registration->returnName(m_operation->name);
}

QString arrayItemName(const RemotableTypeRegistry& types, const ClassInfo& owner,
                      const MemberInfo& member, const MessageShape* shape)
{
    QString options;
    // The classes of a shape are not in the type registry, so a parameter takes the second branch,
    // while a member of a registered class takes the first even when a shape is given.
    if (const TypeRegistration* r = types.find(&owner))
        options = r->externalPropName(member.name);
    else if (shape)
        if (const ParamRegistration* p =
                shape->registration().param(shape->operation().name, member.name))
            options = p->options;
    const QString name = OptionText::value(options, QStringLiteral("ArrayItemName"));
    if (!name.isEmpty())
        return name;
    const auto* array = static_cast<const ArrayInfo*>(member.type);
    if (array->itemKind == Kind::Class || array->itemKind == Kind::Enumeration) {
        const TypeRegistration* item = types.find(array->itemType);
        if (!item)
            throw SoapError(QStringLiteral("the type \"%1\" is not registered")
                                .arg(array->itemType ? array->itemType->name : member.name));
        return item->xmlName();
    }
    return builtInName(array->itemKind);
}

bool itemsUnqualified(const MemberInfo& member, bool encoded)
{
    return encoded || (member.flags & MemberFlag::Unqualified);
}

} // namespace soap
