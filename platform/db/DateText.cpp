#include "platform/db/DateText.h"

namespace db::DateText {

QString fromDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString fromDateTime(const QDateTime& dateTime)
{
    const QTime t = dateTime.time();
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return fromDate(dateTime.date());
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

static int digits(const QString& s, int from, int count, bool* ok)
{
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = s.at(i);
        if (c < u'0' || c > u'9') {
            *ok = false;
            return 0;
        }
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// A local date and time costs a look-up of the time zone, and with it a check of the zone's
// file, each time one is made; a report's rows mostly repeat the date of the row before.
static QDateTime localDateTime(const QDate& date, const QTime& time)
{
    thread_local QDate lastDate;
    thread_local QTime lastTime;
    thread_local QDateTime last;
    if (!last.isValid() || date != lastDate || time != lastTime) {
        lastDate = date;
        lastTime = time;
        last = QDateTime(date, time);
    }
    return last;
}

QDateTime toDateTime(const QString& text)
{
    // Hand-parsed: this runs for every date cell of a report.
    const QString s = text.trimmed();
    if (s.size() < 10 || s.at(4) != u'-' || s.at(7) != u'-')
        return {};
    bool ok = true;
    const int y = digits(s, 0, 4, &ok);
    const int mo = digits(s, 5, 2, &ok);
    const int d = digits(s, 8, 2, &ok);
    if (!ok)
        return {};
    const QDate date(y, mo, d);
    if (!date.isValid())
        return {};
    if (s.size() == 10)
        return localDateTime(date, QTime(0, 0));
    if (s.size() < 16 || (s.at(10) != u' ' && s.at(10) != u'T') || s.at(13) != u':')
        return {};
    const int h = digits(s, 11, 2, &ok);
    const int mi = digits(s, 14, 2, &ok);
    int sec = 0;
    if (s.size() >= 19 && s.at(16) == u':')
        sec = digits(s, 17, 2, &ok);
    if (!ok)
        return {};
    const QTime time(h, mi, sec);
    if (!time.isValid())
        return {};
    return localDateTime(date, time);
}

} // namespace db::DateText
