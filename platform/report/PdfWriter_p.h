#pragma once

#include <QString>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

class QIODevice;

namespace report::pdf {

// The objects of a PDF file, written one after the other into a device: numbered objects,
// compressed streams, the cross-reference table and trailer at the end. The file is kept in
// a buffer and handed to the device in large pieces; a piece the device refuses throws
// OutputError with the device's cause.
class Writer
{
public:
    explicit Writer(QIODevice& out);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // A number for an object written later.
    int reserve();
    // Starts object `id` ("id 0 obj"); what follows goes in with out() until endObject().
    void beginObject(int id);
    void endObject();
    std::string& out() { return m_buffer; }

    // Object `id`: a stream of `data` deflated, its dictionary holding `entries` too.
    void writeStream(int id, std::string_view entries, std::string_view data, bool deflate = true);

    // The cross-reference table and trailer, then everything left to the device.
    void finish(int catalog, int info);

    // Appends `value` with at most 3 decimals, no trailing zeros (in integers: the float
    // formatting of the library costs more than the rest of a page).
    static void number(std::string& out, double value)
    {
        long long thousandths = std::llround(value * 1000);
        if (thousandths < 0) {
            out.push_back('-');
            thousandths = -thousandths;
        }
        integer(out, thousandths / 1000);
        const int fraction = int(thousandths % 1000);
        if (fraction == 0)
            return;
        char digits[4] = {'.', char('0' + fraction / 100), char('0' + fraction / 10 % 10),
                          char('0' + fraction % 10)};
        out.append(digits, fraction % 10 ? 4 : fraction % 100 ? 3 : 2);
    }
    static void integer(std::string& out, long long value)
    {
        char text[24];
        out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
    }
    // A text string: UTF-16BE with its byte order mark, in hex.
    static void textString(std::string& out, const QString& text);

private:
    void flush();
    long long offset() const { return m_written + (long long)m_buffer.size(); }

    QIODevice& m_out;
    std::string m_buffer;
    long long m_written = 0;
    std::vector<long long> m_offsets; // by object number, from 1; -1 until written
    z_stream m_zlib{};
    bool m_zlibReady = false;
};

} // namespace report::pdf
