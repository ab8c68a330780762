#pragma once

#include <QtGlobal>

#include <string>

namespace format {

// Nearest integer, halves going to the even neighbour (12.5 -> 12, 37.5 -> 38, -2.5 -> -2).
// Throws ConversionError for NaN, infinities and values outside the qint64 range.
qint64 bankersRound(double v);

// Rounds v to `places` decimals with halves going away from zero, the way the database rounds
// money. The rounding works on the decimal value of v (the shortest text that reads back as the
// same double), not on its binary value, so 2.675 gives 2.68 although the stored double is
// slightly below 2.675. The result is the double nearest to the rounded decimal; it is never
// negative zero. NaN and infinities come back unchanged; negative `places` count as 0.
// Allocation-free: it is called once per row from SQL.
double roundDecimal(double v, int places);

// The value roundDecimal(v, places) gives, written in plain notation with exactly `places`
// decimals, '.' as the decimal point and a '-' only for non-zero negatives ("-1234.50", "0.00").
// Digits come straight from the rounded decimal, so no second binary rounding can creep in.
// NaN and infinities give "nan", "inf" and "-inf".
std::string toFixedText(double v, int places);

} // namespace format
