#pragma once

#include <QByteArray>
#include <QRawFont>
#include <vector>

namespace report::pdf {

// The font files behind the fonts Qt lays reports out with, for the PDF device: found with
// fontconfig, read with FreeType, embedded as subsets of their TrueType outlines.
//
// Faces are opened once and kept for the life of the process (as fontconfig keeps its own
// cache); the functions may be called from any thread.
struct Face;

// The face of the very file Qt draws `font` from: a file fontconfig lists for the font's
// family, opened with FreeType and checked against Qt's (same glyph count and font header),
// so that the glyph indexes and advances QRawFont gives apply to it unchanged. Null when
// no installed file is that face (a font Qt got from elsewhere).
const Face* exactFace(const QRawFont& font);

// The installed face fontconfig prefers for `font`'s family, weight and slant; for a font
// that has no exactFace(), whose glyphs must then be found by character. Null when there
// is no font at all.
const Face* nearestFace(const QRawFont& font);

// A face that has the character `ucs4`, for characters `font` lacks: among the fonts whose
// character set holds it, the one fontconfig prefers for a family like `font`'s. Null when
// no installed font has it.
const Face* fallbackFace(const QRawFont& font, char32_t ucs4);

// The glyph of `ucs4` in `face`; 0 when it has none.
quint32 glyphForChar(const Face* face, char32_t ucs4);

// What a PDF font descriptor says of a face, in thousandths of the em, and its advances.
struct FaceMetrics
{
    QByteArray postscriptName;
    int unitsPerEm = 1000;
    int glyphCount = 0;
    std::vector<quint16> advances; // by glyph, in font units
    int bbox[4] = {0, 0, 0, 0};
    int ascent = 0;
    int descent = 0;
    int capHeight = 0;
    int stemV = 80;
    double italicAngle = 0;
    int flags = 32;
    bool hasOutlines = false; // TrueType outlines (a glyf table) that subset() can cut

    // The advance of `glyph` in thousandths of the em.
    double width(quint32 glyph) const
    {
        if (advances.empty())
            return 0;
        const quint16 units = glyph < advances.size() ? advances[glyph] : advances.back();
        return units * 1000.0 / unitsPerEm;
    }
};

// Read once per face; the reference stays valid for the life of the process.
const FaceMetrics& metrics(const Face* face);

// A TrueType file of `face` that draws the glyphs marked in `used` (indexed by glyph, glyph 0
// and the parts of composite glyphs always kept) at their own indexes; the other glyphs are
// empty, and the font ends with the last glyph kept. Empty when the face has no TrueType
// outlines.
QByteArray subset(const Face* face, const std::vector<bool>& used);

} // namespace report::pdf
