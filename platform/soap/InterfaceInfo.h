#pragma once

// The type information of an invokable interface: its identifier and its operations with their
// parameters and result, in interface order.

#include "platform/soap/TypeInfo.h"

#include <QString>
#include <QUuid>

#include <vector>

namespace soap {

struct ParamInfo
{
    enum class Direction
    {
        In,
        InOut,
        Out,
    };

    QString name;
    Kind kind = Kind::String;
    const TypeInfo* type = nullptr;
    Direction direction = Direction::In;
    /// For Kind::Unspecified: the XML type name the contract gives.
    QString unspecifiedTypeName;
};

struct OperationInfo
{
    QString name;
    std::vector<ParamInfo> params;
    /// False when the contract leaves the parameters to the remote service's schema.
    bool paramsKnown = true;
    bool hasResult = true;
    Kind resultKind = Kind::String;
    const TypeInfo* resultType = nullptr;
    QString unspecifiedResultName;
};

struct InterfaceInfo
{
    QString name;
    QUuid guid;
    std::vector<OperationInfo> operations;

    const OperationInfo* operation(const QString& operationName) const
    {
        for (const OperationInfo& op : operations)
            if (op.name == operationName)
                return &op;
        return nullptr;
    }
};

} // namespace soap
