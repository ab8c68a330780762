#pragma once

#include <QChar>
#include <QString>

namespace controls {

// The character filter of the numeric edit, kept apart from the widget so that
// every case can be checked on plain text. One call filters one typed
// character; nothing is remembered between calls, so two edit boxes never see
// each other's keys.
//
// Characters are those a keyboard types, with the control codes the edit box
// understands: 3 (copy), 8 (backspace), 22 (paste) and 24 (cut).
class NumKeyFilter
{
public:
    struct State
    {
        QString text;
        int caret = 0;           // where the selection starts, or the caret without one
        int selectionLength = 0; // 0 when nothing is selected
    };

    struct Outcome
    {
        State state; // the text and caret before the character goes in
        QChar key;   // the character to insert; null when it is dropped
        bool beep = false;
    };

    NumKeyFilter(QChar decimalSeparator, int decimals)
        : m_separator(decimalSeparator), m_decimals(decimals)
    {
    }

    Outcome filter(const State& state, QChar key) const;

private:
    static bool isAccepted(QChar key);
    void toggleSign(Outcome& out) const;
    void handleSeparator(Outcome& out) const;
    void limitDecimals(Outcome& out) const;

    QChar m_separator;
    int m_decimals;
};

} // namespace controls
