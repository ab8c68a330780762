/*
 * Drives TNumEdit with simulated keys, clicks and focus changes, and checks its text, caret,
 * painting, signals and beeps; the number parser is tested directly. Tests that depend on focus
 * create a NumEditWindow, which shows two boxes, focuses the first and counts beeps until it is
 * destroyed. The beep player is installed through a static call and not per box, so two such
 * windows should not be alive at once.
 */
#include "controls/Beep.h"
#include "controls/NumberText.h"
#include "controls/TNumEdit.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// A window with two number boxes, the first focused, and a beep counter.
struct NumEditWindow
{
    // Owns both boxes as child widgets, so the pointers below must not be deleted.
    QWidget window;
    TNumEdit* edit;
    TNumEdit* next;
    // Raised by the player lambda, which holds a pointer to this object; the object must therefore
    // stay where it was built.
    int beeps = 0;

    NumEditWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        edit->setObjectName(QStringLiteral("NumEdit1"));
        next = new TNumEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        controls::Beep::setPlayer([this] { ++beeps; });
        window.show();
        QApplication::setActiveWindow(&window);
        // A window that does not become active gives a warning here, and the tests then fail at
        // their own focus checks.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("window not active");
        // Comes after the wait because a widget has keyboard focus only while its window is
        // active.
        edit->setFocus();
    }
    // The player goes before the members are destroyed, so a beep during the window's teardown
    // cannot reach a dead counter.
    ~NumEditWindow() { controls::Beep::setPlayer({}); }
};

// Qt Test runs a slot once per row of the table filled by the slot of the same name with _data
// behind it.
class TestNumEdit : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("grouped") << "1.234,56" << 1234.56;
        QTest::newRow("negative") << "-12" << -12.0;
        QTest::newRow("empty") << "" << 0.0;
        // A minus counts as a sign in front of the digits and is ignored behind them.
        QTest::newRow("minus behind") << "12-" << 12.0;
        // Comparison treats -0.0 and 0.0 as equal, so this row does not tell which of the two
        // comes back.
        QTest::newRow("minus zero") << "-0" << 0.0;
        // The letter and the second comma drop out, which leaves "1,23".
        QTest::newRow("second separator dropped") << "a1,2,3" << 1.23;
        QTest::newRow("separator last") << "12," << 12.0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(controls::NumberText::parse(text), value);
    }

    // A row gives the box before the key, the key, and the box after it. Caret positions count the
    // gaps between characters: 0 is before the first one, and 4 is behind "1,23".
    void filter_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<int>("key"); // a Qt::Key with its character
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");
        QTest::addColumn<bool>("beep");

        QTest::newRow("digit past the decimals")
            << 2 << "1,23" << 4 << false << int('4') << "1,23" << 4 << true;
        // The 9 goes in at position 2 and gives "1,923"; the digit beyond two decimals falls off
        // the end, leaving "1,92".
        QTest::newRow("digit inside full decimals")
            << 2 << "1,23" << 2 << false << int('9') << "1,92" << 3 << false;
        QTest::newRow("comma without decimals")
            << 0 << "12" << 2 << false << int(',') << "12" << 2 << true;
        QTest::newRow("full stop becomes comma")
            << 2 << "12" << 2 << false << int('.') << "12," << 3 << false;
        QTest::newRow("digit before the minus")
            << 2 << "-5" << 0 << false << int('3') << "-5" << 0 << true;
        QTest::newRow("minus removes the sign")
            << 2 << "-5" << 0 << false << int('-') << "5" << 0 << false;
        // The caret moves from 2 to 3 because the sign shifts the text, so it stays behind the
        // same digit.
        QTest::newRow("minus adds the sign")
            << 2 << "12" << 2 << false << int('-') << "-12" << 3 << false;
        // With everything selected the minus replaces the text instead of toggling its sign.
        QTest::newRow("minus over everything")
            << 2 << "12" << 0 << true << int('-') << "-" << 1 << false;
        QTest::newRow("comma jumps behind the comma")
            << 2 << "12,5" << 0 << false << int(',') << "12,5" << 3 << false;
        // The comma at position 1 gives "1,2345", which is cut to two decimals.
        QTest::newRow("comma cuts surplus digits")
            << 2 << "12345" << 1 << false << int(',') << "1,23" << 2 << false;
        QTest::newRow("letter") << 2 << "12" << 2 << false << int('a') << "12" << 2 << true;
        QTest::newRow("enter") << 2 << "12" << 2 << false << int(Qt::Key_Return) << "12" << 2
                               << true;
        // Full decimals block a further digit at the end but must not block deleting.
        QTest::newRow("backspace in full decimals")
            << 2 << "1,23" << 3 << false << int(Qt::Key_Backspace) << "1,3" << 2 << false;
        QTest::newRow("backspace at the end")
            << 2 << "1,23" << 4 << false << int(Qt::Key_Backspace) << "1,2" << 3 << false;
    }
    void filter()
    {
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, selectAll);
        QFETCH(int, key);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);
        QFETCH(bool, beep);

        NumEditWindow w;
        QVERIFY(w.edit->hasFocus());
        w.edit->setDecimals(decimals);
        // Set after the decimals, since setDecimals() can rewrite the text. The caret follows last
        // because setText() moves it to the end.
        w.edit->setText(text);
        if (selectAll)
            w.edit->selectAll();
        else
            w.edit->setCursorPosition(caret);
        // Printable characters are sent as characters, so 'a' stays lower case. Return and
        // Backspace have Qt::Key values far above 127 and take the other branch.
        if (key < 128 && key >= 32)
            QTest::keyClick(w.edit, char(key));
        else
            QTest::keyClick(w.edit, Qt::Key(key));
        QCOMPARE(w.edit->text(), after);
        QCOMPARE(w.edit->cursorPosition(), caretAfter);
        QCOMPARE(w.beeps, beep ? 1 : 0);
    }

    void paintsTheFormattedNumberWithoutFocus_data()
    {
        QTest::addColumn<bool>("separator");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("shown");
        QTest::newRow("grouped, right") << true << int(Qt::AlignRight) << "1.234,50";
        QTest::newRow("plain, left") << false << int(Qt::AlignLeft) << "1234,50";
        QTest::newRow("grouped, centred") << true << int(Qt::AlignHCenter) << "1.234,50";
    }
    void paintsTheFormattedNumberWithoutFocus()
    {
        QFETCH(bool, separator);
        QFETCH(int, alignment);
        QFETCH(QString, shown);

        NumEditWindow w;
        w.next->setFixedWidth(200);
        w.next->setShowSeparator(separator);
        w.next->setNumberAlignment(Qt::Alignment(alignment));
        w.next->setValue(1234.5);
        QCOMPARE(w.next->text(), QStringLiteral("1234,50")); // the text itself stays plain
        QCOMPARE(w.next->displayText(), shown);

        // The digits stand on the side the alignment names.
        const QImage image = w.next->grab().toImage();
        // Start values that no pixel can produce: if nothing dark is found, rightmost stays below
        // leftmost and the check after the loop fails.
        int leftmost = image.width(), rightmost = -1;
        const QColor text = w.next->palette().color(QPalette::Text);
        // Three pixels at each edge are left out so that the frame does not count as a digit. A
        // pixel counts when its grey is less than 80 above that of the text colour.
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = 3; x < image.width() - 3; ++x)
                if (qGray(image.pixel(x, y)) < qGray(text.rgb()) + 80) {
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
        QVERIFY(rightmost > leftmost);
        // In an image 200 pixels wide, right-aligned digits must reach beyond x = 188,
        // left-aligned ones must start before x = 12, and the two margins of centred ones may
        // differ by at most 5.
        if (alignment == Qt::AlignRight)
            QVERIFY2(rightmost > image.width() - 12, qPrintable(QString::number(rightmost)));
        else if (alignment == Qt::AlignLeft)
            QVERIFY2(leftmost < 12, qPrintable(QString::number(leftmost)));
        else
            QVERIFY2(qAbs(leftmost - (image.width() - 1 - rightmost)) < 6,
                     qPrintable(QStringLiteral("%1 %2").arg(leftmost).arg(rightmost)));
    }

    void takesNoMoreThanFits()
    {
        NumEditWindow w;
        // Room for about four digits plus some pixels for frame and margins. Those vary with the
        // style, hence the tolerance of three to five digits below.
        w.edit->setFixedWidth(w.edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 14);
        w.edit->setDecimals(0);
        w.edit->selectAll();
        QTest::keyClicks(w.edit, QStringLiteral("123456789"));
        QVERIFY2(w.edit->text().size() >= 3 && w.edit->text().size() <= 5,
                 qPrintable(w.edit->text()));
        QCOMPARE(QStringLiteral("123456789").left(w.edit->text().size()), w.edit->text());
        // A digit that no longer fits is refused with one beep: if "1234" stays, the other five
        // digits beep.
        QCOMPARE(w.beeps, 9 - int(w.edit->text().size()));
    }

    void disabledBoxPaintsGrey()
    {
        NumEditWindow w;
        w.next->setValue(8888);
        // Returns the lowest grey inside the frame, from 0 for black to 255 for an empty white
        // box.
        auto darkest = [&] {
            const QImage image = w.next->grab().toImage();
            int d = 255;
            for (int y = 3; y < image.height() - 3; ++y)
                for (int x = 3; x < image.width() - 3; ++x)
                    d = std::min(d, qGray(image.pixel(x, y)));
            return d;
        };
        const int enabled = darkest();
        w.next->setEnabled(false);
        QVERIFY2(darkest() > enabled + 40,
                 qPrintable(QStringLiteral("%1 %2").arg(enabled).arg(darkest())));
    }

    void focusShowsPlainTextSelected()
    {
        NumEditWindow w;
        w.next->setValue(1234.5);
        QTest::keyClick(w.edit, Qt::Key_Tab);
        QVERIFY(w.next->hasFocus());
        QCOMPARE(w.next->text(), QStringLiteral("1234,50"));
        QCOMPARE(w.next->selectedText(), QStringLiteral("1234,50"));

        // A click that brings the focus selects everything; the next one places the caret.
        w.next->setText(QStringLiteral("7"));
        // The focus was in the other box, so this click is the one that brings it here.
        QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.edit->hasFocus());
        QCOMPARE(w.edit->selectedText(), w.edit->text());
        QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!w.edit->hasSelectedText());
    }

    void outOfRangeKeepsTheFocus_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("passes");
        QTest::newRow("above") << 1.0 << 10.0 << "11" << false;
        QTest::newRow("inside") << 1.0 << 10.0 << "10" << true;
        QTest::newRow("below") << 1.0 << 10.0 << "0" << false;
        // Zero for both limits switches the range check off.
        QTest::newRow("no range") << 0.0 << 0.0 << "-99" << true;
        // One limit other than zero is enough to switch the check on, and the range is then 0 to
        // 10.
        QTest::newRow("only a maximum refuses negatives") << 0.0 << 10.0 << "-1" << false;
    }
    void outOfRangeKeepsTheFocus()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QString, typed);
        QFETCH(bool, passes);

        NumEditWindow w;
        w.edit->setMinValue(min);
        w.edit->setMaxValue(max);
        // The spy also acts as a receiver of the signal, which is why the refused rows expect no
        // beep.
        QSignalSpy outOfRange(w.edit, &TNumEdit::OutOfRange);
        QSignalSpy exited(w.edit, &TNumEdit::Exit);
        w.edit->selectAll();
        QTest::keyClicks(w.edit, typed);
        QTest::keyClick(w.edit, Qt::Key_Tab);
        QCOMPARE(w.edit->hasFocus(), !passes);
        QCOMPARE(w.next->hasFocus(), passes);
        QCOMPARE(outOfRange.count(), passes ? 0 : 1);
        QCOMPARE(exited.count(), passes ? 1 : 0);
        if (!passes) {
            QCOMPARE(outOfRange.at(0).at(0).value<TNumEdit*>(), w.edit);
            // The refused number stays selected, so the next digit typed replaces it.
            QCOMPARE(w.edit->selectedText(), w.edit->text());
            QCOMPARE(w.beeps, 0);
        }
    }

    // No spy is connected here, so nobody hears OutOfRange and the box beeps instead.
    void outOfRangeWithoutReceiverBeeps()
    {
        NumEditWindow w;
        w.edit->setMinValue(1);
        w.edit->setMaxValue(10);
        w.edit->setValue(11);
        QTest::keyClick(w.edit, Qt::Key_Tab);
        QVERIFY(w.edit->hasFocus());
        QCOMPARE(w.beeps, 1);
    }

    void twoBoxesOutOfRangeDoNotFightForTheFocus()
    {
        NumEditWindow w;
        for (TNumEdit* e : {w.edit, w.next}) {
            e->setMinValue(1);
            e->setMaxValue(10);
        }
        QSignalSpy first(w.edit, &TNumEdit::OutOfRange);
        QSignalSpy second(w.next, &TNumEdit::OutOfRange);
        w.edit->selectAll();
        QTest::keyClicks(w.edit, QStringLiteral("11"));
        QTest::keyClick(w.edit, Qt::Key_Tab);
        QVERIFY(w.edit->hasFocus());
        QCOMPARE(first.count(), 1);
        // The second box loses the focus again when the first takes it back; its own range check
        // must not answer that with another refusal.
        QCOMPARE(second.count(), 0);
    }

    void textEqualToTheNameReadsZero()
    {
        TNumEdit edit;
        edit.setObjectName(QStringLiteral("NumEdit4"));
        edit.setText(QStringLiteral("NumEdit4"));
        // Read as a number, "NumEdit4" would give 4, since the parser drops letters; the
        // comparison with the object name has to come first.
        QCOMPARE(edit.value(), 0.0);
        // Changing the decimals writes the text anew from the value, so the name gives way to "0".
        edit.setDecimals(0);
        QCOMPARE(edit.text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestNumEdit)
#include "test_numedit.moc"
