/*
 * Builds the pattern by mode: " abc " gives %ABC% for Content, ABC% for StartsWith and %ABC for
 * EndsWith.
 */
#include "lookups/WordSearchPattern.h"

#include "lookups/AsciiCase.h"

QString WordSearchPattern::of(const QString& word, Mode mode)
{
    const QString w = AsciiCase::upper(word.trimmed());
    switch (mode) {
    case Mode::Content:
        return u'%' + w + u'%';
    case Mode::StartsWith:
        return w + u'%';
    case Mode::EndsWith:
        break;
    }
    return u'%' + w;
}
