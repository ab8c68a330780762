#pragma once

#include "platform/report/PdfWriter_p.h"

#include <QHash>
#include <QRawFont>
#include <QStringView>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace report {

class FontTable;

namespace pdf {

struct Face;
struct FaceMetrics;

// The fonts of a document as fonts of the PDF: for each font of the layout, the glyph that
// draws each character and where it leaves the next one; for each face drawn from, the
// glyphs used and their characters, embedded as a subset when the document is done.
//
// The faces are the very files Qt draws from, their glyph indexes unchanged. A character the
// font lacks is drawn from a font that has it (fontconfig's choice), never dropped.
class FontResources
{
public:
    static constexpr quint16 kUnknown = 0xffff; // not looked up yet
    static constexpr quint16 kNone = 0xfffe;    // nothing to draw (a control character, no font)

    // A glyph of a font, for one character: which PDF font draws it, how far on the next one
    // goes in points, and how much further the PDF's own advance of the glyph goes (in
    // thousandths of the size, the sign of a TJ adjustment).
    struct Glyph
    {
        quint32 index = 0;
        quint16 face = kUnknown;
        bool plain = true; // the font's ToUnicode map gives its character
        float kern = 0;
        double advance = 0;
    };

    // A font of the layout, sized as the device draws it.
    struct Font
    {
        QRawFont raw;
        double pointSize = 0;
        quint16 face = 0;   // the PDF font of the face Qt draws from (or the nearest one)
        bool exact = false; // Qt's glyph indexes apply to that face
        // Glyphs by UTF-16 code unit, 256 at a time as they are first met.
        std::array<std::unique_ptr<std::array<Glyph, 256>>, 256> blocks;
        QHash<char32_t, Glyph> astral;
    };

    // `fonts` and `writer` are not owned and must outlive the resources. `scale` is the
    // device's pixels to a point, whose advances the glyphs follow.
    FontResources(const FontTable& fonts, Writer& writer, double scale);
    ~FontResources();
    FontResources(const FontResources&) = delete;
    FontResources& operator=(const FontResources&) = delete;

    // The layout's font `id`.
    Font& font(quint16 id);
    // The glyph of a character of `font` that is one UTF-16 unit, or of any character.
    const Glyph& glyph(Font& font, char16_t unit)
    {
        auto& block = font.blocks[unit >> 8];
        if (!block)
            block = std::make_unique<std::array<Glyph, 256>>();
        Glyph& glyph = (*block)[unit & 0xff];
        if (glyph.face == kUnknown)
            glyph = lookUp(font, unit);
        return glyph;
    }
    const Glyph& astralGlyph(Font& font, char32_t ucs4);
    // How far `text` goes in `font`, in points.
    double measure(Font& font, QStringView text);
    // The resource name of the PDF font `face` (a Glyph's or Font's face).
    const std::string& name(quint16 face) const { return m_pdfFonts[face].name; }

    // Writes every PDF font with the glyphs used.
    void write();
    Writer::NamedObjects names() const;

private:
    // A face as a font of the PDF: the glyphs drawn from it and their characters.
    struct PdfFont
    {
        const Face* face = nullptr;
        const FaceMetrics* metrics = nullptr;
        int object = 0;
        std::string name; // resource name, with its slash
        std::vector<bool> used;
        std::vector<char32_t> chars; // by glyph, the character its ToUnicode entry gives
    };

    Glyph lookUp(Font& font, char32_t ucs4);
    Glyph use(quint16 face, quint32 index, char32_t ucs4, double advance, double pointSize);
    quint16 pdfFont(const Face* face);
    static std::string subsetTag(const FaceMetrics& metrics, int index);

    const FontTable& m_fonts;
    Writer& m_writer;
    double m_scale;
    std::vector<std::unique_ptr<Font>> m_layoutFonts;
    std::vector<PdfFont> m_pdfFonts;
    std::map<const Face*, quint16> m_pdfFontIds;
};

} // namespace pdf
} // namespace report
