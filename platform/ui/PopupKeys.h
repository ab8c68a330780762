#pragma once

namespace ui {

// While a pop-up (a drop-down list, a menu, a calendar) is open, Esc belongs to it: it closes
// the pop-up and nothing else. Without this, a window's own Esc shortcut (close the window)
// would fire first and take everything typed with it. Installed once per application; every
// base window calls it on creation.
void keepEscapeInPopups();

} // namespace ui
