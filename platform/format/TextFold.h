#pragma once

#include <QString>

namespace format {

// Texts as a search that ignores case and accents compares them: every character becomes its
// base letter in small case ("Fêmeas" -> "femeas", "AÇÃO" -> "acao"). Character by character,
// so a position in the folded text is the same position in the original (what a highlight of
// the match needs).
class TextFold
{
public:
    static QChar fold(QChar c);
    static QString fold(QStringView text);
};

} // namespace format
