#pragma once

#include <QString>
#include <QVariant>

namespace widgets {

// How a control shows a field's value and reads it back: numbers with the
// module's decimal separator, dates in the short date format (with the time
// when it is not midnight), Null as nothing.
class CellText
{
public:
    static QString display(const QVariant& value);
    // Reads text typed for a field of the value's kind (a double, a date-time
    // or text); empty text is Null. Throws format::ConversionError.
    static QVariant read(const QString& text, QMetaType::Type kind);
};

} // namespace widgets
