#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>

namespace erp {

// The stand-in database keeps dates and date-times as ISO-8601 text in one form only:
// "YYYY-MM-DD" for a moment at midnight, "YYYY-MM-DD HH:MM:SS" otherwise. With a single
// form, comparing the texts compares the moments, as the ERP's own queries expect of dates.

/// "YYYY-MM-DD".
QByteArray dateText(const QDate& date);
/// The canonical text of a moment, to the second; midnight gives the date alone.
QByteArray dateTimeText(const QDateTime& moment);

} // namespace erp
