#pragma once

#include <QTest>

// Types `text` into `widget` key by key. QTest::keyClicks takes only ASCII;
// an accented letter comes as a key event that carries its text, as a
// keyboard layout sends it.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
