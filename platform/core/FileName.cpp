#include "platform/core/FileName.h"

namespace core {

namespace {

constexpr char16_t kEscape = 0xDC00;

// The length of the well-formed UTF-8 sequence that starts at p (at most `left` bytes), or 0:
// no overlong forms, no surrogates, nothing above U+10FFFF.
int sequenceLength(const unsigned char* p, qsizetype left)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    const auto cont = [&](int i) { return i < left && (p[i] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF)
        return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2))
            return 0;
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return 0;
        if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

} // namespace

QString fileNameFromNative(const QByteArray& bytes)
{
    QString name;
    name.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const int n = sequenceLength(p + i, size - i);
        if (n == 0) {
            name.append(QChar(char16_t(kEscape + p[i])));
            ++i;
            continue;
        }
        name.append(QString::fromUtf8(reinterpret_cast<const char*>(p + i), n));
        i += n;
    }
    return name;
}

QByteArray fileNameToNative(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    const qsizetype size = name.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = name.at(i).unicode();
        // A low surrogate that follows a high one is half of a character, not an escape.
        const bool escaped = u >= kEscape + 0x80 && u <= kEscape + 0xFF &&
                             (i == 0 || !name.at(i - 1).isHighSurrogate());
        if (!escaped)
            continue;
        bytes.append(QStringView(name).mid(from, i - from).toUtf8());
        bytes.append(char(u - kEscape));
        from = i + 1;
    }
    bytes.append(QStringView(name).mid(from).toUtf8());
    return bytes;
}

} // namespace core
