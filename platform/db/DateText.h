#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {

// Dates travel to and from the embedded engine as ISO-8601 text in one
// canonical form: "YYYY-MM-DD" at midnight, "YYYY-MM-DD HH:MM:SS" otherwise.
// With a single form, comparing the texts compares the dates.
namespace DateText {

QString fromDate(const QDate& date);
QString fromDateTime(const QDateTime& dateTime);
// Accepts the canonical forms and the "T" separator; invalid QDateTime when
// the text is no date.
QDateTime toDateTime(const QString& text);

} // namespace DateText
} // namespace db
