/*
 * Turns a field's QVariant into the text a report prints, choosing the route by the variant's
 * type. An invalid or null value becomes an empty string, a number goes through the format
 * settings with its mask, and a date uses either the settings' own format or the mask translated
 * by qtDateFormat(). The functions are static and keep no state between calls.
 */
#include "platform/report/ValueFormatter_p.h"

#include "platform/format/FormatSettings.h"

#include <QDate>
#include <QDateTime>

namespace report {

bool ValueFormatter::isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool ValueFormatter::isZero(const QVariant& value)
{
    return isNumber(value) && value.toDouble() == 0.0;
}

QString ValueFormatter::format(const QVariant& value, const QString& mask)
{
    if (!value.isValid() || value.isNull())
        return {};
    const auto& settings = format::FormatSettings::instance();
    if (isNumber(value))
        return settings.formatMask(value.toDouble(), mask);
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return mask.isEmpty() ? settings.formatDate(value.toDateTime())
                              : value.toDateTime().toString(qtDateFormat(mask));
    case QMetaType::QDate:
        return mask.isEmpty() ? settings.formatDate(value.toDate())
                              : value.toDate().toString(qtDateFormat(mask));
    default:
        return value.toString();
    }
}

// Walks the mask once with two flags. "dd/mm/yyyy hh:mm" becomes "dd/MM/yyyy HH:mm": the h sets
// afterHour and the colon leaves it set, so the second mm is read as minutes.
QString ValueFormatter::qtDateFormat(const QString& mask)
{
    QString out;
    bool afterHour = false;
    bool quoted = false;
    for (const QChar c : mask) {
        // Either quote mark toggles the literal run and is written as Qt's single quote.
        if (c == u'\'' || c == u'"') {
            quoted = !quoted;
            out += u'\'';
            continue;
        }
        if (quoted) {
            out += c;
            continue;
        }
        switch (c.toLower().unicode()) {
        case u'd':
            out += u'd';
            afterHour = false;
            break;
        case u'y':
            out += u'y';
            afterHour = false;
            break;
        case u'h':
            out += u'H';
            afterHour = true;
            break;
        case u'n':
            out += u'm';
            break;
        case u'm':
            out += afterHour ? u'm' : u'M';
            break;
        case u's':
            out += u's';
            afterHour = false;
            break;
        default:
            // Other letters mean something to Qt (am/pm, zones); the mask means them literally.
            if (c.isLetter())
                out += u'\'' + QString(c) + u'\'';
            else
                out += c;
        }
    }
    return out;
}

} // namespace report
