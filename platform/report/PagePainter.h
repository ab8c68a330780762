#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRgb>
#include <QStringView>
#include <vector>

class QPainter;

namespace report {

class Document;
class Page;
struct PageItem;

// Paints pages of a Document: the one paint path that screen, printer and PDF share.
//
// The painter is left unscaled; coordinates are multiplied by `scale`, the device's pixels per
// point, and fonts are sized to match, so a 6 pt text is 6 pt on any device. The texts of one
// font, colour and baseline that follow each other (the columns of a row) go out as one glyph
// run, looked up in the font's character map without shaping (kerning is off in reports, see
// FontTable): one text object per row instead of one per column keeps PDF files small and fast
// to write. Pen and brush are set only when they change.
class PagePainter
{
public:
    // `document` is not owned and must outlive the painter.
    explicit PagePainter(const Document& document);

    // Paints page `index` (0-based) at `scale` device pixels per point.
    void paint(QPainter& painter, int index, double scale);

private:
    void prepare(QPainter& painter, double scale);
    size_t paintRun(QPainter& painter, const Page& page, size_t first);
    bool appendGlyphs(quint16 fontId, const QRawFont& font, QStringView text, double x, double y);
    bool appendUncached(const QRawFont& font, QStringView text, double x, double y);
    void flushRun(QPainter& painter, const QRawFont& font);
    void paintText(QPainter& painter, const Page& page, const PageItem& item);
    void paintShape(QPainter& painter, const PageItem& item);
    void setTextPen(QPainter& painter, QRgb color);
    const QFont& deviceFont(quint16 id);
    const QRawFont& rawFont(quint16 id);

    const Document& m_document;
    double m_scale = 0;
    int m_dpi = 0;
    std::vector<QFont> m_fonts;
    std::vector<QRawFont> m_rawFonts;
    // Per font, the glyph and advance of each character below kCachedChars met so far (glyph
    // 0 with advance -1: not looked up yet): reports print the same few hundred characters a
    // million times.
    struct Glyph
    {
        quint32 index = 0;
        float advance = -1;
    };
    static constexpr char16_t kCachedChars = 0x3000;
    std::vector<std::vector<Glyph>> m_glyphCache;
    int m_pageCount = 0;
    int m_currentFont = -1;
    bool m_textPen = false;
    QRgb m_textColor = 0;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
    std::vector<quint32> m_glyphBuffer;
    std::vector<QPointF> m_advanceBuffer;
};

} // namespace report
