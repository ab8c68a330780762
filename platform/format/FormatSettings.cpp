#include "platform/format/FormatSettings.h"

#include "platform/format/ConversionError.h"
#include "platform/format/Rounding.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringView>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace format {

namespace {

// Used for dates only, and only so that a format asking for month or day names gets Portuguese
// ones. Built explicitly: QLocale() would follow QLocale::setDefault and the machine.
const QLocale& dateLocale()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

QString nonFiniteText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    return v > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Calls f(c, quoted) for each character of a mask section, with the quotes around literal text
// taken out. An unclosed quote runs to the end of the section.
template <typename F> void forEachMaskChar(QStringView section, F&& f)
{
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                f(c, true);
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else {
            f(c, false);
        }
    }
}

// Splits a mask at the ';' outside quotes. Three sections at most: text after a third ';' has
// no meaning and is dropped.
int splitSections(QStringView mask, QStringView (&sections)[3])
{
    int count = 0;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < mask.size() && count < 3; ++i) {
        const QChar c = mask[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections[count++] = mask.mid(start, i - start);
            start = i + 1;
        }
    }
    if (count < 3)
        sections[count++] = mask.mid(start);
    return count;
}

// A mask section read once: its text and its digit placeholders.
struct Section
{
    QStringView text;
    int integerPlaceholders = 0;
    int firstIntegerZero = -1;
    int decimalPlaceholders = 0; // the decimals the value is rounded to
    int lastDecimalZero = -1;
    bool grouping = false;
};

Section readSection(QStringView text)
{
    Section section;
    section.text = text;
    bool hasPoint = false;
    forEachMaskChar(text, [&](QChar c, bool quoted) {
        if (quoted)
            return;
        if (c == u'0' || c == u'#') {
            if (hasPoint) {
                if (c == u'0')
                    section.lastDecimalZero = section.decimalPlaceholders;
                ++section.decimalPlaceholders;
            } else {
                if (c == u'0' && section.firstIntegerZero < 0)
                    section.firstIntegerZero = section.integerPlaceholders;
                ++section.integerPlaceholders;
            }
        } else if (c == u',') {
            section.grouping = true;
        } else if (c == u'.') {
            hasPoint = true;
        }
    });
    return section;
}

// A mask split into its sections and read. Reports format the same few masks for every row,
// so each thread keeps the last ones it read.
struct Mask
{
    QString text; // the sections look into it
    int count = 0;
    Section sections[3];
};

const Mask& readMask(const QString& text)
{
    constexpr int kKept = 16;
    thread_local Mask kept[kKept];
    thread_local int next = 0;
    for (const Mask& mask : kept)
        if (mask.count > 0 && mask.text == text)
            return mask;
    Mask& mask = kept[next];
    next = (next + 1) % kKept;
    mask.text = text;
    QStringView parts[3];
    mask.count = splitSections(mask.text, parts);
    for (int i = 0; i < mask.count; ++i)
        mask.sections[i] = readSection(parts[i]);
    return mask;
}

bool isZeroText(const std::string& fixed)
{
    return fixed.find_first_not_of("0.") == std::string::npos;
}

// Writes `fixed` (toFixedText of a non-negative value, rounded to the section's decimals)
// through one mask section. Integer digits fill the placeholders from the right, the leftmost
// placeholder taking any digits left over; '0' placeholders from the leftmost '0' on are padded
// with zeros. Decimals fill from the left; trailing zeros past the last '0' placeholder are
// dropped, and the decimal separator is written only when a decimal is.
QString renderSection(const Section& section, const std::string& fixed, QChar decimalSeparator,
                      QChar thousandsSeparator)
{
    const int integerPlaceholders = section.integerPlaceholders;
    const int firstIntegerZero = section.firstIntegerZero;
    const int lastDecimalZero = section.lastDecimalZero;
    const bool grouping = section.grouping;

    const std::string_view text(fixed);
    const std::size_t point = text.find('.');
    std::string_view integerPart = text.substr(0, point);
    const std::string_view decimalPart =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (integerPart == "0")
        integerPart = {}; // a zero integer shows only where a '0' placeholder asks for it

    const int minimumDigits = firstIntegerZero < 0 ? 0 : integerPlaceholders - firstIntegerZero;
    std::string integerDigits;
    if (static_cast<int>(integerPart.size()) < minimumDigits)
        integerDigits.assign(minimumDigits - integerPart.size(), '0');
    integerDigits += integerPart;
    const int digitCount = static_cast<int>(integerDigits.size());

    int shownDecimals = static_cast<int>(decimalPart.size());
    while (shownDecimals > lastDecimalZero + 1 && decimalPart[shownDecimals - 1] == '0')
        --shownDecimals;

    QString out;
    out.reserve(section.text.size() + digitCount * 4 / 3 + shownDecimals + 2);
    // fromRight counts from the units digit, which is 0.
    const auto writeDigit = [&](int fromRight) {
        out += QLatin1Char(integerDigits[digitCount - 1 - fromRight]);
        if (grouping && fromRight > 0 && fromRight % 3 == 0)
            out += thousandsSeparator;
    };
    const auto writeDigitsDownTo = [&](int fromRight) {
        for (int r = digitCount - 1; r >= fromRight; --r)
            writeDigit(r);
    };

    int integerSeen = 0;
    int decimalSeen = 0;
    bool pointSeen = false;
    forEachMaskChar(section.text, [&](QChar c, bool quoted) {
        if (quoted) {
            out += c;
        } else if ((c == u'0' || c == u'#') && !pointSeen) {
            const int fromRight = integerPlaceholders - 1 - integerSeen;
            if (integerSeen == 0)
                writeDigitsDownTo(fromRight);
            else if (fromRight < digitCount)
                writeDigit(fromRight);
            ++integerSeen;
        } else if (c == u'0' || c == u'#') {
            if (decimalSeen < shownDecimals)
                out += QLatin1Char(decimalPart[decimalSeen]);
            ++decimalSeen;
        } else if (c == u'.' && !pointSeen) {
            pointSeen = true;
            if (integerPlaceholders == 0)
                writeDigitsDownTo(0);
            if (shownDecimals > 0)
                out += decimalSeparator;
        } else if (c != u',') {
            out += c;
        }
    });
    return out;
}

// Reads the number grammar of toNumber into an ASCII buffer for std::from_chars, which is
// locale-free, unlike strtod.
bool readNumber(QStringView text, QChar decimalSeparator, QChar thousandsSeparator, double& value)
{
    text = text.trimmed();
    const qsizetype size = text.size();
    qsizetype i = 0;
    QVarLengthArray<char, 64> buffer;
    const auto takeDigits = [&] {
        const qsizetype start = i;
        while (i < size && isAsciiDigit(text[i]))
            buffer.append(static_cast<char>(text[i++].unicode()));
        return i - start;
    };

    if (i < size && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            buffer.append('-');
        ++i;
    }
    const qsizetype leading = takeDigits();
    qsizetype digits = leading;
    if (i < size && text[i] == thousandsSeparator && thousandsSeparator != decimalSeparator) {
        if (leading == 0 || leading > 3)
            return false;
        while (i < size && text[i] == thousandsSeparator) {
            ++i;
            if (takeDigits() != 3)
                return false;
            digits += 3;
        }
    }
    if (i < size && text[i] == decimalSeparator) {
        ++i;
        buffer.append('.');
        const qsizetype decimals = takeDigits();
        if (decimals == 0)
            return false;
        digits += decimals;
    }
    if (i != size || digits == 0)
        return false;

    double parsed = 0.0;
    const char* end = buffer.constData() + buffer.size();
    const auto [ptr, ec] = std::from_chars(buffer.constData(), end, parsed);
    if (ec != std::errc() || ptr != end)
        return false;
    value = parsed == 0.0 ? 0.0 : parsed; // "-0" is plain zero
    return true;
}

} // namespace

FormatSettings::FormatSettings()
    : m_decimalSeparator(u','), m_thousandsSeparator(u'.'),
      m_shortDateFormat(QStringLiteral("dd/MM/yyyy"))
{
}

FormatSettings& FormatSettings::instance()
{
    static FormatSettings settings;
    return settings;
}

QString FormatSettings::formatMask(double v, const QString& mask) const
{
    if (mask.isEmpty())
        return formatMask(v, QStringLiteral("0.###############"));
    if (!std::isfinite(v))
        return nonFiniteText(v);

    const Mask& read = readMask(mask);
    const int count = read.count;
    const Section* sections = read.sections;
    const bool negative = v < 0;
    const bool ownNegative = negative && count > 1 && !sections[1].text.isEmpty();
    const Section* section = ownNegative ? &sections[1] : &sections[0];

    const std::string fixed = toFixedText(std::fabs(v), section->decimalPlaceholders);
    if (isZeroText(fixed)) {
        // Zero is written as zero, not as the small value that rounded to it: the section
        // chosen now may have more decimals than the one that did the rounding.
        section = count > 2 && !sections[2].text.isEmpty() ? &sections[2] : &sections[0];
        return renderSection(*section, toFixedText(0.0, section->decimalPlaceholders),
                             m_decimalSeparator, m_thousandsSeparator);
    }
    QString out = renderSection(*section, fixed, m_decimalSeparator, m_thousandsSeparator);
    if (negative && !ownNegative)
        out.prepend(u'-');
    return out;
}

QString FormatSettings::formatFixed(double v, int decimals, bool grouping) const
{
    if (!std::isfinite(v))
        return nonFiniteText(v);

    const std::string fixed = toFixedText(v, decimals);
    std::string_view text(fixed);
    QString out;
    out.reserve(static_cast<qsizetype>(text.size() * 4 / 3 + 1));
    if (text.front() == '-') {
        out += u'-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view integerPart = text.substr(0, point);
    const int digitCount = static_cast<int>(integerPart.size());
    for (int i = 0; i < digitCount; ++i) {
        out += QLatin1Char(integerPart[i]);
        const int fromRight = digitCount - 1 - i;
        if (grouping && fromRight > 0 && fromRight % 3 == 0)
            out += m_thousandsSeparator;
    }
    if (point != std::string_view::npos) {
        out += m_decimalSeparator;
        for (const char c : text.substr(point + 1))
            out += QLatin1Char(c);
    }
    return out;
}

double FormatSettings::toNumber(const QString& text) const
{
    double value = 0.0;
    if (!readNumber(text, m_decimalSeparator, m_thousandsSeparator, value))
        throw ConversionError(
            QCoreApplication::translate("format::FormatSettings",
                                        "'%1' is not a valid floating point value")
                .arg(text));
    return value;
}

bool FormatSettings::tryToNumber(const QString& text, double* out) const
{
    double value = 0.0;
    if (!readNumber(text, m_decimalSeparator, m_thousandsSeparator, value))
        return false;
    if (out)
        *out = value;
    return true;
}

QString FormatSettings::formatDate(const QDate& date) const
{
    if (!date.isValid())
        return {};
    return dateLocale().toString(date, m_shortDateFormat);
}

QString FormatSettings::formatDate(const QDateTime& dateTime) const
{
    return dateTime.isValid() ? formatDate(dateTime.date()) : QString();
}

QString FormatSettings::formatTime(const QDateTime& dateTime) const
{
    if (!dateTime.isValid())
        return {};
    return dateLocale().toString(dateTime.time(), u"HH:mm");
}

QString FormatSettings::formatDateTime(const QDateTime& dateTime) const
{
    if (!dateTime.isValid())
        return {};
    return formatDate(dateTime.date()) + u' ' + formatTime(dateTime);
}

QDate FormatSettings::parseDate(const QString& text) const
{
    const QString trimmed = text.trimmed();
    QDate date = dateLocale().toDate(trimmed, m_shortDateFormat);
    // A year has four digits, 0001 to 9999: a sign the format does not hold ("01/03/-2026")
    // is no date.
    for (const QChar sign : {u'-', u'+'})
        if (trimmed.contains(sign) && !m_shortDateFormat.contains(sign))
            date = QDate();
    if (date.isValid() && (date.year() < 1 || date.year() > 9999))
        date = QDate();
    if (!date.isValid()) {
        // Users know the format in lower case ("dd/mm/yyyy"), as the input masks show it.
        //: %2 is the date format the user types, as "dd/mm/yyyy".
        throw ConversionError(
            QCoreApplication::translate("format::FormatSettings", "'%1' is not a valid date (%2)")
                .arg(text, m_shortDateFormat.toLower()));
    }
    return date;
}

} // namespace format
