#pragma once

#include "platform/db/FieldType.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

class Query;

// A column of a query as seen at its current row (or at the row being edited).
// A Field is a light handle: it stays valid while its query keeps its columns.
class Field
{
public:
    Field(Query* query, int index) : m_query(query), m_index(index) {}

    int index() const { return m_index; }
    QString name() const;
    FieldType type() const;
    // Largest text length of the column, 0 when unlimited.
    int size() const;

    // Null, a double, a QString, a QDateTime or a QByteArray.
    QVariant value() const;
    bool isNull() const;
    // Null reads as 0.
    double asFloat() const;
    // Null reads as an empty text. Numbers with the module's decimal comma.
    QString asString() const;
    // Rounded to the nearest integer, halves to the even neighbour; Null is 0.
    qint64 asInteger() const;
    // Invalid for Null or for a value that is no date.
    QDateTime asDateTime() const;
    // What a control shows: numbers with the decimal comma, dates as
    // "dd/mm/yyyy" (with the time when it is not midnight), Null as nothing.
    QString displayText() const;

    // Only while the query is in edit or insert state.
    void setValue(const QVariant& value);
    void setFloat(double v) { setValue(v); }
    void setString(const QString& v) { setValue(v); }
    void setDateTime(const QDateTime& v) { setValue(v); }
    void clear() { setValue(QVariant()); }

private:
    Query* m_query;
    int m_index;
};

} // namespace db
