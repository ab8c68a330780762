#pragma once

#include <QHashFunctions>
#include <QString>

namespace report {

// A font as a layout asks for it. "Arial" and "Verdana" are drawn with metric-compatible
// installed families (see FontTable), so a layout measures the same on every machine.
struct FontDescription
{
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

inline size_t qHash(const FontDescription& font, size_t seed = 0)
{
    return qHashMulti(seed, font.family, font.pointSize, font.bold, font.italic);
}

} // namespace report
