#pragma once

#include <QRawFont>

#include <cairo.h>

namespace report::pdf {

// The font files behind the fonts Qt lays reports out with, as cairo faces for the PDF device.
//
// Faces are opened once and kept for the life of the process (as fontconfig keeps its own
// cache); the functions may be called from any thread.

// The face of the very file Qt draws `font` from: a file fontconfig lists for the font's
// family, opened with FreeType and checked against Qt's (same glyph count and font header),
// so that the glyph indexes and advances QRawFont gives apply to it unchanged. Null when
// no installed file is that face (a font Qt got from elsewhere).
cairo_font_face_t* exactFace(const QRawFont& font);

// The installed face fontconfig prefers for `font`'s family, weight and slant; for a font
// that has no exactFace(), whose glyphs must then be found by character. Null when there
// is no font at all.
cairo_font_face_t* nearestFace(const QRawFont& font);

// A face that has the character `ucs4`, for characters `font` lacks: among the fonts whose
// character set holds it, the one fontconfig prefers for a family like `font`'s. Null when
// no installed font has it.
cairo_font_face_t* fallbackFace(const QRawFont& font, char32_t ucs4);

// The glyph of `ucs4` in the face of `font` (a cairo FreeType font); 0 when it has none.
quint32 glyphForChar(cairo_scaled_font_t* font, char32_t ucs4);

} // namespace report::pdf
