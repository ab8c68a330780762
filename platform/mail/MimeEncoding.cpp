/*
 * Turns texts, parameter values, binary data and dates into the ASCII forms that mail headers and
 * bodies take. Header texts and parameters stay readable where plain ASCII allows it and are
 * encoded otherwise.
 */
#include "platform/mail/MimeEncoding.h"

#include <cstdlib>

namespace mail::MimeEncoding {

namespace {

bool isPrintableAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

} // namespace

QByteArray headerText(const QString& text)
{
    // A plain text containing "=?" could be read as an encoded word, so it is encoded as well. The
    // limit of 900 leaves room for the field's name within a line of 998.
    if (isPrintableAscii(text) && text.size() <= 900 && !text.contains(QStringLiteral("=?")))
        return text.toLatin1();
    // 45 bytes of UTF-8 make 60 characters of base64, a word of 72 characters.
    constexpr qsizetype wordBytes = 45;
    QByteArray out;
    QByteArray chunk;
    const auto flush = [&] {
        if (chunk.isEmpty())
            return;
        // Readers drop the line break and blank between two encoded words, so the fold adds no
        // space to the text.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, n).toUtf8();
        // Flushes before the character that would not fit: 22 letters of two bytes make 44, and
        // the next starts a new word.
        if (chunk.size() + bytes.size() > wordBytes)
            flush();
        chunk += bytes;
        i += n - 1;
    }
    flush();
    return out;
}

QByteArray parameter(const QByteArray& name, const QString& value)
{
    // A quote or backslash would need escaping inside the quotes, so such values take the encoded
    // form, where a quote becomes %22.
    if (isPrintableAscii(value) && !value.contains(u'"') && !value.contains(u'\\'))
        return name + "=\"" + value.toLatin1() + '"';
    return name + "*=UTF-8''" + value.toUtf8().toPercentEncoding("!#$&+-.^_`|~");
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // Two bytes of CRLF per full line and two for a last short one: 100 bytes give 136 characters,
    // in lines of 76 and 60, 140 bytes in all.
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

QByteArray date(const QDateTime& when)
{
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // `when` must be valid: an invalid date has day and month 0, which would index before the
    // tables.
    const QDate d = when.date();
    const QTime t = when.time();
    const int offset = when.offsetFromUtc() / 60;
    // The sign is written apart from the digits, as -30 minutes has 0 hours and would lose it:
    // -180 gives "-0300", -30 gives "-0030".
    return QByteArray(days[d.dayOfWeek() - 1]) + ", " + QByteArray::number(d.day()) + ' ' +
           months[d.month() - 1] + ' ' + QByteArray::number(d.year()) + ' ' +
           t.toString(QStringLiteral("HH:mm:ss")).toLatin1() + ' ' + (offset < 0 ? '-' : '+') +
           QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0') +
           QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0');
}

} // namespace mail::MimeEncoding
