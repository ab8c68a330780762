#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads a fuzzer's input from the front: a few fixed-size values first, the rest as text.
struct FuzzInput
{
    const uint8_t* data;
    size_t size;

    uint8_t byte()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }

    // Any bit pattern, NaN and the infinities included.
    double anyDouble()
    {
        uint64_t bits = 0;
        const size_t n = size < sizeof bits ? size : sizeof bits;
        std::memcpy(&bits, data, n);
        data += n;
        size -= n;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // Text up to the next NUL byte (or the end), as UTF-8 (invalid sequences included).
    QByteArray bytesUpToNul()
    {
        size_t n = 0;
        while (n < size && data[n] != 0)
            ++n;
        QByteArray out(reinterpret_cast<const char*>(data), qsizetype(n));
        const size_t used = n < size ? n + 1 : n;
        data += used;
        size -= used;
        return out;
    }

    QString rest()
    {
        const QString out = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
        data += size;
        size = 0;
        return out;
    }
};
