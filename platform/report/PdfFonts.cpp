#include "platform/report/PdfFonts_p.h"

#include <QByteArray>
#include <QHash>
#include <QtEndian>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace report::pdf {

namespace {

QByteArray sfntTable(FT_Face face, FT_ULong tag)
{
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0)
        return {};
    QByteArray data(qsizetype(length), Qt::Uninitialized);
    if (FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte*>(data.data()), &length) != 0)
        return {};
    return data;
}

// What tells one font file from another, as Qt reads it: the font header (version, dates,
// checksum, units, bounds) and the glyph count.
struct Identity
{
    QByteArray head;
    int glyphCount = -1;

    static Identity of(const QRawFont& font)
    {
        Identity id;
        id.head = font.fontTable("head");
        const QByteArray maxp = font.fontTable("maxp");
        if (maxp.size() >= 6)
            id.glyphCount = qFromBigEndian<quint16>(maxp.constData() + 4);
        return id;
    }
    static Identity of(FT_Face face)
    {
        return {sfntTable(face, TTAG_head), int(face->num_glyphs)};
    }
    bool isValid() const { return !head.isEmpty() && glyphCount > 0; }
    bool operator==(const Identity& other) const = default;
};

int fcWeight(const QRawFont& font)
{
    // Qt's weights are OpenType's (100 to 900).
    return FcWeightFromOpenType(font.weight());
}

int fcSlant(const QRawFont& font)
{
    switch (font.style()) {
    case QFont::StyleItalic:
        return FC_SLANT_ITALIC;
    case QFont::StyleOblique:
        return FC_SLANT_OBLIQUE;
    case QFont::StyleNormal:
        break;
    }
    return FC_SLANT_ROMAN;
}

// A fontconfig pattern asking for `font`'s family, weight and slant.
FcPattern* patternLike(const QRawFont& font)
{
    FcPattern* pattern = FcPatternCreate();
    const QByteArray family = font.familyName().toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, fcWeight(font));
    FcPatternAddInteger(pattern, FC_SLANT, fcSlant(font));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    return pattern;
}

struct FileRef
{
    QByteArray file;
    int index = 0;

    static bool from(FcPattern* pattern, FileRef& ref)
    {
        FcChar8* file = nullptr;
        if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file)
            return false;
        ref.file = QByteArray(reinterpret_cast<const char*>(file));
        if (FcPatternGetInteger(pattern, FC_INDEX, 0, &ref.index) != FcResultMatch)
            ref.index = 0;
        return true;
    }
    bool operator<(const FileRef& other) const
    {
        return std::tie(file, index) < std::tie(other.file, other.index);
    }
};

class Registry
{
public:
    // Never destroyed: cairo keeps recently used fonts in caches of its own until the process
    // ends, and their faces must stay valid as long.
    static Registry& instance()
    {
        static Registry* registry = new Registry;
        return *registry;
    }

    cairo_font_face_t* exact(const QRawFont& font)
    {
        const Identity id = Identity::of(font);
        if (!id.isValid())
            return nullptr;
        const QByteArray key = font.familyName().toUtf8() + '\n' + id.head;
        std::lock_guard lock(m_mutex);
        const auto known = m_exact.constFind(key);
        if (known != m_exact.cend())
            return *known;

        cairo_font_face_t* found = nullptr;
        for (const FileRef& ref : candidates(font)) {
            if ((found = open(ref, &id)))
                break;
        }
        m_exact.insert(key, found);
        return found;
    }

    cairo_font_face_t* nearest(const QRawFont& font)
    {
        const QByteArray key = likeKey(font);
        std::lock_guard lock(m_mutex);
        const auto known = m_nearest.constFind(key);
        if (known != m_nearest.cend())
            return *known;

        cairo_font_face_t* found = nullptr;
        FcPattern* pattern = patternLike(font);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FileRef ref;
            if (FileRef::from(match, ref))
                found = open(ref, nullptr);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        m_nearest.insert(key, found);
        return found;
    }

    cairo_font_face_t* fallback(const QRawFont& font, char32_t ucs4)
    {
        const std::pair<QByteArray, char32_t> key(likeKey(font), ucs4);
        std::lock_guard lock(m_mutex);
        const auto known = m_fallback.find(key);
        if (known != m_fallback.end())
            return known->second;

        cairo_font_face_t* found = nullptr;
        FcPattern* pattern = patternLike(font);
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, ucs4);
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        FcCharSetDestroy(wanted);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
            for (int i = 0; i < sorted->nfont && !found; ++i) {
                FcPattern* candidate = sorted->fonts[i];
                FcCharSet* chars = nullptr;
                FcBool scalable = FcFalse;
                FileRef ref;
                if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &chars) != FcResultMatch ||
                    !FcCharSetHasChar(chars, ucs4) ||
                    FcPatternGetBool(candidate, FC_SCALABLE, 0, &scalable) != FcResultMatch ||
                    !scalable || !FileRef::from(candidate, ref))
                    continue;
                found = open(ref, nullptr);
            }
            FcFontSetDestroy(sorted);
        }
        FcPatternDestroy(pattern);
        m_fallback.emplace(key, found);
        return found;
    }

private:
    Registry() { FT_Init_FreeType(&m_library); }

    static QByteArray likeKey(const QRawFont& font)
    {
        return font.familyName().toUtf8() + '\n' + QByteArray::number(font.weight()) + '\n' +
               QByteArray::number(int(font.style()));
    }

    // The files fontconfig lists under the font's family, those of its style name first.
    std::vector<FileRef> candidates(const QRawFont& font)
    {
        std::vector<FileRef> first;
        std::vector<FileRef> then;
        FcPattern* pattern = FcPatternCreate();
        const QByteArray family = font.familyName().toUtf8();
        const QByteArray style = font.styleName().toUtf8();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_STYLE, nullptr);
        if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
            for (int i = 0; i < set->nfont; ++i) {
                FileRef ref;
                if (!FileRef::from(set->fonts[i], ref))
                    continue;
                bool sameStyle = false;
                FcChar8* name = nullptr;
                for (int s = 0; FcPatternGetString(set->fonts[i], FC_STYLE, s, &name) == FcResultMatch; ++s)
                    sameStyle = sameStyle || style == reinterpret_cast<const char*>(name);
                (sameStyle ? first : then).push_back(ref);
            }
            FcFontSetDestroy(set);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        first.insert(first.end(), then.begin(), then.end());
        return first;
    }

    // The cairo face of a file, opened once; with `identity`, only when the file is that face.
    cairo_font_face_t* open(const FileRef& ref, const Identity* identity)
    {
        // Once cairo has a face, FreeType's may be in use by another thread: what is compared
        // then is what was read from it when it was opened.
        const auto known = m_files.find(ref);
        if (known != m_files.end()) {
            if (identity && !(*identity == known->second.identity))
                return nullptr;
            return known->second.cairo;
        }
        if (!m_library)
            return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Face(m_library, ref.file.constData(), ref.index, &face) != 0)
            return nullptr;
        const Identity found = Identity::of(face);
        if (!FT_IS_SCALABLE(face) || (identity && !(*identity == found))) {
            FT_Done_Face(face);
            return nullptr;
        }
        // Outlines as designed: positions come from the report's layout, never from hinting.
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
        if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(cairoFace);
            FT_Done_Face(face);
            return nullptr;
        }
        m_files.emplace(ref, Face{face, cairoFace, found});
        return cairoFace;
    }

    struct Face
    {
        FT_Face ft = nullptr;
        cairo_font_face_t* cairo = nullptr;
        Identity identity;
    };

    std::mutex m_mutex;
    FT_Library m_library = nullptr;
    std::map<FileRef, Face> m_files;
    QHash<QByteArray, cairo_font_face_t*> m_exact;
    QHash<QByteArray, cairo_font_face_t*> m_nearest;
    std::map<std::pair<QByteArray, char32_t>, cairo_font_face_t*> m_fallback;
};

} // namespace

cairo_font_face_t* exactFace(const QRawFont& font)
{
    return Registry::instance().exact(font);
}

cairo_font_face_t* nearestFace(const QRawFont& font)
{
    return Registry::instance().nearest(font);
}

cairo_font_face_t* fallbackFace(const QRawFont& font, char32_t ucs4)
{
    return Registry::instance().fallback(font, ucs4);
}

quint32 glyphForChar(cairo_scaled_font_t* font, char32_t ucs4)
{
    FT_Face face = cairo_ft_scaled_font_lock_face(font);
    if (!face)
        return 0;
    const FT_UInt glyph = FT_Get_Char_Index(face, ucs4);
    cairo_ft_scaled_font_unlock_face(font);
    return glyph;
}

} // namespace report::pdf
