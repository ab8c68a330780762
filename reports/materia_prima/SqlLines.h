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

// The lines of an expression with `before` ahead of its first line and `after` behind its last.
inline QStringList framed(const QString& before, QStringList lines, const QString& after)
{
    if (lines.isEmpty())
        return {before + after};
    lines.first().prepend(before);
    lines.last().append(after);
    return lines;
}

} // namespace materia_prima
