#pragma once

#include "platform/db/FieldType.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// One named statement parameter. A parameter that was never given a value
// (not even Null) is refused when the statement runs, so that a forgotten
// assignment cannot pass silently as Null.
class Param
{
public:
    explicit Param(const QString& name = {}) : m_name(name) {}

    const QString& name() const { return m_name; }
    ParamType type() const { return m_type; }
    bool isAssigned() const { return m_assigned; }
    bool isNull() const { return m_value.isNull(); }
    const QVariant& value() const { return m_value; }

    void setFloat(double v);
    void setText(const QString& v);
    void setDate(const QDate& v);
    void setDateTime(const QDateTime& v);
    // Null of the given type.
    void clear(ParamType type = ParamType::Unknown);

    double asFloat() const;
    QString asText() const;

private:
    QString m_name;
    ParamType m_type = ParamType::Unknown;
    QVariant m_value;
    bool m_assigned = false;
};

} // namespace db
