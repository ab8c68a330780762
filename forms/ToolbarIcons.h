#pragma once

#include <QIcon>

// The pictures of the toolbar buttons, drawn here in a few strokes so that
// they stay sharp at any size and need no image files.
class ToolbarIcons
{
public:
    enum class Picture
    {
        Exit,
        View,
        Print,
        Export,
        Send,
        Locate,
        Details,
        Chart,
        First,
        Prior,
        Next,
        Last
    };

    static QIcon icon(Picture picture);
};
