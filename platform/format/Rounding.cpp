#include "platform/format/Rounding.h"

#include "platform/format/ConversionError.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>

namespace format {

namespace {

// The shortest round-trip text of a double has at most 17 significant digits; one more slot
// covers nothing today but keeps a carry from ever writing past the end.
constexpr int kDigitCapacity = 24;

// Beyond this many places no double has a digit left to round (the smallest subnormal has its
// last digit at the 324th decimal), so larger requests are the same request and cannot overflow
// the position arithmetic below.
constexpr int kMaxUsefulPlaces = 400;

// Splits the shortest round-trip text of a finite, non-zero v into its significant digits
// (no leading or trailing zeros) and the position of the decimal point, so that
// |v| == 0.d1d2...dn x 10^point. Returns n.
int decimalDigits(double v, char* digits, int& point)
{
    char text[40];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    Q_UNUSED(ec); // 40 characters hold any double
    const char* p = text;
    if (*p == '-')
        ++p;

    int count = 0;
    bool afterPoint = false;
    bool leading = true;
    point = 0;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        if (!afterPoint)
            ++point;
        if (leading && *p == '0') {
            --point;
            continue;
        }
        leading = false;
        digits[count++] = *p;
    }
    while (count > 0 && digits[count - 1] == '0')
        --count;

    if (p != end) {
        ++p; // 'e'
        if (*p == '+')
            ++p; // from_chars takes '-' but not '+'
        int exponent = 0;
        std::from_chars(p, end, exponent);
        point += exponent;
    }
    return count;
}

// Money worked out in binary stops just short of a tie that its decimal value reaches:
// 146.74 * 154.25 gives 22634.644999999997 for 22634.645. The ERP's database computes in
// decimal and rounds that up. A long shortest text (more than the 15 digits a double holds
// for sure) that runs "4999..." from the deciding digit is such a tie.
bool isBinaryShortOfTie(const char* digits, int count, int keep)
{
    constexpr int kReliableDigits = 15;
    constexpr int kMinNines = 5;
    if (count <= kReliableDigits || digits[keep] != '4' || count - keep - 2 < kMinNines)
        return false;
    for (int i = keep + 1; i < count - 1; ++i) // the last digit only closes the binary value
        if (digits[i] != '9')
            return false;
    return true;
}

// Cuts the digits to `places` decimals, halves away from zero. Only called when there is
// something to cut (point + places < count). Returns the new digit count, 0 meaning zero;
// point moves up by one when a carry runs through all the digits (999.995 -> 1000).
int roundDigits(char* digits, int count, int& point, int places)
{
    const int keep = point + places;
    if (keep < 0)
        return 0; // first digit is at least two positions past the last kept one
    const bool up = digits[keep] >= '5' || isBinaryShortOfTie(digits, count, keep);
    count = keep;
    if (!up) {
        while (count > 0 && digits[count - 1] == '0')
            --count;
        return count;
    }
    int i = count - 1;
    while (i >= 0 && digits[i] == '9')
        --i; // these become trailing zeros, which are not stored
    if (i < 0) {
        digits[0] = '1';
        ++point;
        return 1;
    }
    ++digits[i];
    return i + 1;
}

int usefulPlaces(int places)
{
    return std::clamp(places, 0, kMaxUsefulPlaces);
}

constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr double kExactWholes = 4503599627370496.0; // 2^52: every whole number and half below

// |v| (finite, not zero) in whole units of its last of `places` decimals, rounded half away
// from zero, when binary arithmetic decides it for sure: v times 10^places, when its fraction
// lies clearly off the half (further than the few units in the last place by which v, its
// shortest text and the product can differ), rounds to the same whole number as that text
// does. Near a half, and for large or tiny figures, nothing: the digits decide.
std::optional<double> unitsDecidedInBinary(double v, int places)
{
    if (places >= int(std::size(kPowers)))
        return std::nullopt;
    const double x = std::fabs(v) * kPowers[places];
    if (!(x < kExactWholes))
        return std::nullopt;
    const double whole = std::floor(x);
    const double fraction = x - whole; // exact
    if (std::fabs(fraction - 0.5) <= 1e-12 + x * 1e-15)
        return std::nullopt;
    return fraction > 0.5 ? whole + 1.0 : whole;
}

// The text of units / 10^places with `places` decimals; a minus sign unless the units are 0.
std::string fixedText(std::uint64_t units, int places, bool negative)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, units).ptr;
    const int count = int(end - digits);
    const int integers = std::max(count - places, 1);
    std::string text;
    text.reserve(std::size_t(integers + places + 2));
    if (negative && units != 0)
        text += '-';
    if (count <= places)
        text += '0';
    else
        text.append(digits, std::size_t(count - places));
    if (places > 0) {
        text += '.';
        text.append(std::size_t(std::max(places - count, 0)), '0');
        text.append(end - std::min(count, places), end);
    }
    return text;
}

} // namespace

qint64 bankersRound(double v)
{
    // 2^63 is exact as a double; every double below it and at or above -2^63 fits in qint64.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(v < kLimit && v >= -kLimit)) { // also catches NaN
        // The shortest text that reads back as v: what the user typed or stored, not its
        // binary tail ("1e+300", never "1.0000000000000001e+300").
        throw ConversionError(
            QCoreApplication::translate("format::Rounding", "'%1' is out of the integer range")
                .arg(QString::number(v, 'g', QLocale::FloatingPointShortest)));
    }
    // Not std::nearbyint: that follows the current FPU rounding mode, which a plugin or a
    // database extension may have changed.
    const double below = std::floor(v);
    const double fraction = v - below; // exact for every double
    double result = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        result += 1.0;
    return static_cast<qint64>(result);
}

double roundDecimal(double v, int places)
{
    if (!std::isfinite(v))
        return v;
    if (v == 0.0)
        return 0.0; // also turns -0.0 into 0.0

    places = usefulPlaces(places);

    // Most figures are decided in binary; then r / 10^places, both exact and one correctly
    // rounded division, is the double that the text of r read back gives.
    if (const std::optional<double> r = unitsDecidedInBinary(v, places)) {
        if (*r == 0.0)
            return 0.0;
        const double result = *r / kPowers[places];
        return v < 0 ? -result : result;
    }

    char digits[kDigitCapacity];
    int point = 0;
    const int count = decimalDigits(v, digits, point);
    int kept = count; // no more decimals than asked for: the digits stand as they are
    if (point + places < count) {
        kept = roundDigits(digits, count, point, places);
        if (kept == 0)
            return 0.0;
    }

    // Read the result back as "[-]digits e exponent": an integer mantissa keeps the text short
    // and leaves the one correct binary rounding to from_chars.
    char text[48];
    char* out = text;
    if (v < 0)
        *out++ = '-';
    out = std::copy(digits, digits + kept, out);
    *out++ = 'e';
    out = std::to_chars(out, text + sizeof text, point - kept).ptr;
    double result = 0.0;
    std::from_chars(text, out, result);
    return result;
}

std::string toFixedText(double v, int places)
{
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v > 0 ? "inf" : "-inf";

    places = std::max(places, 0);
    if (v != 0.0)
        if (const std::optional<double> r = unitsDecidedInBinary(v, places))
            return fixedText(std::uint64_t(*r), places, v < 0);

    char digits[kDigitCapacity];
    int point = 0;
    int count = 0;
    if (v != 0.0) {
        count = decimalDigits(v, digits, point);
        if (point + usefulPlaces(places) < count)
            count = roundDigits(digits, count, point, usefulPlaces(places));
    }

    std::string text;
    text.reserve(static_cast<std::size_t>(std::max(point, 1) + places + 2));
    if (count > 0 && v < 0)
        text += '-';
    if (count == 0 || point <= 0) {
        text += '0';
    } else {
        for (int i = 0; i < point; ++i)
            text += i < count ? digits[i] : '0';
    }
    if (places > 0) {
        text += '.';
        for (int i = 0; i < places; ++i) {
            const int index = point + i;
            text += index >= 0 && index < count ? digits[index] : '0';
        }
    }
    return text;
}

} // namespace format
