/*
 * Checks the rounding of numbers, their formatting and parsing through FormatSettings, date
 * handling, and the messages of refused input. Two rounding rules live side by side: bankersRound
 * sends ties to the even integer, while roundDecimal and the formatters send decimal ties away
 * from zero. Besides fixed tables, roundDecimal and toFixedText are compared with an independent
 * text-based reference on random values. Most cases use a default FormatSettings, with comma for
 * decimals, dot for thousands and day first in dates; tests that need other settings change a
 * local object.
 */
#include "../../MarkingTranslator.h"
#include "platform/format/ConversionError.h"
#include "platform/format/FormatSettings.h"
#include "platform/format/Rounding.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <optional>

using format::ConversionError;
using format::FormatSettings;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// QCOMPARE on doubles is fuzzy; rounding must be exact, down to the sign of zero.
bool sameDouble(double a, double b)
{
    // NaN compares unequal to itself, so two NaNs have to be matched here for an expected NaN to
    // pass.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // 0.0 == -0.0 is true, so the sign bits are compared as well; a result of -0.0 where 0.0 is
    // expected fails.
    return a == b && std::signbit(a) == std::signbit(b);
}

// 17 significant digits tell any two different doubles apart, so a failure message shows a
// difference in the last bit too.
QByteArray describe(double v)
{
    return QByteArray::number(v, 'g', 17);
}

// Rounds half away from zero by schoolbook arithmetic on the shortest text Qt writes for v,
// giving the text with `places` decimals: a path that shares no code with the project's.
QString referenceFixedText(double v, int places)
{
    // The work is done on the magnitude and the sign is put back at the end, which is what makes
    // halves go away from zero on both sides. The input must be finite, since the text is taken
    // apart digit by digit.
    QString text = QString::number(std::fabs(v), 'f', QLocale::FloatingPointShortest);
    // Whole numbers are written without a point; adding one keeps indexOf from returning -1 and
    // leaves the decimals empty.
    if (!text.contains(u'.'))
        text += u'.';
    const qsizetype point = text.indexOf(u'.');
    QString integerPart = text.left(point);
    QString decimals = text.mid(point + 1);
    // One digit more than kept is needed, because the digit at index places is read next. 12.5
    // with 3 places gives the decimals 5000.
    decimals = decimals.leftJustified(places + 1, u'0');
    // A single digit decides: from 5 upwards the value is at or above the half whatever follows.
    // For 2.675 and 2 places that digit is 5, so 267 becomes 268.
    const bool up = decimals.at(places) >= u'5';
    QString digits = integerPart + decimals.left(places);
    if (up) {
        // The carry runs from the right over nines. 999.995 with 2 places gives the digits 99999,
        // which turn into 00000, and since no digit is left a 1 is put in front: 100000.
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == u'9')
            digits[i--] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    // The point is set by counting from the right, as the carry may have added a digit: 100000
    // with 2 places splits into 1000 and 00.
    QString rounded = digits.left(digits.size() - places);
    if (places > 0)
        rounded += u'.' + digits.right(places);
    // A result made only of zeros gets no minus, so -0.001 with 2 places reads 0.00.
    const bool zero = std::all_of(rounded.cbegin(), rounded.cend(),
                                  [](QChar c) { return c == u'0' || c == u'.'; });
    return v < 0 && !zero ? u'-' + rounded : rounded;
}

// The same rounding read back by Qt.
double referenceRoundDecimal(double v, int places)
{
    const double rounded = referenceFixedText(v, places).toDouble();
    // Comparison with 0.0 also catches -0.0, so the reference returns plain zero in either case.
    return rounded == 0.0 ? 0.0 : rounded;
}

} // namespace

class TestFormat : public QObject
{
    Q_OBJECT

private slots:
    void bankersRound_data();
    void bankersRound();
    void bankersRoundRejectsWhatDoesNotFit();

    void roundDecimal_data();
    void roundDecimal();
    void roundDecimalMatchesDecimalArithmetic();

    void formatMask_data();
    void formatMask();
    void formatFixed_data();
    void formatFixed();

    void toNumber_data();
    void toNumber();
    void toNumberRejects_data();
    void toNumberRejects();

    void otherSeparators();
    void outputIgnoresProcessLocale_data();
    void outputIgnoresProcessLocale();

    void formatDates();
    void parseDate_data();
    void parseDate();
    void parseDateRejects_data();
    void parseDateRejects();

    void messagesFollowTheLanguage_data();
    void messagesFollowTheLanguage();
};

void TestFormat::bankersRound_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");

    // A tie goes to the even neighbour: 12.5 lies between 12 and 13 and gives 12, 37.5 gives 38.
    // The negative rows show the same rule, -2.5 to -2 and -3.5 to -4.
    QTest::newRow("12.5 down to even") << 12.5 << qint64(12);
    QTest::newRow("37.5 up to even") << 37.5 << qint64(38);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("-3.5") << -3.5 << qint64(-4);
    QTest::newRow("0.5") << 0.5 << qint64(0);
    QTest::newRow("1.5") << 1.5 << qint64(2);
    QTest::newRow("2.4999") << 2.4999 << qint64(2);
    // Only an exact half is a tie; a little more goes to the nearest integer, even though 2 is the
    // even one.
    QTest::newRow("just above a half") << 2.5000001 << qint64(3);
    QTest::newRow("-0.7") << -0.7 << qint64(-1);
    // This is the largest double below 2^52 and still has a fraction. It is a tie whose even
    // neighbour is 2^52 itself.
    QTest::newRow("2^52 - 0.5") << 4503599627370495.5 << qint64(4503599627370496);
    // The lowest qint64 is exactly representable as a double and must be accepted; the range check
    // has to include this end.
    QTest::newRow("-2^63") << -9223372036854775808.0 << std::numeric_limits<qint64>::min();
}

void TestFormat::bankersRound()
{
    QFETCH(double, value);
    QFETCH(qint64, expected);
    QCOMPARE(format::bankersRound(value), expected);
}

void TestFormat::bankersRoundRejectsWhatDoesNotFit()
{
    // 2^63 is one more than the largest qint64, so the upper end is excluded while -2^63 is
    // allowed. NaN and the infinities have no integer at all and throw as well.
    for (const double v : {kNaN, kInf, -kInf, 9223372036854775808.0, -1e19})
        QVERIFY_THROWS_EXCEPTION(ConversionError, format::bankersRound(v));
}

void TestFormat::roundDecimal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<double>("expected");

    // The stored doubles of these halves lie below the decimal written; the decimal wins.
    QTest::newRow("2.675") << 2.675 << 2 << 2.68;
    QTest::newRow("-2.675") << -2.675 << 2 << -2.68;
    QTest::newRow("1.005") << 1.005 << 2 << 1.01;
    QTest::newRow("0.285") << 0.285 << 2 << 0.29;
    QTest::newRow("1.255") << 1.255 << 2 << 1.26;
    QTest::newRow("8.345") << 8.345 << 2 << 8.35;
    // 0.125 is exact in binary, so this is a true tie: ties to even would give 0.12, away from
    // zero gives 0.13.
    QTest::newRow("0.125 is not banker's") << 0.125 << 2 << 0.13;
    QTest::newRow("2.5 to units") << 2.5 << 0 << 3.0;
    QTest::newRow("-0.5 to units") << -0.5 << 0 << -1.0;
    QTest::newRow("below the half") << 2.6749999 << 2 << 2.67;
    QTest::newRow("1234567.891") << 1234567.891 << 2 << 1234567.89;
    QTest::newRow("carry through nines") << 999.995 << 2 << 1000.0;
    // 0.0995 with 3 places has 5 as its fourth decimal, and the carry passes two nines to give
    // 0.100.
    QTest::newRow("carry into a new place") << 0.0995 << 3 << 0.1;
    QTest::newRow("large money") << 123456789012.345 << 2 << 123456789012.35;
    // Products worked out in binary that stand for a decimal tie, and one that does not.
    QTest::newRow("binary product short of a tie") << 146.74 * 154.25 << 2 << 22634.65;
    // In decimal 0.939 times 7075 is 6643.425, a tie that goes up to 6643.43.
    QTest::newRow("binary product short of a tie 2") << 0.939 * 7075 << 2 << 6643.43;
    // The counterpart to the products: cut to 15 significant digits this reads 33056234118.6350,
    // which looks like a tie and would give .64. The third decimal is really 4, so .63 is right.
    QTest::newRow("no tie behind a long text") << -33056234118.634953 << 2 << -33056234118.63;
    QTest::newRow("15 places") << 0.1234567890123456 << 15 << 0.123456789012346;
    QTest::newRow("already short") << 12.5 << 3 << 12.5;
    QTest::newRow("exponent, rounds away") << 1e-7 << 2 << 0.0;
    // Small values are written with an exponent in shortest form, and the position of the rounding
    // digit must allow for it: 5e-7 is 0.0000005, a half at 6 places.
    QTest::newRow("exponent, half") << 5e-7 << 6 << 1e-6;
    QTest::newRow("exponent, kept") << 1e-7 << 7 << 1e-7;
    QTest::newRow("positive exponent") << 1.5e20 << 2 << 1.5e20;
    // Such a value has no decimals to round and must come back unchanged; multiplying it by 100 on
    // the way would overflow to infinity.
    QTest::newRow("largest double")
        << std::numeric_limits<double>::max() << 2 << std::numeric_limits<double>::max();
    QTest::newRow("zero") << 0.0 << 2 << 0.0;
    // Zero results have no sign, whether the input was -0.0 or, as in the next row, a small
    // negative that rounds away.
    QTest::newRow("negative zero") << -0.0 << 2 << 0.0;
    QTest::newRow("negative to zero") << -0.001 << 2 << 0.0;
    QTest::newRow("negative half of the first place") << -0.005 << 2 << -0.01;
    QTest::newRow("negative places count as 0") << 7.5 << -3 << 8.0;
    // Unlike bankersRound, roundDecimal does not throw on NaN or infinity but hands them through.
    QTest::newRow("NaN") << kNaN << 2 << kNaN;
    QTest::newRow("inf") << kInf << 2 << kInf;
    QTest::newRow("-inf") << -kInf << 2 << -kInf;
}

void TestFormat::roundDecimal()
{
    QFETCH(double, value);
    QFETCH(int, places);
    QFETCH(double, expected);
    const double result = format::roundDecimal(value, places);
    QVERIFY2(sameDouble(result, expected), describe(result) + " != " + describe(expected));
}

void TestFormat::roundDecimalMatchesDecimalArithmetic()
{
    // The fixed seed makes the values the same in each run, so a failure can be repeated.
    QRandomGenerator random(20240305);
    for (const int places : {0, 2, 3, 6}) {
        for (int i = 0; i < 100000; ++i) {
            double v = 0.0;
            switch (i % 3) {
            case 0: {
                // Amounts with one decimal more than kept, half of them ending in the tie 5.
                quint64 units = random.bounded(Q_UINT64_C(100000000000));
                // i is a multiple of 3 here, so odd and even alternate and half the amounts get a
                // final 5: 1234567 becomes 1234565, which with 2 places stands for 1234.565.
                if (i % 2)
                    units = units / 10 * 10 + 5;
                // Going through text with an exponent gives the double nearest to the intended
                // decimal, so the tie is the one written and not a product with its own binary
                // error.
                v = QByteArray::number(units)
                        .append('e')
                        .append(QByteArray::number(-places - 1))
                        .toDouble();
                break;
            }
            case 1:
                // The upper bound is exclusive, so the powers run from 10^-9 to 10^15 and cover
                // very small as well as large magnitudes.
                v = random.generateDouble() * std::pow(10.0, int(random.bounded(-9, 16)));
                break;
            default:
                v = random.generateDouble() * 1000.0; // long binary fractions
                break;
            }
            if (random.bounded(2))
                v = -v;
            const double result = format::roundDecimal(v, places);
            const double expected = referenceRoundDecimal(v, places);
            // QFAIL leaves the function, so the first mismatch ends the run and its message
            // carries the value and places needed to repeat it.
            if (!sameDouble(result, expected)) {
                QFAIL(QByteArray("roundDecimal(" + describe(v) + ", " + QByteArray::number(places) +
                                 ") gave " + describe(result) + ", expected " + describe(expected))
                          .constData());
            }
            // The text a mask writes the figure from rounds the same way.
            const QString text = QString::fromStdString(format::toFixedText(v, places));
            const QString expectedText = referenceFixedText(v, places);
            if (text != expectedText) {
                QFAIL(QByteArray("toFixedText(" + describe(v) + ", " + QByteArray::number(places) +
                                 ") gave " + text.toUtf8() + ", expected " + expectedText.toUtf8())
                          .constData());
            }
        }
    }
}

// A mask has up to three sections split by semicolons: positive, negative and zero. In the mask a
// dot marks the decimals and a comma asks for grouping; the characters written for them come from
// the settings, hence 1.234.567,89 for #,0.00.
void TestFormat::formatMask_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");

    QTest::newRow("grouped, 2 decimals") << 1234567.891 << "#,0.00;-#,0.00"
                                         << "1.234.567,89";
    // With a negative section the minus comes from the mask and the number is written without its
    // own sign; otherwise there would be two.
    QTest::newRow("negative section") << -1234.5 << "#,0.000;-#,0.000"
                                      << "-1.234,500";
    QTest::newRow("zero") << 0.0 << "#,0.00;-#,0.00"
                          << "0,00";
    QTest::newRow("carry into a new group") << 999.995 << "#,0.00;-#,0.00"
                                            << "1.000,00";
    QTest::newRow("no decimals") << 15.0 << "#,0;-#,0"
                                 << "15";
    QTest::newRow("decimal half away from zero") << 2.675 << "#,0.00"
                                                 << "2,68";
    QTest::newRow("half to units goes up") << 1234.5 << "0"
                                           << "1235";
    QTest::newRow("negative rounds to zero") << -0.4 << "#,0;-#,0"
                                             << "0";
    QTest::newRow("negative half") << -0.5 << "#,0;-#,0"
                                   << "-1";
    // The negative section has no decimals, so -0.3 becomes 0 there. The zero is then written with
    // the first section, giving 0,00 and neither -0 nor -0,30.
    QTest::newRow("zero written as zero, not as the value") << -0.3 << "#,0.00;-#,0"
                                                            << "0,00";
    // Without a negative section, or with an empty one as in the next row, the first section is
    // used and a minus is put in front.
    QTest::newRow("no negative section") << -1234.5 << "#,0.00"
                                         << "-1.234,50";
    QTest::newRow("empty negative section") << -1234.5 << "#,0.00;"
                                            << "-1.234,50";
    // A negative section that shows no minus loses the sign: -5 is told from 5 only by the
    // parentheses.
    QTest::newRow("negative section without sign") << -5.0 << "0;(0)"
                                                   << "(5)";
    // The zero section is chosen by the rounded value: 0.001 at 2 decimals is zero, so the quoted
    // text replaces the number.
    QTest::newRow("zero section") << 0.001 << "#,0.00;-#,0.00;\"nada\""
                                  << "nada";
    QTest::newRow("empty zero section") << -0.001 << "#,0.00;-#,0.00;"
                                        << "0,00";
    // Letters outside quotes are copied as they are, and the comma turns grouping on even without
    // a # before it.
    QTest::newRow("literal prefix") << 1234.0 << "Total:,0"
                                    << "Total:1.234";
    QTest::newRow("quoted prefix") << 1234.0 << "\"R$ \"#,0.00"
                                   << "R$ 1.234,00";
    QTest::newRow("quoted suffix") << 1234.0 << "#,0' kg'"
                                   << "1.234 kg";
    // Inside quotes a semicolon starts no section and the comma, dot, # and 0 have no meaning;
    // only the 0 after the closing quote is a placeholder.
    QTest::newRow("quoted separators are text") << 1.0 << "\"a;b.c,#0\"0"
                                                << "a;b.c,#01";
    QTest::newRow("zero padding") << 123.0 << "00000"
                                  << "00123";
    // Digits are assigned from the right, so the last four fall after the dash and the remaining
    // three before it.
    QTest::newRow("literal between digits") << 1234567.0 << "000-0000"
                                            << "123-4567";
    // A # shows no digit for an integer part of zero, so nothing stands before the comma. The next
    // row shows that a nonzero integer part is written even without a placeholder.
    QTest::newRow("'#' integer hides zero") << 0.5 << "#.00"
                                            << ",50";
    QTest::newRow("no integer placeholder") << 12.5 << ".00"
                                            << "12,50";
    QTest::newRow("optional decimals shown") << 1.25 << "0.0#"
                                             << "1,25";
    // The decimals are rounded to the number of placeholders and then trailing zeros under # are
    // dropped: 1.50 becomes 1,5. If none remain the separator goes too, as in the next row.
    QTest::newRow("optional decimals dropped") << 1.5 << "0.0#"
                                               << "1,5";
    QTest::newRow("no decimal separator without decimals") << 1.0 << "0.##"
                                                           << "1";
    // 1e20 is beyond the range of qint64, so the digits cannot be produced through a 64-bit
    // integer.
    QTest::newRow("large grouped") << 1e20 << "#,0"
                                   << "100.000.000.000.000.000.000";
    QTest::newRow("large money") << 123456789012.345 << "#,0.00"
                                 << "123.456.789.012,35";
    QTest::newRow("empty mask") << 1234.5 << ""
                                << "1234,5";
    // The sum is stored as 0.30000000000000004; an empty mask must not show that tail, so fewer
    // digits are used than would identify the double.
    QTest::newRow("empty mask, binary noise") << 0.1 + 0.2 << ""
                                              << "0,3";
    // NaN and infinities have no digits to place, so the mask is passed over and a fixed word is
    // returned.
    QTest::newRow("NaN") << kNaN << "#,0.00"
                         << "NaN";
    QTest::newRow("-inf") << -kInf << "#,0.00"
                          << "-Inf";
}

void TestFormat::formatMask()
{
    QFETCH(double, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    QCOMPARE(FormatSettings().formatMask(value, mask), expected);
}

void TestFormat::formatFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("grouping");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << 1234.5 << 2 << false << "1234,50";
    QTest::newRow("grouped") << 1234.5 << 2 << true << "1.234,50";
    QTest::newRow("no negative zero") << -0.001 << 2 << false << "0,00";
    QTest::newRow("decimal half away from zero") << 2.675 << 2 << false << "2,68";
    // The third decimal of 1234567.125 is an exact half, which goes away from zero for negative
    // values too: ,13 after the minus.
    QTest::newRow("negative grouped") << -1234567.125 << 2 << true << "-1.234.567,13";
    QTest::newRow("carry into a new group") << 999.995 << 2 << true << "1.000,00";
    // 0.5 becomes 1 here, whereas bankersRound gives 0 for the same value.
    QTest::newRow("units") << 0.5 << 0 << false << "1";
    QTest::newRow("short number, grouped") << 123.0 << 0 << true << "123";
    // The integer digits are an exact multiple of three, the case where a separator could wrongly
    // appear in front.
    QTest::newRow("exactly one group") << 123456.0 << 0 << true << "123.456";
    QTest::newRow("padding") << -5.0 << 3 << false << "-5,000";
    QTest::newRow("small") << 1e-7 << 7 << false << "0,0000001";
}

void TestFormat::formatFixed()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, grouping);
    QFETCH(QString, expected);
    QCOMPARE(FormatSettings().formatFixed(value, decimals, grouping), expected);
}

void TestFormat::toNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("grouped") << "1.234,5" << 1234.5;
    // Thousands separators are optional in input, but once one is present the groups must be
    // right, as the rejected rows below show.
    QTest::newRow("ungrouped") << "1234,5" << 1234.5;
    QTest::newRow("several groups") << "1.234.567,891" << 1234567.891;
    QTest::newRow("negative") << "-0,25" << -0.25;
    QTest::newRow("plus") << "+3" << 3.0;
    QTest::newRow("blanks") << "  7 " << 7.0;
    QTest::newRow("tab and newline") << "\t12\n" << 12.0;
    QTest::newRow("no integer digits") << ",5" << 0.5;
    QTest::newRow("leading zeros") << "007" << 7.0;
    // sameDouble sees the sign bit, so toNumber must not return -0.0 for a typed minus zero.
    QTest::newRow("negative zero is zero") << "-0,00" << 0.0;
}

void TestFormat::toNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const FormatSettings settings;
    const double value = settings.toNumber(text);
    QVERIFY2(sameDouble(value, expected), describe(value));
    double out = 0.0;
    // Both entry points must agree on accepted text: toNumber returns the value, tryToNumber
    // returns true and stores it.
    QVERIFY(settings.tryToNumber(text, &out));
    QVERIFY(sameDouble(out, expected));
}

void TestFormat::toNumberRejects_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "   ";
    QTest::newRow("letters") << "abc";
    QTest::newRow("two decimal separators") << "1,2,3";
    QTest::newRow("trailing letter") << "12a";
    // The dot separates thousands, so 12.34 is a malformed group and not twelve and a fraction;
    // accepting it as 1234 would change the amount silently.
    QTest::newRow("group of two") << "12.34";
    QTest::newRow("bad groups") << "1.2.3,4";
    QTest::newRow("group of four") << "1.2345";
    QTest::newRow("short last group") << "1.234.56";
    // The first group may have at most three digits once a separator follows.
    QTest::newRow("four digits before a group") << "1234.567";
    QTest::newRow("leading separator") << ".123";
    QTest::newRow("trailing separator") << "1.";
    QTest::newRow("no decimals after the separator") << "5,";
    QTest::newRow("sign only") << "-";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("blank after sign") << "- 5";
    QTest::newRow("inner blank") << "1 234";
    QTest::newRow("exponent") << "1e5";
    // These are Arabic-Indic digits, which Unicode counts as digits; only 0 to 9 are accepted.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661\u0662");
    // 400 nines are well formed but exceed the largest double, about 1.8e308, and must be refused
    // instead of becoming infinity.
    QTest::newRow("too large") << QString(400, u'9');
}

void TestFormat::toNumberRejects()
{
    QFETCH(QString, text);
    const FormatSettings settings;
    QVERIFY_THROWS_EXCEPTION(ConversionError, settings.toNumber(text));
    // A value that no parse here would yield shows that a failed tryToNumber leaves its output
    // untouched.
    double out = 42.0;
    QVERIFY(!settings.tryToNumber(text, &out));
    QCOMPARE(out, 42.0);
}

void TestFormat::otherSeparators()
{
    FormatSettings settings;
    settings.setDecimalSeparator(u'.');
    settings.setThousandsSeparator(u',');
    QCOMPARE(settings.formatMask(1234567.891, "#,0.00;-#,0.00"), "1,234,567.89");
    QCOMPARE(settings.formatFixed(-1234.5, 1, true), "-1,234.5");
    QCOMPARE(settings.toNumber("1,234.5"), 1234.5);
    // With the separators swapped, a text that the default settings accept has its dot and comma
    // in the wrong roles and is refused.
    QVERIFY_THROWS_EXCEPTION(ConversionError, settings.toNumber("1.234,5"));

    // The message quotes the input as typed and survives the trip through what().
    try {
        settings.toNumber(QString::fromUtf8("a\u00e7\u00e3o"));
        QFAIL("no exception");
    } catch (const std::exception& e) {
        // Catching std::exception leaves only what() to read, whose bytes must be UTF-8 for the
        // accented letters to come back intact.
        QCOMPARE(QString::fromUtf8(e.what()),
                 QString::fromUtf8("'a\u00e7\u00e3o' is not a valid floating point value"));
    }
}

void TestFormat::outputIgnoresProcessLocale_data()
{
    QTest::addColumn<QLocale>("locale");

    QTest::newRow("English, swapped separators")
        << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Arabic, other digits") << QLocale(QLocale::Arabic, QLocale::Egypt);
}

void TestFormat::outputIgnoresProcessLocale()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    std::setlocale(LC_ALL, "C");
    // A failing QCOMPARE returns at once, so the guard resets both process-wide locales on any way
    // out; otherwise they would leak into later tests.
    const auto restore = qScopeGuard([] {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "");
    });

    // The shared instance is expected to hold the defaults. Tests here that change settings do so
    // on their own objects, which keeps this one usable whatever the order.
    const FormatSettings& settings = FormatSettings::instance();
    QCOMPARE(settings.formatMask(1234567.891, "#,0.00;-#,0.00"), "1.234.567,89");
    QCOMPARE(settings.formatFixed(1234.5, 2, true), "1.234,50");
    QCOMPARE(settings.toNumber("1.234,5"), 1234.5);
    QVERIFY_THROWS_EXCEPTION(ConversionError, settings.toNumber("1,234.5"));
    QCOMPARE(settings.formatDateTime(QDateTime(QDate(2024, 3, 5), QTime(18, 7))),
             "05/03/2024 18:07");
    QCOMPARE(settings.parseDate("05/03/2024"), QDate(2024, 3, 5));
}

void TestFormat::formatDates()
{
    FormatSettings settings;
    // The 59 seconds show that the time is cut and not rounded: 18:07, not 18:08.
    const QDateTime evening(QDate(2024, 3, 5), QTime(18, 7, 59));
    QCOMPARE(settings.formatDate(QDate(2024, 3, 5)), "05/03/2024");
    // A null date, like the null date and time further down, gives an empty text and no error.
    QCOMPARE(settings.formatDate(QDate()), QString());
    QCOMPARE(settings.formatDate(evening), "05/03/2024");
    QCOMPARE(settings.formatTime(evening), "18:07");
    QCOMPARE(settings.formatTime(QDateTime(QDate(2024, 3, 5), QTime(6, 5))), "06:05");
    QCOMPARE(settings.formatDateTime(evening), "05/03/2024 18:07");
    QCOMPARE(settings.formatDateTime(QDateTime()), QString());

    // formatDateTime takes its date part from the short date format, so one setter changes both
    // outputs.
    settings.setShortDateFormat("yyyy-MM-dd");
    QCOMPARE(settings.formatDateTime(evening), "2024-03-05 18:07");
}

void TestFormat::parseDate_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("default") << "dd/MM/yyyy"
                             << "05/03/2024" << QDate(2024, 3, 5);
    // Blanks around the date are ignored, as they are for numbers.
    QTest::newRow("blanks around") << "dd/MM/yyyy"
                                   << " 05/03/2024 " << QDate(2024, 3, 5);
    QTest::newRow("leap day") << "dd/MM/yyyy"
                              << "29/02/2024" << QDate(2024, 2, 29);
    QTest::newRow("other format") << "yyyy-MM-dd"
                                  << "2024-03-05" << QDate(2024, 3, 5);
}

void TestFormat::parseDate()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    FormatSettings settings;
    settings.setShortDateFormat(format);
    QCOMPARE(settings.parseDate(text), expected);
}

void TestFormat::parseDateRejects_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("impossible day") << "31/02/2024";
    QTest::newRow("not a leap year") << "29/02/2023";
    // This is what a date field with fixed slashes yields when nothing was typed; it counts as an
    // error and not as a null date.
    QTest::newRow("empty input mask") << "  /  /    ";
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("other format") << "2024-03-05";
    QTest::newRow("month 13") << "05/13/2024";
    // A sign makes the year part four characters too long or turns it into another year, so yyyy
    // takes digits only.
    QTest::newRow("negative year") << "01/03/-2026";
    QTest::newRow("signed year") << "01/03/+2026";
    // The calendar QDate uses goes from year -1 to year 1, so year 0 does not exist even with four
    // digits.
    QTest::newRow("year 0") << "01/03/0000";
}

void TestFormat::parseDateRejects()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(ConversionError, FormatSettings().parseDate(text));
}

void TestFormat::messagesFollowTheLanguage_data()
{
    QTest::addColumn<int>("conversion");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("message");
    // The position in this array is the conversion number that the test branches on, so the two
    // must be kept in the same order.
    const char* const messages[] = {"'x1' is not a valid floating point value",
                                    "'31/02/2024' is not a valid date (dd/mm/yyyy)",
                                    "'1e+300' is out of the integer range"};
    // Three messages with and without the translator give six rows.
    for (int i = 0; i < 3; ++i)
        for (const bool marked : {false, true})
            QTest::addRow("%s%s", messages[i], marked ? ", marked" : "")
                << i << marked << QString::fromUtf8(messages[i]);
}

// The user reads a refused value in the error window: the message comes from the catalogue of
// the session's language, with the value as typed.
void TestFormat::messagesFollowTheLanguage()
{
    QFETCH(int, conversion);
    QFETCH(bool, marked);
    QFETCH(QString, message);
    // The translator is built only for marked rows and before the conversion runs. It lives until
    // the function returns, so it is still there when the message is read.
    std::optional<MarkingTranslator> marking;
    if (marked)
        marking.emplace();
    QString shown;
    try {
        const FormatSettings settings;
        if (conversion == 0)
            settings.toNumber(QStringLiteral("x1"));
        else if (conversion == 1)
            settings.parseDate(QStringLiteral("31/02/2024"));
        else
            format::bankersRound(1e300);
        QFAIL("no exception");
    } catch (const ConversionError& e) {
        // message() is read here and not what(), as it is the text meant to be shown; it is copied
        // out because the exception ends with the catch block.
        shown = e.message();
    }
    // A marked row passes only if the whole message, including the typed value, equals the marked
    // form; a text that never went through translation would come back unmarked.
    QCOMPARE(shown, marked ? MarkingTranslator::mark(message) : message);
}

QTEST_GUILESS_MAIN(TestFormat)
#include "test_format.moc"
