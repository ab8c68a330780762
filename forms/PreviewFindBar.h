#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace report {
class Viewer;
class ViewerFind;
} // namespace report

// The preview's find box: a text, Enter (or the next button, F3) for its next match,
// Shift+Enter (the previous button, Shift+F3) for the previous one, Esc to close the box. What
// it found, or that it is searching, is told by statusText() (statusChanged announces it).
class PreviewFindBar : public QWidget
{
    Q_OBJECT
public:
    // `viewer` is not owned and must outlive the bar.
    PreviewFindBar(report::Viewer& viewer, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    report::ViewerFind* find() const { return m_find; }
    QString statusText() const { return m_status; }

    // Shows the box with its text selected, ready to type over.
    void open();
    // Hides the box and takes the marks off the pages, also off those turned to later.
    void close();

    void findNext();
    void findPrevious();

signals:
    void statusChanged(const QString& text);
    // Esc in the box: the window closes it.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void setStatus(const QString& text);
    void take();

    report::ViewerFind* m_find;
    QLabel* m_caption;
    QLineEdit* m_edit;
    QToolButton* m_previous;
    QToolButton* m_next;
    QString m_status;
};
