// The tolerant number parse, with the separators a user may configure, against the number
// writer: whatever is read is finite, both forms of the parse agree, and what formatFixed
// writes reads back as the rounded value.
#include "FuzzInput.h"
#include "platform/format/ConversionError.h"
#include "platform/format/FormatSettings.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr char16_t separators[][2] = {
    {u',', u'.'}, {u'.', u','}, {u',', u' '}, {u'.', u'\''},
    {u',', u','}, {u'.', u'.'}, {u',', 0xa0},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in{data, size};
    const uint8_t choice = in.byte();
    format::FormatSettings fs;
    const auto& pair = separators[choice % std::size(separators)];
    fs.setDecimalSeparator(QChar(pair[0]));
    fs.setThousandsSeparator(QChar(pair[1]));

    if (choice & 0x80) {
        // Written, then read back.
        const double v = in.anyDouble();
        const int decimals = in.byte() % 16;
        const bool grouping = in.byte() & 1;
        if (!std::isfinite(v) || std::fabs(v) > 1e15)
            return 0;
        const QString text = fs.formatFixed(v, decimals, grouping && pair[0] != pair[1]);
        double back = 0;
        if (!fs.tryToNumber(text, &back))
            std::abort();
        if (std::fabs(back - v) > 0.5 * std::pow(10.0, -decimals) + std::fabs(v) * 1e-14)
            std::abort();
        return 0;
    }

    const QString text = in.rest();
    double tried = 0;
    const bool accepted = fs.tryToNumber(text, &tried);
    try {
        const double read = fs.toNumber(text);
        if (!accepted || !std::isfinite(read) || !(read == tried))
            std::abort();
    } catch (const format::ConversionError&) {
        if (accepted)
            std::abort();
    }
    return 0;
}
