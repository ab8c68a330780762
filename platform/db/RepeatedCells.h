#pragma once

#include <QVariant>

#include <cstring>
#include <string>
#include <vector>

namespace db {

// The value of the cell each column read last, kept with the bytes it was read from: a row
// that repeats those bytes (a report's rows repeat their dates, names and sections) takes the
// same value without decoding and allocating it again. For a cursor's own thread.
class RepeatedCells
{
public:
    // The value of `bytes` in `column`: `convert()` of them, or the one before when the bytes
    // are the same.
    template <typename Convert>
    const QVariant& value(size_t column, const char* bytes, size_t size, Convert convert)
    {
        if (m_last.size() <= column)
            m_last.resize(column + 1);
        Last& last = m_last[column];
        if (!last.known || last.bytes.size() != size ||
            std::memcmp(last.bytes.data(), bytes, size) != 0) {
            last.bytes.assign(bytes, size);
            last.value = convert();
            last.known = true;
        }
        return last.value;
    }

private:
    struct Last
    {
        std::string bytes;
        QVariant value;
        bool known = false;
    };
    std::vector<Last> m_last;
};

} // namespace db
