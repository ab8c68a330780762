/*
 * Finds the font files behind Qt's fonts with fontconfig, opens them with FreeType, and reads from
 * them the measures and the subsets a PDF needs. The free functions at the end of the file go
 * through one process-wide registry, which remembers what each search found, or that it found
 * nothing, and guards its maps and faces with one mutex. A face is first sought by identity, then
 * by likeness, or by a character it must have. subset() takes copies of the tables from the
 * registry and builds a new font file from them without holding the lock.
 */
#include "platform/report/PdfFonts_p.h"

#include <QByteArray>
#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace report::pdf {

// An opened font file. Callers know it by its address, which does not change, as the registry owns
// it by pointer and never lets it go.
struct Face
{
    FT_Face ft = nullptr;
    QByteArray head; // what tells the file from another, with the glyph count
    int glyphCount = 0;
    std::unique_ptr<FaceMetrics> metrics; // read when first asked for
};

namespace {

QByteArray sfntTable(FT_Face face, FT_ULong tag)
{
    FT_ULong length = 0;
    // The first call, without a buffer, only asks for the length; the second one fills the array.
    // A missing table and an empty one both give an empty array.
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
        // The glyph count is the 16-bit number after maxp's four-byte version. With a shorter
        // table it stays -1, and isValid() then refuses the identity.
        if (maxp.size() >= 6)
            id.glyphCount = qFromBigEndian<quint16>(maxp.constData() + 4);
        return id;
    }
    static Identity of(FT_Face face) { return {sfntTable(face, TTAG_head), int(face->num_glyphs)}; }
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
    // The caller owns the pattern and has to destroy it.
    FcPattern* pattern = FcPatternCreate();
    const QByteArray family = font.familyName().toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, fcWeight(font));
    FcPatternAddInteger(pattern, FC_SLANT, fcSlant(font));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    return pattern;
}

// Names one face on disk. The index matters for collections, where one file holds several faces.
struct FileRef
{
    QByteArray file;
    int index = 0;

    static bool from(FcPattern* pattern, FileRef& ref)
    {
        FcChar8* file = nullptr;
        if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file)
            return false;
        // The string belongs to the pattern, so it is copied: the reference has to outlive the
        // pattern it came from.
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

// Opens and remembers faces for the whole process. The public methods take the mutex, as one
// FreeType face must not be used from two threads at once. The mutex is not recursive, so a public
// method must not call another while holding it; open() relies on its caller to hold it.
class Registry
{
public:
    // Never destroyed: faces handed out stay valid until the process ends.
    static Registry& instance()
    {
        static Registry* registry = new Registry;
        return *registry;
    }

    const Face* exact(const QRawFont& font)
    {
        const Identity id = Identity::of(font);
        // Without a font header there is nothing to compare files by, so no search is made.
        if (!id.isValid())
            return nullptr;
        const QByteArray key = font.familyName().toUtf8() + '\n' + id.head;
        std::lock_guard lock(m_mutex);
        const auto known = m_exact.constFind(key);
        if (known != m_exact.cend())
            return *known;

        const Face* found = nullptr;
        for (const FileRef& ref : candidates(font)) {
            // A candidate that is another face gives null, and the next one is tried.
            if ((found = open(ref, &id)))
                break;
        }
        // A null is stored as well, so a font without a matching file is searched for only once.
        m_exact.insert(key, found);
        return found;
    }

    const Face* nearest(const QRawFont& font)
    {
        const QByteArray key = likeKey(font);
        std::lock_guard lock(m_mutex);
        const auto known = m_nearest.constFind(key);
        if (known != m_nearest.cend())
            return *known;

        const Face* found = nullptr;
        FcPattern* pattern = patternLike(font);
        // Fontconfig expects both substitutions before a match: the first applies the configured
        // rules and aliases, the second fills in what the pattern leaves open.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FileRef ref;
            // Without an identity to compare, whatever scalable face fontconfig considers closest
            // is taken.
            if (FileRef::from(match, ref))
                found = open(ref, nullptr);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        m_nearest.insert(key, found);
        return found;
    }

    const Face* fallback(const QRawFont& font, char32_t ucs4)
    {
        const std::pair<QByteArray, char32_t> key(likeKey(font), ucs4);
        std::lock_guard lock(m_mutex);
        const auto known = m_fallback.find(key);
        if (known != m_fallback.end())
            return known->second;

        const Face* found = nullptr;
        FcPattern* pattern = patternLike(font);
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, ucs4);
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        // The pattern keeps a reference of its own to the set, so this one can be given up at
        // once.
        FcCharSetDestroy(wanted);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Sorts the fonts by closeness to the pattern. The list is not trimmed: trimming drops
        // fonts that add no characters to those before them, and one of these may be needed when
        // an earlier file cannot be opened.
        if (FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
            for (int i = 0; i < sorted->nfont && !found; ++i) {
                FcPattern* candidate = sorted->fonts[i];
                FcCharSet* chars = nullptr;
                FcBool scalable = FcFalse;
                FileRef ref;
                // Having the character is only one of the things the sort weighs, so each font is
                // checked for it here. The set and the file name belong to the candidate and are
                // not freed.
                if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &chars) != FcResultMatch ||
                    !FcCharSetHasChar(chars, ucs4) ||
                    FcPatternGetBool(candidate, FC_SCALABLE, 0, &scalable) != FcResultMatch ||
                    !scalable || !FileRef::from(candidate, ref))
                    continue;
                found = open(ref, nullptr);
            }
            // Also releases the patterns in the set, so nothing taken from them may be used after
            // this; `ref` holds copies.
            FcFontSetDestroy(sorted);
        }
        FcPatternDestroy(pattern);
        m_fallback.emplace(key, found);
        return found;
    }

private:
    Registry() { FT_Init_FreeType(&m_library); }

    // The key for searches by likeness. It leaves out the size, so one answer serves a font at
    // every size, and it covers the same properties as patternLike().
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
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family.constData()));
        // Fontconfig returns just the properties named here, so those read below must be in this
        // list.
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_STYLE, nullptr);
        if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
            for (int i = 0; i < set->nfont; ++i) {
                FileRef ref;
                if (!FileRef::from(set->fonts[i], ref))
                    continue;
                bool sameStyle = false;
                FcChar8* name = nullptr;
                // A font can carry several style names, for instance in different languages, and a
                // match with one of them is enough. The order only saves opening files: open()
                // decides by identity.
                for (int s = 0;
                     FcPatternGetString(set->fonts[i], FC_STYLE, s, &name) == FcResultMatch; ++s)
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

    // The face of a file, opened once; with `identity`, only when the file is that face.
    const Face* open(const FileRef& ref, const Identity* identity)
    {
        const auto known = m_files.find(ref);
        if (known != m_files.end()) {
            const Face* face = known->second.get();
            // A null entry is a file that opened but is not scalable. A face that fails the
            // comparison stays in the map, as it may be the right one for another font.
            if (!face || (identity && !(*identity == Identity{face->head, face->glyphCount})))
                return nullptr;
            return face;
        }
        if (!m_library)
            return nullptr;
        FT_Face ft = nullptr;
        if (FT_New_Face(m_library, ref.file.constData(), ref.index, &ft) != 0)
            return nullptr;
        const Identity found = Identity::of(ft);
        if (!FT_IS_SCALABLE(ft)) {
            FT_Done_Face(ft);
            // Remembered as null, so the file is not opened again for each font that leads to it.
            m_files.emplace(ref, nullptr);
            return nullptr;
        }
        auto face = std::make_unique<Face>();
        face->ft = ft;
        face->head = found.head;
        face->glyphCount = found.glyphCount;
        // Taken before the pointer moves into the map; the face itself stays where it is.
        const Face* opened = face.get();
        m_files.emplace(ref, std::move(face));
        // Compared only after the face is stored, so a file that is wrong for this font need not
        // be opened again for another.
        if (identity && !(*identity == found))
            return nullptr;
        return opened;
    }

public:
    quint32 glyph(const Face* face, char32_t ucs4)
    {
        std::lock_guard lock(m_mutex);
        // FreeType selects a Unicode character map when it opens a face that has one, and gives 0
        // for a character without a glyph.
        return FT_Get_Char_Index(face->ft, ucs4);
    }

    QByteArray table(const Face* face, FT_ULong tag)
    {
        std::lock_guard lock(m_mutex);
        return sfntTable(face->ft, tag);
    }

    const FaceMetrics& metrics(const Face* face)
    {
        std::lock_guard lock(m_mutex);
        // Read once and never replaced, so the reference stays good after the lock is released.
        if (!face->metrics)
            const_cast<Face*>(face)->metrics = readMetrics(face->ft);
        return *face->metrics;
    }

private:
    static std::unique_ptr<FaceMetrics> readMetrics(FT_Face ft);

    std::mutex m_mutex;
    FT_Library m_library = nullptr;
    std::map<FileRef, std::unique_ptr<Face>> m_files;
    QHash<QByteArray, const Face*> m_exact;
    QHash<QByteArray, const Face*> m_nearest;
    std::map<std::pair<QByteArray, char32_t>, const Face*> m_fallback;
};

} // namespace

namespace {

quint16 u16(const QByteArray& data, qsizetype at)
{
    // Reading past either end gives 0 instead of failing, so the table parsers need not check each
    // field of a cut-off font. The bytes 0x01 0x02 give 258.
    if (at < 0 || at + 2 > data.size())
        return 0;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData()) + at;
    return quint16((bytes[0] << 8) | bytes[1]);
}

qint16 s16(const QByteArray& data, qsizetype at)
{
    return qint16(u16(data, at));
}

quint32 u32(const QByteArray& data, qsizetype at)
{
    return at < 0 || at + 4 > data.size() ? 0 : (quint32(u16(data, at)) << 16) | u16(data, at + 2);
}

void put16(QByteArray& data, qsizetype at, quint16 value)
{
    // Not checked, unlike the readers: the caller must make sure that the bytes exist. Writing
    // detaches a shared QByteArray, so a copy can be changed without touching its source.
    qToBigEndian<quint16>(value, data.data() + at);
}

void put32(QByteArray& data, qsizetype at, quint32 value)
{
    qToBigEndian<quint32>(value, data.data() + at);
}

// The sum of a table's big-endian 32-bit words, the last one padded with zeros.
quint32 checksum(const char* data, qsizetype length)
{
    // The sum wraps at 32 bits, as the format wants. The five bytes 00 00 00 01 80 count as 1 +
    // 0x80000000.
    quint32 sum = 0;
    qsizetype i = 0;
    for (; i + 4 <= length; i += 4)
        sum += qFromBigEndian<quint32>(data + i);
    if (i < length) {
        unsigned char last[4] = {0, 0, 0, 0};
        for (qsizetype k = 0; i + k < length; ++k)
            last[k] = static_cast<unsigned char>(data[i + k]);
        sum += qFromBigEndian<quint32>(last);
    }
    return sum;
}

// Takes literals of exactly four characters and the closing zero, so short table names need their
// padding, as in "cvt ".
constexpr FT_ULong tag(const char (&name)[5])
{
    return FT_MAKE_TAG(name[0], name[1], name[2], name[3]);
}

} // namespace

std::unique_ptr<FaceMetrics> Registry::readMetrics(FT_Face ft)
{
    auto m = std::make_unique<FaceMetrics>();
    if (const char* name = FT_Get_Postscript_Name(ft))
        m->postscriptName = name;
    else
        m->postscriptName = QByteArray(ft->family_name ? ft->family_name : "Font").replace(' ', "");
    // The fallback keeps the scale below from dividing by zero.
    m->unitsPerEm = ft->units_per_EM > 0 ? ft->units_per_EM : 1000;
    m->glyphCount = int(ft->num_glyphs);
    // PDF measures fonts in thousandths of the em: with 2048 units to the em, an ascender of 1900
    // becomes 928.
    const double toThousandths = 1000.0 / m->unitsPerEm;
    const auto scaled = [&](double units) { return int(std::lround(units * toThousandths)); };
    m->bbox[0] = scaled(ft->bbox.xMin);
    m->bbox[1] = scaled(ft->bbox.yMin);
    m->bbox[2] = scaled(ft->bbox.xMax);
    m->bbox[3] = scaled(ft->bbox.yMax);
    m->ascent = scaled(ft->ascender);
    m->descent = scaled(ft->descender);
    // Stands in for the height of capitals unless the OS/2 table, from its version 2 on, gives a
    // real one.
    m->capHeight = m->ascent;
    int weightClass = (ft->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2))) {
        // FreeType sets the version to 0xffff when the font has no usable OS/2 table; the weight
        // then stays the guess from the bold flag.
        if (os2->version != 0xffff) {
            weightClass = os2->usWeightClass;
            if (os2->version >= 2 && os2->sCapHeight > 0)
                m->capHeight = scaled(os2->sCapHeight);
        }
    }
    // The usual estimate of the vertical stems' width from the weight.
    m->stemV = 50 + int(std::lround(std::pow(weightClass / 65.0, 2)));
    bool fixedPitch = FT_IS_FIXED_WIDTH(ft);
    if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST))) {
        // The angle is stored as a 16.16 fixed-point number.
        m->italicAngle = post->italicAngle / 65536.0;
        fixedPitch = fixedPitch || post->isFixedPitch;
    }
    m->flags = 32; // not symbolic: the glyphs are Latin text
    // Bits of the PDF font descriptor: 1 stands for fixed pitch, 64 for italic.
    if (fixedPitch)
        m->flags |= 1;
    if (m->italicAngle != 0 || (ft->style_flags & FT_STYLE_FLAG_ITALIC))
        m->flags |= 64;

    const QByteArray hhea = sfntTable(ft, TTAG_hhea);
    const QByteArray hmtx = sfntTable(ft, TTAG_hmtx);
    // hhea tells how many glyphs have a full four-byte entry in hmtx. The table's real size limits
    // it, so a cut-off table is not read past its end.
    const int longMetrics = std::min<int>(u16(hhea, 34), int(hmtx.size() / 4));
    m->advances.resize(size_t(std::max(m->glyphCount, longMetrics)));
    quint16 last = 0;
    for (size_t g = 0; g < m->advances.size(); ++g) {
        // Glyphs past the full entries share the last advance, which is how a fixed-pitch font can
        // store it once. These values stay in font units, unlike the measures above.
        if (int(g) < longMetrics)
            last = u16(hmtx, qsizetype(g) * 4);
        m->advances[g] = last;
    }
    // Fonts with CFF outlines have neither table, and subset() can only cut the TrueType kind.
    m->hasOutlines = FT_IS_SFNT(ft) && !sfntTable(ft, TTAG_glyf).isEmpty() &&
                     !sfntTable(ft, TTAG_loca).isEmpty();
    return m;
}

const Face* exactFace(const QRawFont& font)
{
    return Registry::instance().exact(font);
}

const Face* nearestFace(const QRawFont& font)
{
    return Registry::instance().nearest(font);
}

const Face* fallbackFace(const QRawFont& font, char32_t ucs4)
{
    return Registry::instance().fallback(font, ucs4);
}

quint32 glyphForChar(const Face* face, char32_t ucs4)
{
    return face ? Registry::instance().glyph(face, ucs4) : 0;
}

// Unlike glyphForChar(), this needs a face that is not null.
const FaceMetrics& metrics(const Face* face)
{
    return Registry::instance().metrics(face);
}

// Builds a smaller TrueType file from the glyphs marked in `used`. Glyphs keep their numbers, as
// pages and composite glyphs refer to them by number: those dropped in the middle become empty
// entries, those at the end disappear. The result is empty when a table it depends on is missing
// or too short.
QByteArray subset(const Face* face, const std::vector<bool>& used)
{
    Registry& registry = Registry::instance();
    QByteArray head = registry.table(face, tag("head"));
    const QByteArray maxp = registry.table(face, tag("maxp"));
    const QByteArray loca = registry.table(face, tag("loca"));
    const QByteArray glyf = registry.table(face, tag("glyf"));
    if (head.size() < 54 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty())
        return {};
    const int glyphCount = registry.metrics(face).glyphCount; // maxp's, as FreeType reads it
    // The head table says at offset 50 which form loca has: 1 for 32-bit offsets, 0 for 16-bit
    // ones.
    const bool longOffsets = s16(head, 50) == 1;
    const auto glyphRange = [&](int g) -> std::pair<quint32, quint32> {
        quint32 from, to;
        if (longOffsets) {
            from = u32(loca, qsizetype(g) * 4);
            to = u32(loca, qsizetype(g + 1) * 4);
        } else {
            // The short form stores half the offset, so a stored 300 means byte 600.
            from = quint32(u16(loca, qsizetype(g) * 2)) * 2;
            to = quint32(u16(loca, qsizetype(g + 1) * 2)) * 2;
        }
        // A range that runs backwards or past the table is treated as an empty glyph, so the reads
        // and copies below stay inside glyf.
        if (to < from || to > quint32(glyf.size()))
            return {0, 0};
        return {from, to};
    };

    // The glyphs kept: those used, glyph 0 (drawn for what has no glyph) and the parts of the
    // composite ones among them.
    std::vector<bool> keep(size_t(glyphCount), false);
    std::vector<int> pending;
    const auto add = [&](int g) {
        // A glyph is queued only the first time it is met, so composites that refer to each other
        // cannot keep the loop going.
        if (g >= 0 && g < glyphCount && !keep[size_t(g)]) {
            keep[size_t(g)] = true;
            pending.push_back(g);
        }
    };
    add(0);
    for (size_t g = 0; g < used.size(); ++g) {
        if (used[g])
            add(int(g));
    }
    while (!pending.empty()) {
        const int g = pending.back();
        pending.pop_back();
        const auto [from, to] = glyphRange(g);
        // The glyph header takes ten bytes and starts with the number of contours, which is
        // negative for a composite. Simple and empty glyphs have no parts to follow.
        if (to - from < 10 || s16(glyf, from) >= 0)
            continue;
        // A composite glyph: flags, glyph index, arguments and transform of each component.
        qsizetype at = qsizetype(from) + 10;
        for (;;) {
            if (at + 4 > qsizetype(to))
                break;
            const quint16 flags = u16(glyf, at);
            add(u16(glyf, at + 2));
            // Flag 0x0001 makes the two arguments words instead of bytes. The transform that
            // follows is one scale (0x0008), two scales (0x0040) or a full matrix (0x0080), at two
            // bytes a number. With flags 0x0021 the component takes 4 + 4 = 8 bytes, and 0x0020
            // says that another follows.
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            if (!(flags & 0x0020))
                break;
        }
    }

    // Glyphs past the last one kept are left out altogether: the font ends there.
    int kept = glyphCount;
    // Glyph 0 is always kept. If 36 and 72 are the only others, the font ends up with 73 glyphs.
    while (kept > 1 && !keep[size_t(kept - 1)])
        --kept;
    QByteArray newMaxp = maxp;
    put16(newMaxp, 4, quint16(kept));
    QByteArray hhea = registry.table(face, tag("hhea"));
    QByteArray hmtx = registry.table(face, tag("hmtx"));
    if (hhea.size() >= 36) {
        const int longMetrics = std::min<int>(u16(hhea, 34), kept);
        put16(hhea, 34, quint16(longMetrics));
        // Full entries take four bytes, the remaining glyphs two. With 73 glyphs, 50 of them full,
        // 200 + 46 = 246 bytes are left.
        hmtx.truncate(
            std::min(hmtx.size(), qsizetype(longMetrics) * 4 + qsizetype(kept - longMetrics) * 2));
    }

    QByteArray newGlyf;
    // One entry more than there are glyphs, since a glyph ends where the next one starts.
    QByteArray newLoca(qsizetype(kept + 1) * 4, Qt::Uninitialized);
    for (int g = 0; g < kept; ++g) {
        // Written for dropped glyphs too: they start where the next one does, which makes them
        // empty.
        put32(newLoca, qsizetype(g) * 4, quint32(newGlyf.size()));
        if (!keep[size_t(g)])
            continue;
        const auto [from, to] = glyphRange(g);
        newGlyf.append(glyf.constData() + from, qsizetype(to - from));
        // Keeps each glyph at a multiple of four bytes; the padding counts as part of the glyph
        // before it.
        while (newGlyf.size() % 4)
            newGlyf.append('\0');
    }
    put32(newLoca, qsizetype(kept) * 4, quint32(newGlyf.size()));
    // Has to be zero while the sums are taken, both for the head table and for the whole file.
    put32(head, 8, 0);  // checkSumAdjustment, set below
    put16(head, 50, 1); // long offsets in loca

    struct Table
    {
        FT_ULong tag;
        QByteArray data;
    };
    std::vector<Table> tables;
    // Tables for naming fonts and mapping characters are left out, as the PDF picks glyphs by
    // number. "cvt ", fpgm and prep stay because the glyphs' hinting instructions depend on them.
    for (const char* name :
         {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"}) {
        const FT_ULong t = FT_MAKE_TAG(name[0], name[1], name[2], name[3]);
        QByteArray data;
        if (t == tag("glyf"))
            data = newGlyf;
        else if (t == tag("loca"))
            data = newLoca;
        else if (t == tag("head"))
            data = head;
        else if (t == tag("maxp"))
            data = newMaxp;
        else if (t == tag("hhea"))
            data = hhea;
        else if (t == tag("hmtx"))
            data = hmtx;
        else
            data = registry.table(face, t);
        // glyf goes in even when it is empty, as loca refers to it; other tables the font lacks
        // are skipped.
        if (!data.isEmpty() || t == tag("glyf"))
            tables.push_back({t, std::move(data)});
    }
    // Already in the order of their tags, as the directory wants them.
    const int count = int(tables.size());
    int power = 1, log2 = 0;
    // Finds the largest power of two not above the count, for the directory's binary search
    // fields. Nine tables give 8 and 3, so the header gets 128, 3 and 144 - 128 = 16.
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    // The header takes 12 bytes and each directory entry 16. They are reserved first, so the
    // tables can be appended and their entries filled in as their places become known.
    QByteArray file(12 + 16 * count, '\0');
    put32(file, 0, 0x00010000);
    put16(file, 4, quint16(count));
    put16(file, 6, quint16(power * 16));
    put16(file, 8, quint16(log2));
    put16(file, 10, quint16(count * 16 - power * 16));
    qsizetype headAt = 0;
    for (int i = 0; i < count; ++i) {
        const Table& table = tables[size_t(i)];
        const qsizetype entry = 12 + 16 * i;
        put32(file, entry, quint32(table.tag));
        put32(file, entry + 4, checksum(table.data.constData(), table.data.size()));
        // The end of the file so far is where this table will start, so this must be read before
        // the append. The length noted leaves out the padding.
        put32(file, entry + 8, quint32(file.size()));
        put32(file, entry + 12, quint32(table.data.size()));
        if (table.tag == tag("head"))
            headAt = file.size();
        file.append(table.data);
        while (file.size() % 4)
            file.append('\0');
    }
    // Makes the whole file add up to the constant that the font format prescribes. It must come
    // last, as any later change to the bytes would spoil the sum.
    put32(file, headAt + 8, 0xB1B0AFBAu - checksum(file.constData(), file.size()));
    return file;
}

} // namespace report::pdf
