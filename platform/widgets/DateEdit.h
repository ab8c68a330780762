#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace widgets {

// A date typed into the mask "dd/mm/yyyy" or picked from a calendar, with a
// button that empties the box and one that puts today in. An empty box
// reads as the blank mask "  /  /    " and has a null date. From the keyboard,
// Alt+Down or F4 opens the calendar, Enter there picks the day, Esc closes it.
class DateEdit : public QWidget
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // Null when the box is empty or holds no valid date.
    QDate date() const;
    // A null date empties the box.
    void setDate(const QDate& date);
    void clear() { setDate(QDate()); }
    // What the box shows, blanks included: "05/03/2024", "  /  /    ".
    QString text() const;
    // The blank mask.
    static QString emptyText();

    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* calendarButton() const { return m_calendarButton; }
    QToolButton* clearButton() const { return m_clearButton; }
    QToolButton* todayButton() const { return m_todayButton; }
    // The calendar of the pop-up, created when first shown.
    QCalendarWidget* calendar() const { return m_calendar; }

    // Where "today" comes from; tests fix it.
    static void setToday(const QDate& date);

signals:
    void dateChanged(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The buttons' hints follow the session's language.
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void pick(const QDate& date);
    void showCalendar();
    static QDate today();

    QLineEdit* m_edit;
    QToolButton* m_calendarButton;
    QToolButton* m_clearButton;
    QToolButton* m_todayButton;
    QCalendarWidget* m_calendar = nullptr;
    QWidget* m_popup = nullptr;
};

} // namespace widgets
