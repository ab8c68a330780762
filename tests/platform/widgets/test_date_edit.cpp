/*
 * Drives the date box with key presses, button clicks and calendar signals, and checks its text,
 * its date and whether the calendar shows. Text and date are compared separately because an
 * unfinished or impossible entry keeps its characters while date() is null. The day taken as today
 * is set through a static function, so it is shared by every DateEdit in the process, and the test
 * that fixes it clears it at its end.
 */
#include "platform/widgets/DateEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using widgets::DateEdit;

class TestDateEdit : public QObject
{
    Q_OBJECT

private slots:
    void typedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // An empty box still shows its two slashes, with blanks for the ten-character date.
        QTest::newRow("nothing") << ""
                                 << "  /  /    " << QDate();
        // The digits fill day, month and year in that order and pass over the slashes.
        QTest::newRow("whole date") << "05032024"
                                    << "05/03/2024" << QDate(2024, 3, 5);
        // February 2024 has 29 days, so the text stays as typed but gives no date.
        QTest::newRow("day that does not exist") << "31022024"
                                                 << "31/02/2024" << QDate();
        QTest::newRow("half a date") << "0503"
                                     << "05/03/    " << QDate();
        // A refused letter does not move the cursor, so 05 still lands in the day.
        QTest::newRow("letters are refused") << "ab05"
                                             << "05/  /    " << QDate();
    }
    void typedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        DateEdit edit;
        edit.show();
        edit.setFocus();
        // Typing has to start at the first day position; from further right the same digits would
        // fill other parts.
        edit.lineEdit()->setCursorPosition(0);
        QTest::keyClicks(edit.lineEdit(), typed);
        QCOMPARE(edit.text(), text);
        QCOMPARE(edit.date(), date);
    }

    void buttonsClearAndFillToday()
    {
        // A fixed day keeps the expected texts independent of the clock.
        DateEdit::setToday(QDate(2026, 12, 15));
        DateEdit edit;
        QSignalSpy changed(&edit, &DateEdit::dateChanged);
        edit.show();
        edit.todayButton()->click();
        QCOMPARE(edit.text(), QStringLiteral("15/12/2026"));
        edit.clearButton()->click();
        QCOMPARE(edit.text(), DateEdit::emptyText());
        QVERIFY(edit.date().isNull());
        // One signal for the today button and one for the clear button.
        QCOMPARE(changed.count(), 2);

        edit.calendarButton()->click();
        QVERIFY(edit.calendar()->isVisible());
        // The pictures are saved only when the variable is set, and no check depends on them.
        if (qEnvironmentVariableIsSet("MP_SCREENSHOTS")) {
            edit.grab().save(qEnvironmentVariable("MP_SCREENSHOTS") +
                             QStringLiteral("/date_edit.png"));
            edit.calendar()->window()->grab().save(qEnvironmentVariable("MP_SCREENSHOTS") +
                                                   QStringLiteral("/date_edit_calendar.png"));
        }
        // The box was cleared above, so the calendar falls back on the fixed today.
        QCOMPARE(edit.calendar()->selectedDate(), QDate(2026, 12, 15));
        // Emitted by hand in place of a mouse click on a day.
        emit edit.calendar()->clicked(QDate(2026, 1, 2));
        QCOMPARE(edit.text(), QStringLiteral("02/01/2026"));
        QVERIFY(!edit.calendar()->isVisible());
        DateEdit::setToday(QDate());
    }

    void keyboardCalendar_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    }

    // The calendar from the keyboard: opened from the box, a day chosen with the arrows and
    // Enter, or left with Esc and the typed date kept.
    void keyboardCalendar()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        DateEdit edit;
        edit.show();
        QApplication::setActiveWindow(&edit);
        edit.setDate(QDate(2026, 3, 10));
        edit.setFocus();
        QTest::keyClick(edit.lineEdit(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(edit.calendar() && edit.calendar()->isVisible());
        // The arrows have to go to the widget that has the focus inside the calendar, not to the
        // box.
        QWidget* days = QApplication::focusWidget();
        QVERIFY(edit.calendar()->isAncestorOf(days));
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        QCOMPARE(edit.date(), QDate(2026, 3, 11));
        QVERIFY(!edit.calendar()->isVisible());
        QVERIFY(edit.lineEdit()->hasFocus());

        // Second round: Right moves on to the 12th, but Esc drops that choice and the 11th stays.
        QTest::keyClick(edit.lineEdit(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(edit.calendar()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Runs the event loop while waiting, so the calendar may close a little after the key.
        QTRY_VERIFY(!edit.calendar()->isVisible());
        QCOMPARE(edit.date(), QDate(2026, 3, 11));
    }
};

QTEST_MAIN(TestDateEdit)
#include "test_date_edit.moc"
