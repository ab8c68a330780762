#pragma once

#include <QVariant>

namespace report {

class DataText;
class Total;

// What a band's data elements print, answered by whoever prints the band: the walker of a
// report body for its own bands, the paginator for the page header and footer.
class ValueSource
{
public:
    virtual QVariant fieldValue(const DataText& text) = 0;
    virtual QVariant totalValue(const Total& total) = 0;
    // True when `text` suppresses repeated values and printed `value` last; otherwise the value
    // becomes the one printed last.
    virtual bool isRepeated(const DataText& text, const QVariant& value) = 0;

protected:
    ~ValueSource() = default;
};

} // namespace report
