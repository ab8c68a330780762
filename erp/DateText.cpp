/*
 * Formats dates and moments as zero-padded text; a moment is the date's text with the time
 * appended unless it is midnight.
 */
#include "erp/DateText.h"

#include <cstdio>

namespace erp {

QByteArray dateText(const QDate& date)
{
    char text[40];
    const int size =
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year(), date.month(), date.day());
    return QByteArray(text, size);
}

QByteArray dateTimeText(const QDateTime& moment)
{
    const QTime time = moment.time();
    // Milliseconds are not looked at: 00:00:00.500 also gives the date alone.
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return dateText(moment.date());
    char text[40];
    const int size = std::snprintf(text, sizeof text, " %02d:%02d:%02d", time.hour(), time.minute(),
                                   time.second());
    return dateText(moment.date()) + QByteArray(text, size);
}

} // namespace erp
