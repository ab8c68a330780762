/*
 * Builds a PDF file as text and binary bytes in one growing string, which goes to the device in
 * large pieces. A caller first draws object numbers with reserve(), so that objects can refer to
 * each other before they exist, then has each written under its number. Starting an object records
 * its byte offset, counted over the bytes already flushed plus those still buffered. finish()
 * turns these offsets into the cross-reference table, so it must come last, once the catalog and
 * information objects have their numbers. Output failures surface as OutputError, from compression
 * or from the device.
 */
#include "platform/report/PdfWriter_p.h"

#include "platform/report/OutputError.h"
#include "platform/report/PdfFonts_p.h"

#include <QDateTime>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace report::pdf {

namespace {

// The device gets the file in pieces of about this size.
constexpr size_t kChunk = 1 << 20;
// Deflate level of streams: libdeflate's fastest, which still makes content streams smaller
// than zlib's level 2 did, several times faster.
constexpr int kDeflateLevel = 1;

const char kHex[] = "0123456789ABCDEF";

// A name as PDF names may hold it: letters, digits and a few signs.
std::string pdfName(const QByteArray& name)
{
    // The ranges are plain ASCII, so spaces, punctuation and bytes of accented letters are dropped
    // rather than escaped: "My Font,Bold" becomes "MyFontBold". A name left with nothing gets a
    // fixed word, as the font name must not end at the tag's plus sign.
    std::string out;
    for (const char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.')
            out.push_back(c);
    }
    return out.empty() ? std::string("Font") : out;
}

} // namespace

Writer::Writer(QIODevice& out) : m_out(out)
{
    // The extra quarter leaves room for the object that carries the buffer past kChunk, since
    // flushing waits until that object ends.
    m_buffer.reserve(kChunk + kChunk / 4);
    // A binary file, as the bytes after the header say to programs that look.
    m_buffer.append("%PDF-1.5\n%\xe2\xe3\xcf\xd3\n");
}

Writer::~Writer()
{
    // Nothing is flushed here: bytes still buffered when the writer goes away without finish()
    // never reach the device.
    if (m_deflater)
        libdeflate_free_compressor(m_deflater);
}

int Writer::reserve()
{
    // Object numbers start at 1, because the table's entry 0 is reserved by the format. The new
    // size is therefore the new number, and 0 stays free to mean "no object" elsewhere in this
    // class.
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

void Writer::beginObject(int id)
{
    // The offset must be taken before the header is appended, as the cross-reference entry has to
    // point at the object's number. `id` must come from reserve(), or the index falls outside the
    // vector. Objects cannot nest: one has to end before the next begins.
    m_offsets[size_t(id - 1)] = offset();
    integer(m_buffer, id);
    m_buffer.append(" 0 obj\n");
}

void Writer::endObject()
{
    m_buffer.append("\nendobj\n");
    // The only flush before finish() happens here, between objects. writeStream() relies on that,
    // as it goes back to fill in a length inside the object it is writing. An object larger than
    // kChunk simply stays whole in the buffer until it ends.
    if (m_buffer.size() >= kChunk)
        flush();
}

void Writer::writeStream(int id, std::string_view entries, std::string_view data, bool deflate)
{
    // One compressor serves every deflated stream, so its allocation is paid once and not at all
    // if nothing is deflated.
    if (deflate && !m_deflater) {
        m_deflater = libdeflate_alloc_compressor(kDeflateLevel);
        if (!m_deflater)
            throw OutputError(QStringLiteral("Não foi possível gerar o PDF (zlib)."));
    }
    // Deflated straight into the file's buffer, after a dictionary whose length is filled in
    // once known (padded: the number's room is reserved).
    beginObject(id);
    m_buffer.append("<</Length ");
    // Kept as an index and not as a pointer, because the resize below may move the buffer's
    // memory.
    const size_t lengthAt = m_buffer.size();
    m_buffer.append(deflate ? "          " : std::to_string(data.size()));
    if (deflate)
        m_buffer.append("/Filter/FlateDecode");
    m_buffer.append(entries);
    m_buffer.append(">>stream\n");
    if (deflate) {
        const size_t start = m_buffer.size();
        // Grown to the worst case libdeflate can produce for this input, so the compressor can
        // write in place without a second buffer. The surplus is cut off once the real size is
        // known.
        m_buffer.resize(start + libdeflate_zlib_compress_bound(m_deflater, data.size()));
        const size_t written = libdeflate_zlib_compress(
            m_deflater, data.data(), data.size(), m_buffer.data() + start, m_buffer.size() - start);
        if (written == 0)
            throw OutputError(QStringLiteral("Não foi possível gerar o PDF (zlib)."));
        m_buffer.resize(start + written);
        // The digits overwrite the start of the ten spaces and the rest remain as harmless white
        // space: 532 bytes give "532" followed by seven spaces. No terminator is copied, and the
        // bytes after the number do not move, so recorded offsets stay right.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, (long long)written).ptr;
        std::memcpy(m_buffer.data() + lengthAt, digits, size_t(end - digits));
    } else {
        m_buffer.append(data);
    }
    m_buffer.append("\nendstream");
    endObject();
}

void Writer::reference(int id)
{
    integer(m_buffer, id);
    m_buffer.append(" 0 R");
}

void Writer::writeObject(int id, std::string_view dictionary)
{
    beginObject(id);
    m_buffer.append(dictionary);
    endObject();
}

int Writer::writeInfo(const QString& title, const QString& creator, const QDateTime& created)
{
    const int id = reserve();
    beginObject(id);
    m_buffer.append("<<");
    if (!title.isEmpty()) {
        m_buffer.append("/Title");
        // No space is needed after the key, since the string's opening angle bracket already ends
        // the name.
        textString(m_buffer, title);
    }
    if (!creator.isEmpty()) {
        m_buffer.append("/Creator");
        textString(m_buffer, creator);
    }
    m_buffer.append("/Producer(Report engine)/CreationDate(D:");
    // The time is converted to UTC first, which is what the Z appended after it declares.
    m_buffer.append(created.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString());
    m_buffer.append("Z)>>");
    endObject();
    return id;
}

int Writer::writeOutline(const std::vector<Bookmark>& bookmarks)
{
    if (bookmarks.empty())
        return 0;
    // All numbers are drawn before anything is written, as each entry names its parent and both
    // neighbours, some of them still to come. With root 10 and three bookmarks, the entries are
    // 11, 12 and 13, and the middle one has 11 as Prev and 13 as Next.
    const int root = reserve();
    std::vector<int> ids(bookmarks.size());
    for (int& id : ids)
        id = reserve();
    for (size_t i = 0; i < bookmarks.size(); ++i) {
        beginObject(ids[i]);
        m_buffer.append("<</Title ");
        textString(m_buffer, bookmarks[i].title);
        m_buffer.append("/Parent ");
        reference(root);
        if (i > 0) {
            m_buffer.append("/Prev ");
            reference(ids[i - 1]);
        }
        if (i + 1 < ids.size()) {
            m_buffer.append("/Next ");
            reference(ids[i + 1]);
        }
        m_buffer.append("/Dest[");
        reference(bookmarks[i].page);
        m_buffer.append("/XYZ 0 ");
        number(m_buffer, bookmarks[i].top);
        // The null leaves the viewer's zoom unchanged when the bookmark is followed.
        m_buffer.append(" null]>>");
        endObject();
    }
    beginObject(root);
    m_buffer.append("<</Type/Outlines/First ");
    reference(ids.front());
    m_buffer.append("/Last ");
    reference(ids.back());
    m_buffer.append("/Count ");
    // A positive count tells viewers to show the entries expanded; a negative one would mean
    // closed.
    integer(m_buffer, (long long)ids.size());
    m_buffer.append(">>");
    endObject();
    return root;
}

int Writer::writeCatalog(int pages, int outline)
{
    const int id = reserve();
    std::string catalog = "<</Type/Catalog/Pages " + std::to_string(pages) + " 0 R";
    if (outline)
        catalog += "/Outlines " + std::to_string(outline) + " 0 R/PageMode/UseOutlines";
    writeObject(id, catalog + ">>");
    return id;
}

void Writer::writePageTree(int id, const std::vector<int>& kids)
{
    // The tree is flat, so Count equals the number of kids. Pages name this object as their
    // parent, so its number has to be reserved before the first page is written, though the tree
    // itself can follow them all.
    beginObject(id);
    m_buffer.append("<</Type/Pages/Count ");
    integer(m_buffer, (long long)kids.size());
    m_buffer.append("/Kids[");
    for (size_t i = 0; i < kids.size(); ++i) {
        if (i)
            m_buffer.push_back(' ');
        reference(kids[i]);
    }
    m_buffer.append("]>>");
    endObject();
}

void Writer::writePage(int id, int parent, QSizeF paper, int resources, int contents)
{
    beginObject(id);
    m_buffer.append("<</Type/Page/Parent ");
    reference(parent);
    m_buffer.append("/MediaBox[0 0 ");
    number(m_buffer, paper.width());
    m_buffer.push_back(' ');
    number(m_buffer, paper.height());
    m_buffer.append("]/Resources ");
    reference(resources);
    m_buffer.append("/Contents ");
    reference(contents);
    m_buffer.append(">>");
    endObject();
}

void Writer::writeNamed(const char* key, const NamedObjects& objects)
{
    // A category without objects is left out altogether, key included. Otherwise the names bring
    // their own slash, which also separates entries: /A for 5 and /B for 6 give "<</A 5 0 R/B 6 0
    // R>>".
    if (objects.empty())
        return;
    m_buffer.append(key);
    m_buffer.append("<<");
    for (const auto& [name, object] : objects) {
        m_buffer.append(name);
        m_buffer.push_back(' ');
        reference(object);
    }
    m_buffer.append(">>");
}

void Writer::writeResources(int id, const NamedObjects& fonts, const NamedObjects& images,
                            const NamedObjects& states)
{
    beginObject(id);
    m_buffer.append("<<");
    writeNamed("/Font", fonts);
    writeNamed("/XObject", images);
    writeNamed("/ExtGState", states);
    m_buffer.append(">>");
    endObject();
}

void Writer::writeAlphaState(int id, bool stroke, int alpha)
{
    beginObject(id);
    // The two keys differ only in case: CA applies to stroking, ca to filling. An alpha of 128
    // comes out as 0.502.
    m_buffer.append(stroke ? "<</Type/ExtGState/CA " : "<</Type/ExtGState/ca ");
    number(m_buffer, alpha / 255.0);
    m_buffer.append(">>");
    endObject();
}

int Writer::writeImage(int width, int height, std::string_view rgb, std::string_view alpha)
{
    const std::string size = "/Width " + std::to_string(width) + "/Height " +
                             std::to_string(height) + "/BitsPerComponent 8";
    int smask = 0;
    // The mask is a complete object of its own, so it has to be finished before the image's object
    // begins.
    if (!alpha.empty()) {
        smask = reserve();
        writeStream(smask, "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceGray", alpha);
    }
    const int id = reserve();
    std::string entries = "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceRGB";
    if (smask)
        entries += "/SMask " + std::to_string(smask) + " 0 R";
    writeStream(id, entries, rgb);
    return id;
}

void Writer::writeFont(int id, std::string_view tag, const FaceMetrics& metrics,
                       const std::vector<bool>& used, const std::vector<char32_t>& chars,
                       const QByteArray& program)
{
    // The same name goes into the font, its descendant and the descriptor, which PDF readers
    // expect to agree.
    const std::string name = std::string(tag) + '+' + pdfName(metrics.postscriptName);
    const int cidFont = reserve();
    const int descriptor = reserve();
    const int toUnicode = reserve();
    const int file = program.isEmpty() ? 0 : reserve();

    writeObject(id, "<</Type/Font/Subtype/Type0/BaseFont/" + name +
                        "/Encoding/Identity-H/DescendantFonts[" + std::to_string(cidFont) +
                        " 0 R]/ToUnicode " + std::to_string(toUnicode) + " 0 R>>");
    writeCidFont(cidFont, descriptor, name, metrics, used);
    writeFontDescriptor(descriptor, name, metrics, file);
    writeToUnicode(toUnicode, used, chars);
    if (file) {
        // Length1 is the size of the font program before compression, unlike the stream's own
        // Length.
        writeStream(file, "/Length1 " + std::to_string(program.size()),
                    std::string_view(program.constData(), size_t(program.size())));
    }
}

void Writer::writeCidFont(int id, int descriptor, std::string_view name, const FaceMetrics& metrics,
                          const std::vector<bool>& used)
{
    beginObject(id);
    m_buffer.append("<</Type/Font/Subtype/CIDFontType2/BaseFont/");
    m_buffer.append(name);
    m_buffer.append("/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                    "/FontDescriptor ");
    reference(descriptor);
    // Character codes are two-byte glyph indices: Identity-H passes a code through as the CID, and
    // this map passes the CID through as the glyph.
    m_buffer.append("/CIDToGIDMap/Identity/W[");
    // The widths of each run of glyphs used, as "first [w w ...]".
    for (size_t g = 0; g < used.size();) {
        if (!used[g]) {
            ++g;
            continue;
        }
        integer(m_buffer, (long long)g);
        m_buffer.push_back('[');
        // The inner loop advances the outer loop's counter, so scanning resumes after the run.
        // Glyphs 3, 4 and 7 give "3[w w]7[w]", with one width for each glyph.
        for (bool firstWidth = true; g < used.size() && used[g]; ++g) {
            if (!firstWidth)
                m_buffer.push_back(' ');
            firstWidth = false;
            number(m_buffer, metrics.width(quint32(g)));
        }
        m_buffer.append("]");
    }
    m_buffer.append("]>>");
    endObject();
}

void Writer::writeFontDescriptor(int id, std::string_view name, const FaceMetrics& m, int file)
{
    beginObject(id);
    m_buffer.append("<</Type/FontDescriptor/FontName/");
    m_buffer.append(name);
    m_buffer.append("/Flags ");
    integer(m_buffer, m.flags);
    m_buffer.append("/FontBBox[");
    for (int i = 0; i < 4; ++i) {
        if (i)
            m_buffer.push_back(' ');
        integer(m_buffer, m.bbox[i]);
    }
    m_buffer.append("]/ItalicAngle ");
    number(m_buffer, m.italicAngle);
    m_buffer.append("/Ascent ");
    integer(m_buffer, m.ascent);
    m_buffer.append("/Descent ");
    integer(m_buffer, m.descent);
    m_buffer.append("/CapHeight ");
    integer(m_buffer, m.capHeight);
    m_buffer.append("/StemV ");
    integer(m_buffer, m.stemV);
    // Without an embedded program the key is omitted, and the viewer has to find or substitute a
    // font by name.
    if (file) {
        m_buffer.append("/FontFile2 ");
        reference(file);
    }
    m_buffer.append(">>");
    endObject();
}

void Writer::writeToUnicode(int id, const std::vector<bool>& used,
                            const std::vector<char32_t>& chars)
{
    // Each glyph's character, a hundred to a block as CMaps allow.
    std::string cmap = "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
                       "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    std::vector<quint32> mapped;
    // Stops at the shorter vector, and skips glyphs without a character, as mapping them to zero
    // would put null characters into copied text.
    for (size_t g = 0; g < chars.size() && g < used.size(); ++g) {
        if (used[g] && chars[g] != 0)
            mapped.push_back(quint32(g));
    }
    for (size_t i = 0; i < mapped.size(); i += 100) {
        // The last block takes what remains: 250 glyphs make blocks of 100, 100 and 50, each
        // announced with its own count.
        const size_t end = std::min(mapped.size(), i + 100);
        integer(cmap, (long long)(end - i));
        cmap.append(" beginbfchar\n");
        for (size_t k = i; k < end; ++k) {
            cmap.push_back('<');
            hex4(cmap, mapped[k]);
            cmap.append("><");
            utf16Hex(cmap, chars[mapped[k]]);
            cmap.append(">\n");
        }
        cmap.append("endbfchar\n");
    }
    cmap.append("endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n");
    writeStream(id, {}, cmap);
}

void Writer::finish(int catalog, int info)
{
    // Taken before the table is appended, as startxref must give the position of the word xref
    // itself.
    const long long xref = offset();
    m_buffer.append("xref\n0 ");
    integer(m_buffer, (long long)m_offsets.size() + 1);
    m_buffer.append("\n0000000000 65535 f \n");
    char entry[21];
    // Entries follow object numbers, which the vector's order guarantees. A number reserved but
    // never written becomes a free entry with offset zero, so the table has no gaps. An object at
    // byte 1234 gets "0000001234 00000 n".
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
    // Goes by UTF-16 unit, so a character outside the basic plane passes as its two surrogates.
    // "Aé" becomes <FEFF004100E9>.
    for (const QChar c : text)
        hex4(out, c.unicode());
    out.push_back('>');
}

void Writer::hex4(std::string& out, quint32 value)
{
    // Takes the low 16 bits, highest digit first; higher bits are dropped.
    out.push_back(kHex[(value >> 12) & 0xf]);
    out.push_back(kHex[(value >> 8) & 0xf]);
    out.push_back(kHex[(value >> 4) & 0xf]);
    out.push_back(kHex[value & 0xf]);
}

void Writer::utf16Hex(std::string& out, char32_t ucs4)
{
    // Characters above U+FFFF need two units: U+1F600 becomes D83DDE00.
    if (QChar::requiresSurrogates(ucs4)) {
        hex4(out, QChar::highSurrogate(ucs4));
        hex4(out, QChar::lowSurrogate(ucs4));
    } else {
        hex4(out, quint32(ucs4));
    }
}

void Writer::flush()
{
    const char* data = m_buffer.data();
    const qint64 length = qint64(m_buffer.size());
    qint64 done = 0;
    while (done < length) {
        // A device may accept only part of the data, so the loop goes on from where it stopped.
        // Zero counts as failure too, or the loop might never end.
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
    // Moved from buffered to written in one step, so offset() gives the same value before and
    // after a flush.
    m_written += length;
    m_buffer.clear();
}

} // namespace report::pdf
