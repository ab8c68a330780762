#pragma once

#include <QStringList>

namespace materia_prima {

// The lines of a statement indented under the line that opens them.
inline QStringList indented(const QStringList& lines, const QString& indent)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        out.append(indent + line);
    return out;
}

} // namespace materia_prima
