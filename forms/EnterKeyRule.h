#pragma once

class QChar;
class QWidget;

// Enter moves on as Tab does, so that a form can be filled in without the
// mouse; a grid takes it as "next column" and a multi-line text box as a new
// line.
class EnterKeyRule
{
public:
    // Applies the rule to a key typed into `focused`. True when the form is
    // to move the focus to its next control; the key is then kept from the
    // control (set to null). In a grid the next column is selected (the first
    // after the last) and the grid still gets the key; in a cell being edited
    // the cell is finished and the key goes no further.
    static bool apply(QWidget* focused, QChar& key);
};
