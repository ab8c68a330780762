#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace ui {

// Shows a window modally and returns when it closes. Tests replace the
// runner so that no test waits for a person.
class ModalRunner
{
public:
    using Runner = std::function<int(QWidget* window)>;

    // A QDialog runs its own loop; any other window gets window modality and
    // a local loop that ends when it is closed or hidden.
    static int exec(QWidget* window);
    static Runner setRunner(Runner runner);
};

} // namespace ui
