#include "platform/report/PdfWriter_p.h"

#include "platform/report/OutputError.h"

#include <QIODevice>
#include <cmath>
#include <cstring>

namespace report::pdf {

namespace {

// The device gets the file in pieces of about this size.
constexpr size_t kChunk = 1 << 20;
// Deflate level of streams: level 2 writes content streams several times faster than the
// default 6 for a file a few percent larger.
constexpr int kDeflateLevel = 2;

const char kHex[] = "0123456789ABCDEF";

} // namespace

Writer::Writer(QIODevice& out) : m_out(out)
{
    m_buffer.reserve(kChunk + kChunk / 4);
    // A binary file, as the bytes after the header say to programs that look.
    m_buffer.append("%PDF-1.5\n%\xe2\xe3\xcf\xd3\n");
}

Writer::~Writer()
{
    if (m_zlibReady)
        deflateEnd(&m_zlib);
}

int Writer::reserve()
{
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

void Writer::beginObject(int id)
{
    m_offsets[size_t(id - 1)] = offset();
    integer(m_buffer, id);
    m_buffer.append(" 0 obj\n");
}

void Writer::endObject()
{
    m_buffer.append("\nendobj\n");
    if (m_buffer.size() >= kChunk)
        flush();
}

void Writer::writeStream(int id, std::string_view entries, std::string_view data, bool deflate)
{
    if (deflate) {
        if (!m_zlibReady) {
            if (deflateInit(&m_zlib, kDeflateLevel) != Z_OK)
                throw OutputError(QStringLiteral("Não foi possível gerar o PDF (zlib)."));
            m_zlibReady = true;
        } else {
            deflateReset(&m_zlib);
        }
    }
    // Deflated straight into the file's buffer, after a dictionary whose length is filled in
    // once known (padded: the number's room is reserved).
    beginObject(id);
    m_buffer.append("<</Length ");
    const size_t lengthAt = m_buffer.size();
    m_buffer.append(deflate ? "          " : std::to_string(data.size()));
    if (deflate)
        m_buffer.append("/Filter/FlateDecode");
    m_buffer.append(entries);
    m_buffer.append(">>stream\n");
    if (deflate) {
        const size_t start = m_buffer.size();
        m_buffer.resize(start + deflateBound(&m_zlib, uLong(data.size())));
        m_zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        m_zlib.avail_in = uInt(data.size());
        m_zlib.next_out = reinterpret_cast<Bytef*>(m_buffer.data() + start);
        m_zlib.avail_out = uInt(m_buffer.size() - start);
        if (::deflate(&m_zlib, Z_FINISH) != Z_STREAM_END)
            throw OutputError(QStringLiteral("Não foi possível gerar o PDF (zlib)."));
        m_buffer.resize(start + m_zlib.total_out);
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, (long long)m_zlib.total_out).ptr;
        std::memcpy(m_buffer.data() + lengthAt, digits, size_t(end - digits));
    } else {
        m_buffer.append(data);
    }
    m_buffer.append("\nendstream");
    endObject();
}

void Writer::finish(int catalog, int info)
{
    const long long xref = offset();
    m_buffer.append("xref\n0 ");
    integer(m_buffer, (long long)m_offsets.size() + 1);
    m_buffer.append("\n0000000000 65535 f \n");
    char entry[21];
    for (const long long at : m_offsets) {
        // Ten digits of offset, five of generation, in use: 20 bytes with the line's end.
        long long value = at < 0 ? 0 : at;
        for (int i = 9; i >= 0; --i) {
            entry[i] = char('0' + value % 10);
            value /= 10;
        }
        std::memcpy(entry + 10, at < 0 ? " 00000 f \n" : " 00000 n \n", 10);
        m_buffer.append(entry, 20);
    }
    m_buffer.append("trailer\n<</Size ");
    integer(m_buffer, (long long)m_offsets.size() + 1);
    m_buffer.append("/Root ");
    integer(m_buffer, catalog);
    m_buffer.append(" 0 R/Info ");
    integer(m_buffer, info);
    m_buffer.append(" 0 R>>\nstartxref\n");
    integer(m_buffer, xref);
    m_buffer.append("\n%%EOF\n");
    flush();
}

void Writer::textString(std::string& out, const QString& text)
{
    out.append("<FEFF");
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        out.push_back(kHex[(unit >> 12) & 0xf]);
        out.push_back(kHex[(unit >> 8) & 0xf]);
        out.push_back(kHex[(unit >> 4) & 0xf]);
        out.push_back(kHex[unit & 0xf]);
    }
    out.push_back('>');
}

void Writer::flush()
{
    const char* data = m_buffer.data();
    const qint64 length = qint64(m_buffer.size());
    qint64 done = 0;
    while (done < length) {
        const qint64 written = m_out.write(data + done, length - done);
        if (written <= 0) {
            // The device's own text names the file and the system's cause.
            const QString cause = m_out.errorString();
            throw OutputError(cause.isEmpty() || cause == QLatin1String("Unknown error")
                                  ? QStringLiteral("Cannot write the PDF: the output did not take "
                                                   "the data")
                                  : cause);
        }
        done += written;
    }
    m_written += length;
    m_buffer.clear();
}

} // namespace report::pdf
