#pragma once

#include <QString>

// Case changes of the search dialogs touch the letters a-z and A-Z only:
// accented letters stay as typed, so a value is compared exactly as the
// user wrote it apart from plain ASCII letters.
class AsciiCase
{
public:
    static QString upper(const QString& text);
    static QString lower(const QString& text);
};
