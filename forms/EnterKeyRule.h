#pragma once

class QAbstractItemView;
class QWidget;

// Enter moves on as Tab does, so that a form can be filled in without the
// mouse; a grid takes it as "next column" and a multi-line text box as a new
// line.
class EnterKeyRule
{
public:
    enum class Action
    {
        NextControl, // the key is kept from the control and the focus moves on
        NextColumn, // the grid's next column (the first after the last) and the grid still sees the
                    // key
        PassOn,     // the control gets the key
    };

    static Action actionFor(const QWidget* focused);
    // Selects the next column of the grid's current row, the first after the last.
    static void advanceColumn(QAbstractItemView* grid);
};
