#include "platform/ui/PopupKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace ui {
namespace {

class PopupEscape : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Accepting the override hands the key to the focused control, here the pop-up, as a
        // plain key press instead of a shortcut.
        if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget() &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepEscapeInPopups()
{
    static QPointer<PopupEscape> installed;
    if (installed || !qApp)
        return;
    installed = new PopupEscape(qApp);
    qApp->installEventFilter(installed);
}

} // namespace ui
