/*
 * Shifts only code units inside one ASCII range and copies the rest, so upper() turns "Ação" into
 * "AçãO".
 */
#include "lookups/AsciiCase.h"

QString AsciiCase::upper(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return out;
}

QString AsciiCase::lower(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    return out;
}
