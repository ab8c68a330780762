#include "platform/db/Param.h"

namespace db {

void Param::setFloat(double v)
{
    m_type = ParamType::Float;
    m_value = v;
    m_assigned = true;
}

void Param::setText(const QString& v)
{
    m_type = ParamType::Text;
    // An empty string is still a value, never Null.
    m_value = v.isNull() ? QString(QLatin1String("")) : v;
    m_assigned = true;
}

void Param::setDate(const QDate& v)
{
    m_type = ParamType::Date;
    m_value = v.isValid() ? QVariant(v) : QVariant();
    m_assigned = true;
}

void Param::setDateTime(const QDateTime& v)
{
    m_type = ParamType::DateTime;
    m_value = v.isValid() ? QVariant(v) : QVariant();
    m_assigned = true;
}

void Param::clear(ParamType type)
{
    m_type = type;
    m_value = QVariant();
    m_assigned = true;
}

double Param::asFloat() const
{
    return m_value.isNull() ? 0.0 : m_value.toDouble();
}

QString Param::asText() const
{
    return m_value.isNull() ? QString() : m_value.toString();
}

} // namespace db
