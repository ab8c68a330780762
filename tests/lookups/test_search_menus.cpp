// Every search dialog offers the same menus with its own captions and key reach: F3 searches,
// Enter confirms in the grid, Escape cancels, Enter in the filter area searches. A key that
// works in the wrong place (Enter confirming while typing a value) is the fault to catch.

#include "lookups/TF_PesquisaGlobal.h"
#include "lookups/TF_PesquisaGlobal2.h"
#include "lookups/TF_PesquisaGlobal5.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <memory>

using Keys = QList<QKeySequence>;

// Both tests build a dialog through make() and inspect it without opening a search, so they need
// no database or modal runner. items() checks how the actions are set up, not what they do when
// triggered; rightClickPopsTheMenu() checks which menu a request brings up.
class TestSearchMenus : public QObject
{
    Q_OBJECT

    std::unique_ptr<QDialog> make(const QString& which) const
    {
        if (which == QLatin1String("global"))
            return std::make_unique<TF_PesquisaGlobal>();
        if (which == QLatin1String("2"))
            return std::make_unique<TF_PesquisaGlobal2>();
        // Any name other than "global" and "2" ends up here, so the dialog column must be spelled
        // exactly.
        return std::make_unique<TF_PesquisaGlobal5>();
    }

    // Searches by object name through all descendants and gives null when there is none, which
    // items() checks before using the result. The dialog keeps ownership.
    static QAction* action(QDialog* d, const QString& name) { return d->findChild<QAction*>(name); }

private slots:
    void items_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<int>("reach");
        QTest::addColumn<QString>("workingIn");

        const Keys f3{QKeySequence(Qt::Key_F3)};
        // Qt treats the main Return key and the keypad's Enter as different keys, so both are
        // expected. Their order counts, because items() compares the lists element by element.
        const Keys enter{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
        const Keys escape{QKeySequence(Qt::Key_Escape)};
        // The contexts are stored as int because a streamed value must have exactly the type
        // declared for its column, here reach.
        const int window = Qt::WindowShortcut;
        const int widget = Qt::WidgetShortcut;
        const int children = Qt::WidgetWithChildrenShortcut;
        // Streams the first two columns and hands back the same row, so the caller must add the
        // other five in column order. The explicit reference type is needed because a plain auto
        // return would try to copy QTestData, which cannot be copied.
        const auto row = [](const char* dialog, const char* item) -> QTestData& {
            return QTest::addRow("%s %s", dialog, item)
                   << QString::fromUtf8(dialog) << QString::fromUtf8(item);
        };

        row("global", "Pesquisar1") << "PopupMenu1"
                                    << "&Pesquisar" << f3 << children << "DBGrid1";
        row("global", "OK1") << "PopupMenu1"
                             << "OK" << enter << children << "DBGrid1";
        row("global", "Cancela1") << "PopupMenu1"
                                  << "Cancela" << escape << children << "DBGrid1";
        // Uses the same keys as OK1 but on another widget. The two reaches must not overlap, since
        // Qt triggers neither action when a shortcut is ambiguous.
        row("global", "Pesquisar2") << "PopupMenu2"
                                    << "&Localizar" << enter << children << "Panel1";
        row("2", "Pesquisar1") << "PopupMenu1"
                               << "&Pesquisar" << f3 << window << "F_PesquisaGlobal2";
        // Narrower than in "global": the widget context works only while the grid itself has
        // focus, not while a child of it has.
        row("2", "OK1") << "PopupMenu1"
                        << "OK" << enter << widget << "DBGrid1";
        row("2", "Cancela1") << "PopupMenu1"
                             << "Cancela" << escape << window << "F_PesquisaGlobal2";
        row("2", "Localizar1") << "PopupMenu2"
                               << "&Localizar" << enter << children << "Panel1";
        row("5", "Pesquisar1") << "PopupMenu1"
                               << "&Localizar" << f3 << window << "F_PesquisaGlobal5";
        row("5", "OK1") << "PopupMenu1"
                        << "OK" << enter << widget << "DBGrid1";
        row("5", "Cancela1") << "PopupMenu1"
                             << "Cancela" << escape << window << "F_PesquisaGlobal5";
        row("5", "Localizar1") << "PopupMenu2"
                               << "Localizar" << enter << widget << "Word_Search";
    }

    void items()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, item);
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        QFETCH(Keys, keys);
        QFETCH(int, reach);
        QFETCH(QString, workingIn);

        const auto d = make(dialog);
        QAction* a = action(d.get(), item);
        QVERIFY(a);
        // The text includes the & that marks the mnemonic, so "&Localizar" and "Localizar" count
        // as different captions.
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcuts(), keys);
        QCOMPARE(int(a->shortcutContext()), reach);
        QStringList holders;
        // A shortcut works only through the widgets its action was added to. Comparing the whole
        // list of holders also catches an extra one: OK1 added to the value box as well would give
        // three names instead of two.
        for (QObject* o : a->associatedObjects())
            holders << o->objectName();
        holders.sort();
        // Both lists are sorted because the order of adding does not matter; "PopupMenu2",
        // "Panel1" becomes "Panel1", "PopupMenu2".
        QStringList expected{menu, workingIn};
        expected.sort();
        QCOMPARE(holders, expected);
    }

    void rightClickPopsTheMenu_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("menu");
        QTest::newRow("global grid") << "global"
                                     << "DBGrid1"
                                     << "PopupMenu1";
        QTest::newRow("global filter area") << "global"
                                            << "Panel1"
                                            << "PopupMenu2";
        QTest::newRow("2 window") << "2"
                                  << "F_PesquisaGlobal2"
                                  << "PopupMenu1";
        QTest::newRow("2 grid") << "2"
                                << "DBGrid1"
                                << "PopupMenu1";
        QTest::newRow("2 filter area") << "2"
                                       << "Panel1"
                                       << "PopupMenu2";
        QTest::newRow("5 window") << "5"
                                  << "F_PesquisaGlobal5"
                                  << "PopupMenu1";
        QTest::newRow("5 grid") << "5"
                                << "DBGrid1"
                                << "PopupMenu1";
        QTest::newRow("5 value box") << "5"
                                     << "Word_Search"
                                     << "PopupMenu2";
    }

    void rightClickPopsTheMenu()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, widget);
        QFETCH(QString, menu);
        const auto d = make(dialog);
        // findChild() looks only at descendants, so the rows that name the dialog's own window
        // need the comparison first.
        QWidget* w = d->objectName() == widget ? d.get() : d->findChild<QWidget*>(widget);
        QVERIFY(w);
        // The signal is emitted by hand below, which would work under any policy. A real right
        // click emits it only under this one, so it is checked separately.
        QCOMPARE(w->contextMenuPolicy(), Qt::CustomContextMenu);
        emit w->customContextMenuRequested(QPoint(1, 1));
        for (QMenu* m : d->findChildren<QMenu*>()) {
            // Checks the other menus too: the expected one must be visible and the rest hidden.
            // Hiding each after its check leaves no popup open for the next row.
            QCOMPARE(m->isVisible(), m->objectName() == menu);
            m->hide();
        }
    }
};

// Creates the QApplication that the dialogs need before any widget can be constructed.
QTEST_MAIN(TestSearchMenus)
#include "test_search_menus.moc"
