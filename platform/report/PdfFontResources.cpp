/*
 * Maps the layout's fonts to fonts of the PDF and remembers how each character is drawn. font()
 * sizes a layout font and finds its face, lookUp() picks a glyph from that face or a fallback, and
 * use() records the glyph in the PDF font it belongs to. Those records decide what write() embeds,
 * so write() has to come after the last text. Layout fonts that share a face share one PDF font,
 * whatever their size.
 */
#include "platform/report/PdfFontResources_p.h"

#include "platform/report/FontTable.h"
#include "platform/report/PdfFonts_p.h"

#include <algorithm>

namespace report::pdf {

namespace {

// Characters that print nothing: a font has no glyph for them and a fallback font should not
// be looked for.
bool isInvisible(char32_t ucs4)
{
    const QChar::Category category = QChar::category(ucs4);
    // Tabs and line ends are control characters; the soft hyphen and the zero width joiner are
    // format characters.
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

} // namespace

FontResources::FontResources(const FontTable& fonts, Writer& writer, double scale)
    : m_fonts(fonts), m_writer(writer), m_scale(scale)
{
}

FontResources::~FontResources() = default;

FontResources::Font& FontResources::font(quint16 id)
{
    // Fonts are added in order up to `id`, so a font's place in the list is its id. They are held
    // by pointer, so references handed out survive the list's growth.
    for (auto i = quint16(m_layoutFonts.size()); i <= id; ++i) {
        auto font = std::make_unique<Font>();
        font->pointSize = m_fonts.description(i).pointSize;
        // As PagePainter sizes it: advances at the device's pixels, where Qt rounds them.
        font->raw = QRawFont::fromFont(m_fonts.font(i));
        // A 10 point font on a 300 dpi device is about 41.7 pixels. Advances come back in these
        // pixels and are divided by the same scale to get points.
        font->raw.setPixelSize(font->pointSize * m_scale);
        const Face* face = exactFace(font->raw);
        font->exact = face != nullptr;
        if (!face) {
            qWarning(
                "PDF: no font file is the face of %s %s; its glyphs are looked up by character",
                qPrintable(font->raw.familyName()), qPrintable(font->raw.styleName()));
            face = nearestFace(font->raw);
        }
        font->face = face ? pdfFont(face) : kNone;
        m_layoutFonts.push_back(std::move(font));
    }
    return *m_layoutFonts[id];
}

quint16 FontResources::pdfFont(const Face* face)
{
    const auto known = m_pdfFontIds.find(face);
    if (known != m_pdfFontIds.end())
        return known->second;
    PdfFont font;
    font.face = face;
    font.metrics = &metrics(face);
    // The object number is needed while pages are written, but the font itself can be written only
    // once its glyphs are known.
    font.object = m_writer.reserve();
    const auto id = quint16(m_pdfFonts.size());
    font.name = "/F" + std::to_string(id);
    // At least one entry, so that use() can fall back on index 0 even for a face that reports no
    // glyphs.
    const size_t glyphs = size_t(std::max(font.metrics->glyphCount, 1));
    font.used.assign(glyphs, false);
    font.chars.assign(glyphs, 0);
    m_pdfFonts.push_back(std::move(font));
    m_pdfFontIds.emplace(face, id);
    return id;
}

const FontResources::Glyph& FontResources::astralGlyph(Font& font, char32_t ucs4)
{
    auto found = font.astral.find(ucs4);
    // QHash may move its entries when it grows, so the reference returned is good only until the
    // next new character of this font.
    if (found == font.astral.end())
        found = font.astral.insert(ucs4, lookUp(font, ucs4));
    return *found;
}

double FontResources::measure(Font& font, QStringView text)
{
    const char16_t* units = text.utf16();
    const qsizetype length = text.size();
    double width = 0;
    for (qsizetype i = 0; i < length; ++i) {
        // A surrogate without its partner is looked up as a unit of its own. Looking up also marks
        // the glyph as used, so text that is only measured still adds to the subset.
        if (QChar::isHighSurrogate(units[i]) && i + 1 < length &&
            QChar::isLowSurrogate(units[i + 1])) {
            width += astralGlyph(font, QChar::surrogateToUcs4(units[i], units[i + 1])).advance;
            ++i;
        } else {
            width += glyph(font, units[i]).advance;
        }
    }
    return width;
}

FontResources::Glyph FontResources::use(quint16 face, quint32 index, char32_t ucs4, double advance,
                                        double pointSize)
{
    PdfFont& font = m_pdfFonts[face];
    if (index >= font.used.size())
        index = 0;
    Glyph glyph;
    glyph.index = index;
    glyph.face = face;
    glyph.advance = advance;
    font.used[index] = true;
    // The first character drawn with a glyph owns its ToUnicode entry. If a space and a no-break
    // space share one glyph and the space came first, the no-break space gets plain = false.
    if (font.chars[index] == 0)
        font.chars[index] = ucs4;
    glyph.plain = font.chars[index] == ucs4;
    if (pointSize > 0) {
        // Both sides are in thousandths of the size: a glyph 556 wide that should advance 5.5
        // points at size 10 gives 556 - 550 = 6, to be taken back by a TJ move.
        glyph.kern = float(font.metrics->width(index) - advance * 1000 / pointSize);
    }
    return glyph;
}

FontResources::Glyph FontResources::lookUp(Font& font, char32_t ucs4)
{
    char16_t units[2];
    int length = 1;
    if (QChar::requiresSurrogates(ucs4)) {
        units[0] = QChar::highSurrogate(ucs4);
        units[1] = QChar::lowSurrogate(ucs4);
        length = 2;
    } else {
        units[0] = char16_t(ucs4);
    }
    quint32 index = 0;
    int count = 1;
    if (!font.raw.glyphIndexesForChars(reinterpret_cast<const QChar*>(units), length, &index,
                                       &count) ||
        count != 1)
        index = 0;

    QPointF advance;
    if (index != 0) {
        font.raw.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics);
        const double points = advance.x() / m_scale;
        if (font.exact)
            return use(font.face, index, ucs4, points, font.pointSize);
        // Qt's index means nothing in a face that is only near, so the glyph is found again by
        // character. The advance stays Qt's, which keeps the line as it was laid out.
        if (font.face != kNone) {
            if (const quint32 own = glyphForChar(m_pdfFonts[font.face].face, ucs4))
                return use(font.face, own, ucs4, points, font.pointSize);
        }
    }
    // Checked only now, so an invisible character for which the font does have a glyph is still
    // drawn with it.
    if (isInvisible(ucs4))
        return {0, kNone, true, 0, 0};

    // A character the font lacks: drawn from a font that has it, at its own advance.
    if (const Face* other = fallbackFace(font.raw, ucs4)) {
        const quint16 face = pdfFont(other);
        if (const quint32 fallback = glyphForChar(other, ucs4)) {
            // From thousandths to points: 600 at size 12 is 7.2.
            const double own = m_pdfFonts[face].metrics->width(fallback) * font.pointSize / 1000;
            return use(face, fallback, ucs4, index != 0 ? advance.x() / m_scale : own,
                       font.pointSize);
        }
    }
    // No font has it: the font's empty box, as Qt draws it.
    if (font.face == kNone)
        return {0, kNone, true, 0, 0};
    // The index can still be other than 0 here, when Qt had a glyph but neither the near face nor
    // a fallback did. The box then takes that glyph's advance, so the text after it stays in
    // place.
    font.raw.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics);
    return use(font.face, 0, ucs4, advance.x() / m_scale, font.pointSize);
}

// A subset's tag: six capital letters, the last ones the font's place in the file.
std::string FontResources::subsetTag(const FaceMetrics& metrics, int index)
{
    std::string tag(6, 'A');
    quint32 seed = 0x9e3779b9u;
    for (const char c : metrics.postscriptName)
        seed = (seed ^ quint32(uchar(c))) * 16777619u;
    // Three letters come from the font's name and three from its index written in base 26: index
    // 27 ends the tag in ABB.
    for (int i = 0; i < 3; ++i, seed /= 26)
        tag[size_t(i)] = char('A' + seed % 26);
    for (int i = 5, n = index; i >= 3; --i, n /= 26)
        tag[size_t(i)] = char('A' + n % 26);
    return tag;
}

void FontResources::write()
{
    for (size_t i = 0; i < m_pdfFonts.size(); ++i) {
        const PdfFont& font = m_pdfFonts[i];
        // A face without TrueType outlines cannot be cut down by subset(), so it goes to the
        // writer with an empty program.
        const QByteArray program =
            font.metrics->hasOutlines ? subset(font.face, font.used) : QByteArray();
        m_writer.writeFont(font.object, subsetTag(*font.metrics, int(i)), *font.metrics, font.used,
                           font.chars, program);
    }
}

Writer::NamedObjects FontResources::names() const
{
    Writer::NamedObjects names;
    for (const PdfFont& font : m_pdfFonts)
        names.emplace_back(font.name, font.object);
    return names;
}

} // namespace report::pdf
