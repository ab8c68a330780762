#pragma once

#include <QApplication>

namespace ui {

// The hourglass for the whole application while a long piece of work runs; the default cursor
// comes back on every way out, failures included.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace ui
