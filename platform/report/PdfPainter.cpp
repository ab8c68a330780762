#include "platform/report/PdfPainter_p.h"

#include "platform/report/Document.h"
#include "platform/report/PdfFonts_p.h"

#include <QImage>
#include <algorithm>
#include <cstring>

namespace report {

namespace {

constexpr int kAlignmentMask = 0x0fff;

bool isPlainText(const PageItem& item)
{
    return item.kind == PageItem::Text && item.variable == 0 && !(item.flags & PageItem::ClipToBox);
}

// Items whose ink is their colour alone: texts drawn as laid out, and lines.
bool isInk(const PageItem& item)
{
    return isPlainText(item) || item.kind == PageItem::Line;
}

// Characters that print nothing: a font has no glyph for them and a fallback font should not
// be looked for.
bool isInvisible(char32_t ucs4)
{
    const QChar::Category category = QChar::category(ucs4);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

} // namespace

PdfPainter::PdfPainter(const Document& document, cairo_t* context, int resolution)
    : m_document(document),
      m_cr(context),
      m_scale(std::max(resolution, 1) / 72.0),
      m_options(cairo_font_options_create())
{
    // Outlines and advances as designed: the PDF has no pixels to fit.
    cairo_font_options_set_hint_style(m_options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(m_options, CAIRO_HINT_METRICS_OFF);
}

PdfPainter::~PdfPainter()
{
    for (cairo_scaled_font_t* font : m_scaled)
        cairo_scaled_font_destroy(font);
    for (cairo_surface_t* surface : std::as_const(m_images))
        cairo_surface_destroy(surface);
    cairo_font_options_destroy(m_options);
}

PdfPainter::Font& PdfPainter::font(quint16 id)
{
    const FontTable& fonts = m_document.fonts();
    for (auto i = quint16(m_fonts.size()); i <= id; ++i) {
        auto font = std::make_unique<Font>();
        font->pointSize = fonts.description(i).pointSize;
        // As PagePainter sizes it: advances at the device's pixels, where Qt rounds them.
        font->raw = QRawFont::fromFont(fonts.font(i));
        font->raw.setPixelSize(font->pointSize * m_scale);
        cairo_font_face_t* face = pdf::exactFace(font->raw);
        font->exact = face != nullptr;
        if (!face) {
            qWarning("PDF: no font file is the face of %s %s; its glyphs are looked up by character",
                     qPrintable(font->raw.familyName()), qPrintable(font->raw.styleName()));
            face = pdf::nearestFace(font->raw);
        }
        font->face = face ? scaledFont(face, font->pointSize) : kNone;
        m_fonts.push_back(std::move(font));
    }
    return *m_fonts[id];
}

quint16 PdfPainter::scaledFont(cairo_font_face_t* face, double pointSize)
{
    const auto key = std::make_pair(face, pointSize);
    const auto known = m_scaledIds.find(key);
    if (known != m_scaledIds.end())
        return known->second;
    cairo_matrix_t size;
    cairo_matrix_init_scale(&size, pointSize, pointSize);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    const auto id = quint16(m_scaled.size());
    m_scaled.push_back(cairo_scaled_font_create(face, &size, &identity, m_options));
    m_scaledIds.emplace(key, id);
    return id;
}

inline const PdfPainter::Glyph& PdfPainter::glyph(Font& font, char16_t unit)
{
    auto& block = font.blocks[unit >> 8];
    if (!block)
        block = std::make_unique<std::array<Glyph, 256>>();
    Glyph& glyph = (*block)[unit & 0xff];
    if (glyph.face == kUnknown)
        glyph = lookUp(font, unit);
    return glyph;
}

const PdfPainter::Glyph& PdfPainter::astralGlyph(Font& font, char32_t ucs4)
{
    auto found = font.astral.find(ucs4);
    if (found == font.astral.end())
        found = font.astral.insert(ucs4, lookUp(font, ucs4));
    return *found;
}

PdfPainter::Glyph PdfPainter::lookUp(Font& font, char32_t ucs4)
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
            return {index, font.face, points};
        if (font.face != kNone) {
            if (const quint32 own = pdf::glyphForChar(m_scaled[font.face], ucs4))
                return {own, font.face, points};
        }
    }
    if (isInvisible(ucs4))
        return {0, kNone, 0};

    // A character the font lacks: drawn from a font that has it, at its own advance.
    if (cairo_font_face_t* other = pdf::fallbackFace(font.raw, ucs4)) {
        const quint16 face = scaledFont(other, font.pointSize);
        if (const quint32 fallback = pdf::glyphForChar(m_scaled[face], ucs4)) {
            cairo_glyph_t g{fallback, 0, 0};
            cairo_text_extents_t extents;
            cairo_scaled_font_glyph_extents(m_scaled[face], &g, 1, &extents);
            return {fallback, face, index != 0 ? advance.x() / m_scale : extents.x_advance};
        }
    }
    // No font has it: the font's empty box, as Qt draws it.
    if (font.face == kNone)
        return {0, kNone, 0};
    font.raw.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics);
    return {0, font.face, advance.x() / m_scale};
}

void PdfPainter::setColor(QRgb color)
{
    if (m_color == color)
        return;
    cairo_set_source_rgba(m_cr, qRed(color) / 255.0, qGreen(color) / 255.0, qBlue(color) / 255.0,
                          qAlpha(color) / 255.0);
    m_color = color;
}

void PdfPainter::setScaledFont(quint16 face)
{
    if (m_currentFace == face)
        return;
    cairo_set_scaled_font(m_cr, m_scaled[face]);
    m_currentFace = face;
}

void PdfPainter::forgetState()
{
    m_color.reset();
    m_currentFace = -1;
}

void PdfPainter::paint(const Page& page)
{
    m_pageCount = m_document.printedPageCount();
    const std::vector<PageItem>& items = page.items();
    for (size_t i = 0; i < items.size();) {
        const PageItem& item = items[i];
        if (isInk(item)) {
            i = paintInk(page, i);
            continue;
        }
        if (item.kind == PageItem::Text)
            paintText(page, item);
        else
            paintShape(item);
        ++i;
    }
}

size_t PdfPainter::paintInk(const Page& page, size_t first)
{
    // Texts and lines of one opaque colour that follow each other (the rows of a list with
    // the rules between their columns) are one ink: the order they are painted in cannot
    // show. So the texts go out as one glyph run per font and baseline, and the lines as one
    // path per width: cairo's PDF surface spends its time on every operation it is given.
    // In a colour that is not opaque only neighbours of the same kind are joined.
    const std::vector<PageItem>& items = page.items();
    const QRgb color = items[first].color;
    const bool opaque = qAlpha(color) == 255;
    m_order.clear();
    m_groups.clear();
    for (size_t i = first; i < items.size(); ++i) {
        const PageItem& item = items[i];
        if (!isInk(item) || item.color != color)
            break;
        const InkKey key{item.kind, item.kind == PageItem::Text ? item.font : quint16(0),
                         item.kind == PageItem::Text ? item.baseline : item.penWidth};
        int group;
        if (!m_order.empty() && m_groups[size_t(m_order.back().group)] == key) {
            group = m_order.back().group;
        } else {
            const auto known =
                opaque ? std::find(m_groups.begin(), m_groups.end(), key) : m_groups.end();
            group = int(known - m_groups.begin());
            if (known == m_groups.end())
                m_groups.push_back(key);
        }
        m_order.push_back({group, i});
    }
    std::stable_sort(m_order.begin(), m_order.end(),
                     [](const InkItem& a, const InkItem& b) { return a.group < b.group; });

    setColor(color);
    for (size_t k = 0; k < m_order.size();) {
        const int group = m_order[k].group;
        const PageItem& head = items[m_order[k].index];
        if (head.kind == PageItem::Line) {
            // A pen of no width is the device's thinnest line, one pixel, as Qt draws it.
            cairo_set_line_width(m_cr, head.penWidth > 0 ? head.penWidth : 1 / m_scale);
            cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
            for (; k < m_order.size() && m_order[k].group == group; ++k) {
                const PageItem& item = items[m_order[k].index];
                cairo_move_to(m_cr, item.x, item.y);
                cairo_line_to(m_cr, item.x + item.w, item.y + item.h);
            }
            cairo_stroke(m_cr);
            continue;
        }
        Font& font = this->font(head.font);
        m_runFace = font.face;
        for (; k < m_order.size() && m_order[k].group == group; ++k) {
            const PageItem& item = items[m_order[k].index];
            appendText(font, page.text(item), item.originX, item.baseline);
        }
        flushRun();
    }
    return first + m_order.size();
}

namespace {

// Appends `ucs4` to `out` as UTF-8; returns the number of bytes.
int appendUtf8(std::string& out, char32_t ucs4)
{
    if (ucs4 < 0x80) {
        out.push_back(char(ucs4));
        return 1;
    }
    if (ucs4 < 0x800) {
        out.push_back(char(0xc0 | (ucs4 >> 6)));
        out.push_back(char(0x80 | (ucs4 & 0x3f)));
        return 2;
    }
    if (ucs4 < 0x10000) {
        out.push_back(char(0xe0 | (ucs4 >> 12)));
        out.push_back(char(0x80 | ((ucs4 >> 6) & 0x3f)));
        out.push_back(char(0x80 | (ucs4 & 0x3f)));
        return 3;
    }
    out.push_back(char(0xf0 | (ucs4 >> 18)));
    out.push_back(char(0x80 | ((ucs4 >> 12) & 0x3f)));
    out.push_back(char(0x80 | ((ucs4 >> 6) & 0x3f)));
    out.push_back(char(0x80 | (ucs4 & 0x3f)));
    return 4;
}

} // namespace

double PdfPainter::appendText(Font& font, QStringView text, double x, double y)
{
    const char16_t* units = text.utf16();
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        char32_t ucs4 = units[i];
        const Glyph* g;
        if (QChar::isHighSurrogate(units[i]) && i + 1 < length &&
            QChar::isLowSurrogate(units[i + 1])) {
            ucs4 = QChar::surrogateToUcs4(units[i], units[i + 1]);
            g = &astralGlyph(font, ucs4);
            ++i;
        } else {
            g = &glyph(font, units[i]);
        }
        // Each glyph goes with the character it stands for, so that the PDF's text is the
        // report's, also where one glyph serves several characters (a space and a no-break
        // space) or a character has no glyph of its own.
        if (g->face == m_runFace && g->face != kNone) {
            m_run.push_back({g->index, x, y});
            m_clusters.push_back({appendUtf8(m_text, ucs4), 1});
        } else if (g->face != kNone) {
            m_strays.push_back({g->face, {g->index, x, y}, ucs4});
        }
        x += g->advance;
    }
    return x;
}

void PdfPainter::showRun()
{
    cairo_show_text_glyphs(m_cr, m_text.data(), int(m_text.size()), m_run.data(),
                           int(m_run.size()), m_clusters.data(), int(m_clusters.size()),
                           cairo_text_cluster_flags_t(0));
    m_run.clear();
    m_text.clear();
    m_clusters.clear();
}

void PdfPainter::clearRun()
{
    m_run.clear();
    m_text.clear();
    m_clusters.clear();
    m_strays.clear();
}

void PdfPainter::flushRun()
{
    if (!m_run.empty()) {
        setScaledFont(m_runFace);
        showRun();
    }
    if (m_strays.empty())
        return;
    std::stable_sort(m_strays.begin(), m_strays.end(),
                     [](const Stray& a, const Stray& b) { return a.face < b.face; });
    for (size_t i = 0; i < m_strays.size();) {
        const quint16 face = m_strays[i].face;
        for (; i < m_strays.size() && m_strays[i].face == face; ++i) {
            m_run.push_back(m_strays[i].glyph);
            m_clusters.push_back({appendUtf8(m_text, m_strays[i].ucs4), 1});
        }
        setScaledFont(face);
        showRun();
    }
    m_strays.clear();
}

void PdfPainter::paintText(const Page& page, const PageItem& item)
{
    Font& font = this->font(item.font);
    m_runFace = font.face;
    setColor(item.color);
    if (item.variable != 0) {
        paintPageNumber(page, item, font);
        return;
    }
    // Clipped to its box, widened to the font's height as PagePainter does.
    const FontTable::Metrics& fm = m_document.fonts().metrics(item.font);
    const double top = std::min<double>(item.y, item.baseline - fm.ascent);
    const double bottom = std::max<double>(item.y + item.h, item.baseline + fm.descent);
    cairo_save(m_cr);
    cairo_rectangle(m_cr, item.x, top, item.w, bottom - top);
    cairo_clip(m_cr);
    appendText(font, page.text(item), item.originX, item.baseline);
    flushRun();
    cairo_restore(m_cr);
    forgetState();
}

void PdfPainter::paintPageNumber(const Page& page, const PageItem& item, Font& font)
{
    // Aligned in its box as QPainter::drawText(box, flags, text) aligns one line: the line is
    // as high as the font's ascent and descent, as wide as its advances. The font is the
    // layout's own size; Qt would round it to whole pixels of the device (at 300 dpi 8 pt
    // comes out 7.92 pt), which the layout never measured.
    const QString text = page.displayText(item, m_pageCount);
    const int flags = item.flags & kAlignmentMask;
    const FontTable::Metrics& fm = m_document.fonts().metrics(item.font);
    const double width = appendText(font, text, 0, 0);
    clearRun();
    const double height = double(fm.ascent) + fm.descent;
    double x = item.x;
    if (flags & Qt::AlignRight)
        x += item.w - width;
    else if (flags & Qt::AlignHCenter)
        x += (item.w - width) / 2;
    double y = item.y;
    if (flags & Qt::AlignBottom)
        y += item.h - height;
    else if (flags & Qt::AlignVCenter)
        y += (item.h - height) / 2;
    // Qt clips a text that does not fit its box to the box.
    const bool clip = !(flags & Qt::TextDontClip) &&
                      (x < item.x || y < item.y || x + width > double(item.x) + item.w ||
                       y + height > double(item.y) + item.h);
    if (clip) {
        cairo_save(m_cr);
        cairo_rectangle(m_cr, item.x, item.y, item.w, item.h);
        cairo_clip(m_cr);
    }
    appendText(font, text, x, y + fm.ascent);
    flushRun();
    if (clip) {
        cairo_restore(m_cr);
        forgetState();
    }
}

void PdfPainter::paintShape(const PageItem& item)
{
    switch (item.kind) {
    case PageItem::Line: // paintInk()
        break;
    case PageItem::Rect: {
        const bool outlined = item.penWidth > 0;
        cairo_rectangle(m_cr, item.x, item.y, item.w, item.h);
        if (qAlpha(item.fill) > 0) {
            setColor(item.fill);
            if (outlined)
                cairo_fill_preserve(m_cr);
            else
                cairo_fill(m_cr);
        }
        if (outlined) {
            setColor(item.color);
            cairo_set_line_width(m_cr, item.penWidth);
            cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_SQUARE);
            cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
            cairo_stroke(m_cr);
        }
        cairo_new_path(m_cr);
        break;
    }
    case PageItem::Image:
        paintImage(item);
        break;
    case PageItem::Text:
        break;
    }
}

cairo_surface_t* PdfPainter::imageSurface(quint32 ref)
{
    // One surface per image of the document: the PDF then holds each image once.
    const auto known = m_images.constFind(ref);
    if (known != m_images.cend())
        return *known;
    const QImage image = m_document.image(ref);
    cairo_surface_t* surface = nullptr;
    if (!image.isNull()) {
        const bool alpha = image.hasAlphaChannel();
        const QImage pixels = image.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
        surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                             pixels.width(), pixels.height());
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
            cairo_surface_flush(surface);
            unsigned char* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            // Both are 32-bit native-endian ARGB, premultiplied where there is alpha.
            for (int y = 0; y < pixels.height(); ++y)
                std::memcpy(data + qsizetype(y) * stride, pixels.constScanLine(y),
                            size_t(pixels.width()) * 4);
            cairo_surface_mark_dirty(surface);
        } else {
            cairo_surface_destroy(surface);
            surface = nullptr;
        }
    }
    m_images.insert(ref, surface);
    return surface;
}

void PdfPainter::paintImage(const PageItem& item)
{
    cairo_surface_t* surface = imageSurface(item.ref);
    if (!surface || item.w <= 0 || item.h <= 0)
        return;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    cairo_save(m_cr);
    cairo_translate(m_cr, item.x, item.y);
    cairo_scale(m_cr, item.w / width, item.h / height);
    cairo_set_source_surface(m_cr, surface, 0, 0);
    // Pixels as they are, not smoothed, as QPainter writes them without SmoothPixmapTransform.
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_FAST);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
    forgetState();
}

} // namespace report
