/*
 * Gives each distinct font description one small id and measures its font on first use. intern
 * looks through a few recent ids and falls back to find, which looks in the hash and adds an entry
 * when there is none. The key is the description as asked for, so "Arial" and "arial" get two ids
 * although both are drawn with Liberation Sans.
 */
#include "platform/report/FontTable.h"

#include "platform/report/MeasuringDevice_p.h"

#include <QFontMetricsF>
#include <algorithm>
#include <stdexcept>

namespace report {

FontTable::FontTable()
{
    m_entries.reserve(kMaxFonts);
}

QString FontTable::installedFamily(const QString& family)
{
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (family.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    return family;
}

QFont FontTable::makeFont(const FontDescription& wanted)
{
    QFont font(installedFamily(wanted.family));
    font.setPointSizeF(wanted.pointSize);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

quint16 FontTable::intern(const FontDescription& wanted)
{
    for (int i = 0; i < m_recentCount; ++i)
        if (m_entries[m_recent[i]]->description == wanted)
            return m_recent[i];
    const quint16 id = find(wanted);
    // A ring of four: after slot 3 comes slot 0, so a fifth font overwrites the one put in first,
    // even if it was used since.
    m_recent[m_recentNext] = id;
    m_recentNext = (m_recentNext + 1) % kRecent;
    m_recentCount = std::min(m_recentCount + 1, kRecent);
    return id;
}

quint16 FontTable::find(const FontDescription& wanted)
{
    const auto found = m_ids.constFind(wanted);
    if (found != m_ids.cend())
        return *found;
    // Checked before anything is added, so ids run from 0 to 4095 and the reserved vector never
    // reallocates.
    if (m_entries.size() >= size_t(kMaxFonts))
        throw std::length_error("a report uses more than 4096 fonts");
    auto entry = std::make_unique<Entry>(Entry{wanted, makeFont(wanted), {}});
    const QFontMetricsF fm(entry->font, measuringDevice());
    const double scale = 1.0 / kMeasuringUnitsPerPoint;
    entry->metrics.ascent = float(fm.ascent() * scale);
    entry->metrics.descent = float(fm.descent() * scale);
    entry->metrics.height = float(fm.height() * scale);
    entry->metrics.lineSpacing = float(fm.lineSpacing() * scale);
    const auto id = quint16(m_entries.size());
    m_entries.push_back(std::move(entry));
    m_ids.insert(wanted, id);
    return id;
}

} // namespace report
