#pragma once

#include "platform/report/FontDescription.h"

#include <QFont>
#include <QHash>
#include <memory>
#include <vector>

namespace report {

// The fonts of a document, each once, addressed by a small id that page items carry.
//
// The layouts ask for Windows families; they are drawn with installed families of the same
// metrics (Arial with Liberation Sans, Verdana with DejaVu Sans), chosen here rather than left
// to the machine's font configuration, so that texts measure and print alike everywhere.
// Hinting and kerning are off: widths then grow linearly with the size, and a text measured
// once at layout fits the same box on screen, paper and PDF.
//
// Fonts are added while a report is laid out and read by a device that may write the pages
// already finished on another thread: an entry never moves once added, so reading the fonts
// of a page handed over by the Document is safe while the layout adds more.
class FontTable
{
public:
    struct Metrics
    {
        // Points.
        float ascent = 0;
        float descent = 0;
        float height = 0;
        float lineSpacing = 0;
    };

    FontTable();

    // The id of `wanted`, added when new.
    quint16 intern(const FontDescription& wanted);
    int count() const { return int(m_entries.size()); }

    const FontDescription& description(quint16 id) const { return m_entries[id]->description; }
    // The font to draw: installed family, size in points.
    const QFont& font(quint16 id) const { return m_entries[id]->font; }
    const Metrics& metrics(quint16 id) const { return m_entries[id]->metrics; }
    // More fonts than a report ever uses; intern() refuses a font beyond them.
    static constexpr int kMaxFonts = 4096;

    // The installed family that stands in for `family`; other names are kept.
    static QString installedFamily(const QString& family);
    static QFont makeFont(const FontDescription& wanted);

private:
    // The id of `wanted` in the table, added when new.
    quint16 find(const FontDescription& wanted);

    struct Entry
    {
        FontDescription description;
        QFont font;
        Metrics metrics;
    };

    // Reserved for kMaxFonts, so adding one never moves the others.
    std::vector<std::unique_ptr<Entry>> m_entries;
    QHash<FontDescription, quint16> m_ids;
    // The fonts asked for last: a band asks for the same few for each of its texts, and
    // comparing with them costs less than hashing the family's name.
    static constexpr int kRecent = 4;
    quint16 m_recent[kRecent] = {};
    int m_recentCount = 0;
    int m_recentNext = 0;
};

} // namespace report
