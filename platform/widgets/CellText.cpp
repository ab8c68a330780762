/*
 * Converts between field values and the text of a control, both ways by the shared FormatSettings.
 * A value's own type picks the format in display, while read is told the kind because typed text
 * has none.
 */
#include "platform/widgets/CellText.h"

#include "platform/format/FormatSettings.h"

#include <QDateTime>
#include <charconv>

namespace widgets {

QString CellText::display(const QVariant& value)
{
    const auto& fs = format::FormatSettings::instance();
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double: {
        // The shortest text that reads back as the same number.
        char buf[64];
        // Writes a point whatever the locale, so the separator is swapped afterwards. The buffer
        // gets no terminating zero, hence the explicit length.
        const auto r = std::to_chars(buf, buf + sizeof buf, value.toDouble());
        QString s = QString::fromLatin1(buf, int(r.ptr - buf));
        s.replace(u'.', fs.decimalSeparator());
        return s;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight stands for "no time": read stores a typed date at 00:00:00, and it shows again
        // as the date alone.
        if (dt.time() == QTime(0, 0))
            return fs.formatDate(dt.date());
        return fs.formatDate(dt.date()) + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

QVariant CellText::read(const QString& text, QMetaType::Type kind)
{
    if (text.trimmed().isEmpty())
        return {};
    const auto& fs = format::FormatSettings::instance();
    switch (kind) {
    case QMetaType::Double:
        return fs.toNumber(text);
    case QMetaType::QDateTime:
        return QDateTime(fs.parseDate(text), QTime(0, 0));
    default:
        return text;
    }
}

} // namespace widgets
