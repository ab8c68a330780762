/*
 * Reads and writes one column of a query's current row; a Field keeps no value itself and converts
 * the cell anew on each call. Typed reads go through value(), which turns date text into a
 * QDateTime, and build on one another: asInteger rounds what asFloat gives, and displayText
 * returns asString. isNull and setValue go straight to the query's cell.
 */
#include "platform/db/Field.h"

#include "platform/db/DateText.h"
#include "platform/db/Query.h"
#include "platform/format/ConversionError.h"
#include "platform/format/FormatSettings.h"
#include "platform/format/Rounding.h"

#include <QCoreApplication>
#include <charconv>

namespace db {

QString Field::name() const
{
    return m_query->column(m_index).name;
}

FieldType Field::type() const
{
    return m_query->column(m_index).type;
}

int Field::size() const
{
    return m_query->columnSize(m_index);
}

QVariant Field::value() const
{
    QVariant v = m_query->cell(m_index);
    // Date cells keep the engine's text until they are read.
    if (type() == FieldType::DateTime && v.typeId() == QMetaType::QString) {
        const QDateTime dt = DateText::toDateTime(v.toString());
        // Text that is no date stays a string, so asString still shows it while asDateTime gives
        // an invalid value.
        if (dt.isValid())
            return dt;
    }
    return v;
}

bool Field::isNull() const
{
    return m_query->cell(m_index).isNull();
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        // The module's number format is tried first, then Qt's plain form with a decimal point;
        // text that neither reads counts as 0.
        if (format::FormatSettings::instance().tryToNumber(v.toString(), &d))
            return d;
        bool ok = false;
        d = v.toString().toDouble(&ok);
        return ok ? d : 0.0;
    }
    return v.toDouble();
}

qint64 Field::asInteger() const
{
    try {
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        return format::bankersRound(asFloat());
    } catch (const format::ConversionError& e) {
        // The number alone does not tell the user which of the rows' figures to look at.
        const QString dataset = m_query->objectName();
        throw format::ConversionError(
            (dataset.isEmpty() ? QString() : dataset + QStringLiteral(": ")) +
            QCoreApplication::translate("db::Field", "Field '%1': %2").arg(name(), e.message()));
    }
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QString)
        return DateText::toDateTime(v.toString());
    return {};
}

static QString floatText(double d)
{
    // Shortest text that reads back as the same number, with the decimal comma.
    char buf[64];
    // The shortest form of any double fits in 64 characters, so the error code needs no check.
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    QString s = QString::fromLatin1(buf, int(r.ptr - buf));
    // to_chars writes a point whatever the locale; with a comma as separator, 1.5 becomes "1,5".
    s.replace(u'.', format::FormatSettings::instance().decimalSeparator());
    return s;
}

QString Field::asString() const
{
    const QVariant v = value();
    // Empty but not a null QString, so the result's own isNull() does not reveal a Null cell.
    if (v.isNull())
        return QString(QLatin1String(""));
    switch (v.typeId()) {
    case QMetaType::Double:
        return floatText(v.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        const auto& fs = format::FormatSettings::instance();
        if (dt.time() == QTime(0, 0))
            return fs.formatDate(dt.date());
        return fs.formatDate(dt.date()) + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    default:
        return v.toString();
    }
}

QString Field::displayText() const
{
    return asString();
}

void Field::setValue(const QVariant& value)
{
    m_query->setCell(m_index, value);
}

} // namespace db
