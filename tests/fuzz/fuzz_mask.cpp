// The display masks of the reports with any value and any mask text: no fault, and a mask of
// placeholders alone writes a number that reads back within its rounding.
#include "FuzzInput.h"
#include "platform/format/FormatSettings.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in{data, size};
    const double v = in.anyDouble();
    format::FormatSettings fs;
    const QString mask = in.rest();
    const QString text = fs.formatMask(v, mask);

    // "0.00", "#,##0.000": one section of digit placeholders with at least one '0' before and
    // after the point; then nothing may be lost but the rounding.
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral("[#,]*0[0#,]*(\\.0[0#]*)?")));
    if (!std::isfinite(v) || std::fabs(v) > 1e15 || !plain.match(mask).hasMatch())
        return 0;
    const qsizetype point = mask.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(mask.size() - point - 1);
    double back = 0;
    if (!fs.tryToNumber(text, &back))
        std::abort();
    if (std::fabs(back - v) > 0.5 * std::pow(10.0, -decimals) + std::fabs(v) * 1e-14)
        std::abort();
    return 0;
}
