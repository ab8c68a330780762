/*
 * Converts between xs:dateTime text, its stored parts and QDateTime. Text is matched against a
 * pattern and range-checked before it is stored, and text() puts the same parts together again.
 * The fraction stays a digit string beside a whole-second time, so that long fractions survive. An
 * absent offset means that no zone was given, which is distinct from an offset of zero.
 */
#include "platform/soap/XSDateTime.h"

#include "platform/soap/SoapError.h"

#include <QRegularExpression>

namespace soap {

XSDateTime::XSDateTime(const QString& text)
{
    setText(text);
}

XSDateTime::XSDateTime(const QDateTime& value)
    : m_date(value.date()),
      m_time(QTime(value.time().hour(), value.time().minute(), value.time().second()))
{
    // Padded to three digits, since 7 ms has to become "007"; zero milliseconds leave no fraction
    // at all.
    if (value.time().msec())
        m_fraction = QStringLiteral("%1").arg(value.time().msec(), 3, 10, QLatin1Char('0'));
    if (value.timeSpec() != Qt::LocalTime)
        m_offsetSeconds = value.offsetFromUtc();
}

void XSDateTime::setText(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d+))?"
                       "(Z|([+-])(\\d{2}):(\\d{2}))?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    const auto fail = [&] {
        return SoapError(QStringLiteral("\"%1\" is not a date and time").arg(text));
    };
    if (!m.hasMatch())
        throw fail();
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const int h = m.captured(4).toInt(), min = m.captured(5).toInt(), s = m.captured(6).toInt();
    if (!date.isValid() || date.year() < 1 || h > 23 || min > 59 || s > 59)
        throw fail();
    std::optional<int> offset;
    if (m.captured(8) == QLatin1String("Z")) {
        offset = 0;
    } else if (!m.captured(8).isEmpty()) {
        const int oh = m.captured(10).toInt(), om = m.captured(11).toInt();
        // 14:00 is the widest offset: "+14:00" passes and "+14:30" fails.
        if (oh > 14 || om > 59 || (oh == 14 && om != 0))
            throw fail();
        // "-03:30" becomes -(3 * 3600 + 30 * 60) = -12600 seconds.
        offset = (oh * 3600 + om * 60) * (m.captured(9) == QLatin1String("-") ? -1 : 1);
    }
    // Members change only after the last throw, so failed text leaves the old value whole.
    m_date = date;
    m_time = QTime(h, min, s);
    m_fraction = m.captured(7);
    m_offsetSeconds = offset;
}

QString XSDateTime::text() const
{
    QString out = QStringLiteral("%1-%2-%3T%4")
                      .arg(m_date.year(), 4, 10, QLatin1Char('0'))
                      .arg(m_date.month(), 2, 10, QLatin1Char('0'))
                      .arg(m_date.day(), 2, 10, QLatin1Char('0'))
                      .arg(m_time.toString(QStringLiteral("HH:mm:ss")));
    if (!m_fraction.isEmpty())
        out += QLatin1Char('.') + m_fraction;
    if (m_offsetSeconds) {
        const int offset = *m_offsetSeconds;
        if (offset == 0)
            return out + QLatin1Char('Z');
        // The sign is taken off before dividing: -12600 seconds give 210 minutes, written as
        // "-03:30".
        const int magnitude = std::abs(offset) / 60;
        out += QStringLiteral("%1%2:%3")
                   .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                   .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
                   .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
    }
    return out;
}

QDateTime XSDateTime::toDateTime() const
{
    // Cut or filled to three digits: "5" becomes 500 ms, and "1239" becomes 123 ms without
    // rounding.
    const int msec = m_fraction.isEmpty() ? 0 : m_fraction.left(3).leftJustified(3, u'0').toInt();
    const QTime time = m_time.addMSecs(msec);
    // Without an offset the value is read as local time.
    if (!m_offsetSeconds)
        return QDateTime(m_date, time);
    return QDateTime(m_date, time, Qt::OffsetFromUTC, *m_offsetSeconds);
}

} // namespace soap
