#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace format {

// How the module writes and reads numbers and dates. Output never depends on the machine's
// locale: reports must look the same on every workstation and in every test run.
//
// instance() holds the module's settings; they are meant to be set once at start-up, as the
// object is not guarded against concurrent writes.
class FormatSettings
{
public:
    FormatSettings();

    static FormatSettings& instance();

    QChar decimalSeparator() const { return m_decimalSeparator; }
    void setDecimalSeparator(QChar separator) { m_decimalSeparator = separator; }
    // When both separators are set to the same character, reading treats it as the decimal one.
    QChar thousandsSeparator() const { return m_thousandsSeparator; }
    void setThousandsSeparator(QChar separator) { m_thousandsSeparator = separator; }
    // Qt date notation, e.g. "dd/MM/yyyy".
    QString shortDateFormat() const { return m_shortDateFormat; }
    void setShortDateFormat(const QString& format) { m_shortDateFormat = format; }

    // Display masks as the reports write them: "#,0.00;-#,0.00". Up to three sections split by
    // ';' (positive; negative; zero). In a section '0' and '#' are digit placeholders ('0' always
    // shows a digit, '#' only a significant one), the first '.' starts the decimals, ',' turns on
    // thousands grouping, quoted text ("..." or '...') and any other character are copied.
    // The value is rounded with roundDecimal to the section's decimals. The negative section
    // gets the absolute value; without one the first section is used with a leading '-'. A value
    // that rounds to zero is written as zero with the zero section, or else the first one, so
    // there is never a "-0". An empty mask writes up to 15 decimals without grouping.
    QString formatMask(double v, const QString& mask) const;
    // 1234.5 with 2 decimals gives "1234,50", "1.234,50" with grouping. Rounded like formatMask.
    QString formatFixed(double v, int decimals, bool grouping = false) const;

    // Reads "  -1.234,5 ": optional blanks around, optional sign, digits with thousands
    // separators in groups of three or none at all, optional decimal separator followed by
    // digits. Throws ConversionError on anything else.
    double toNumber(const QString& text) const;
    // Same as toNumber, returning false (and leaving *out alone) instead of throwing.
    bool tryToNumber(const QString& text, double* out) const;

    // Short date of the day; an invalid or null date gives empty text.
    QString formatDate(const QDate& date) const;
    QString formatDate(const QDateTime& dateTime) const;
    // 24-hour "HH:MM" in the time's own zone; invalid gives empty text.
    QString formatTime(const QDateTime& dateTime) const;
    // Short date and time separated by a blank: "05/03/2024 18:07".
    QString formatDateTime(const QDateTime& dateTime) const;

    // Reads a date written in the short date format, allowing blanks around it. Throws
    // ConversionError for text that does not match or a day that does not exist ("31/02/2024"),
    // including the blank input mask "  /  /    ".
    QDate parseDate(const QString& text) const;

private:
    QChar m_decimalSeparator;
    QChar m_thousandsSeparator;
    QString m_shortDateFormat;
};

} // namespace format
