#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <libdeflate.h>

class QDateTime;
class QIODevice;

namespace report::pdf {

struct FaceMetrics;

// The objects of a PDF file, written one after the other into a device: numbered objects,
// compressed streams, the cross-reference table and trailer at the end. The file is kept in
// a buffer and handed to the device in large pieces; a piece the device refuses throws
// OutputError with the device's cause.
//
// The one place that spells the file's syntax: the device and the painter say which
// objects they want (a page, a font, an image) and this writes their dictionaries.
class Writer
{
public:
    // Resource names (with their slash) and the objects they stand for, in the order given.
    using NamedObjects = std::vector<std::pair<std::string, int>>;

    explicit Writer(QIODevice& out);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // A number for an object written later.
    int reserve();
    // Object `id`: a stream of `data` deflated, its dictionary holding `entries` too.
    void writeStream(int id, std::string_view entries, std::string_view data, bool deflate = true);

    // The document information, `title` and `creator` left out when empty; returns its
    // object.
    int writeInfo(const QString& title, const QString& creator, const QDateTime& created);
    // A bookmark: `title` leads to `page` (its object), `top` points above the paper's bottom.
    struct Bookmark
    {
        QString title;
        int page = 0;
        double top = 0;
    };
    // The outline of these bookmarks, one level; returns its object, 0 when there are none.
    int writeOutline(const std::vector<Bookmark>& bookmarks);
    // The catalog whose page tree is object `pages` and whose outline is object `outline`
    // (none when 0; a viewer then opens with the outline shown); returns its object.
    int writeCatalog(int pages, int outline = 0);
    // Object `id`: the page tree of the pages `kids`.
    void writePageTree(int id, const std::vector<int>& kids);
    // Object `id`: a page of `paper` points under the page tree `parent`, drawn by the
    // content stream `contents` with the resource dictionary `resources`.
    void writePage(int id, int parent, QSizeF paper, int resources, int contents);
    // Object `id`: the resource dictionary naming these fonts, images and graphics states.
    void writeResources(int id, const NamedObjects& fonts, const NamedObjects& images,
                        const NamedObjects& states);
    // Object `id`: a graphics state of stroking (`stroke`) or filling opacity `alpha` of 255.
    void writeAlphaState(int id, bool stroke, int alpha);
    // An image of `width` by `height` pixels: `rgb` three bytes a pixel, `alpha` one byte a
    // pixel or empty for an opaque image (written before it, as its soft mask); returns the
    // image's object.
    int writeImage(int width, int height, std::string_view rgb, std::string_view alpha);
    // Object `id`: a font of the glyphs marked in `used` (by glyph index) of a face with
    // `metrics`, named `tag`+the face's PostScript name; `chars` gives each glyph's character
    // (0 for none), `program` the TrueType file embedded (none when empty).
    void writeFont(int id, std::string_view tag, const FaceMetrics& metrics,
                   const std::vector<bool>& used, const std::vector<char32_t>& chars,
                   const QByteArray& program);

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
    // Four hex digits of `value`, as glyph codes are written.
    static void hex4(std::string& out, quint32 value);
    // `ucs4` as UTF-16 in hex, as ToUnicode maps and marked texts want it.
    static void utf16Hex(std::string& out, char32_t ucs4);

private:
    // Starts object `id` ("id 0 obj"); its body is appended to m_buffer until endObject().
    void beginObject(int id);
    void endObject();
    void reference(int id);
    void writeObject(int id, std::string_view dictionary);
    void writeNamed(const char* key, const NamedObjects& objects);
    void writeCidFont(int id, int descriptor, std::string_view name, const FaceMetrics& metrics,
                      const std::vector<bool>& used);
    void writeFontDescriptor(int id, std::string_view name, const FaceMetrics& metrics, int file);
    void writeToUnicode(int id, const std::vector<bool>& used, const std::vector<char32_t>& chars);
    void flush();
    long long offset() const { return m_written + (long long)m_buffer.size(); }

    QIODevice& m_out;
    std::string m_buffer;
    long long m_written = 0;
    std::vector<long long> m_offsets;            // by object number, from 1; -1 until written
    libdeflate_compressor* m_deflater = nullptr; // made for the first deflated stream
};

} // namespace report::pdf
