#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Lets a form see every key typed into any of its controls before the
// control does. The handler gets the focused control and the typed
// character; setting the character to null keeps it from the control.
class KeyPreview : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(QWidget* focused, QChar& key)>;

    // Watches the keys of `form`'s window; lives as a child of the form.
    KeyPreview(QWidget* form, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_form;
    Handler m_handler;
};
