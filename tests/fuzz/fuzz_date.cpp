// Date text in the short date formats the module may be set to: a date read is a real day of
// the years 0001 to 9999, and written in the same format it reads back as the same day.
#include "FuzzInput.h"
#include "platform/format/ConversionError.h"
#include "platform/format/FormatSettings.h"

#include <cstdlib>

namespace {

const char* const formats[] = {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd",
                               "dd.MM.yyyy", "dd/MM/yy", "MM/dd/yyyy"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in{data, size};
    format::FormatSettings fs;
    fs.setShortDateFormat(QString::fromLatin1(formats[in.byte() % std::size(formats)]));
    const QString text = in.rest();
    QDate date;
    try {
        date = fs.parseDate(text);
    } catch (const format::ConversionError&) {
        return 0;
    }
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        std::abort();
    if (fs.parseDate(fs.formatDate(date)) != date)
        std::abort();
    return 0;
}
