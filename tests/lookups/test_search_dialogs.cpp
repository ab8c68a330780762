/*
 * Drives the search dialogs as a user would, with keys and clicks sent from a `scenario` that the
 * modal runner calls while Open is waiting. When the scenario ends, the runner notes whether the
 * dialog was still open and how many rows it showed, then rejects it if need be. Tests compare
 * these notes, the value returned by Open and the collected messages and failures. Each test makes
 * its own dialog, and the database is shared, so a test that damages it has to replace it.
 */
#include "KeyTyping.h"
#include "LookupDatabase.h"

#include "forms/ToolbarButton.h"
#include "lookups/LookupGrid.h"
#include "lookups/TF_PesquisaGlobal.h"
#include "lookups/TF_PesquisaGlobal2.h"
#include "lookups/TF_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/widgets/QueryTableModel.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLayoutItem>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Open's numbers count these columns from 1: first the one to return, then the one to filter. The
// comparison that follows counts from 1 as well, so 3 is entry 2 of its list, "Contendo".
const QString cities = QStringLiteral("SELECT CODIGO, DESCRICAO, UF FROM CIDADE");

} // namespace

// Search dialogs 2 and 5 driven by keys on real queries of the stand-in ERP.
class TestSearchDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<LookupDatabase> db;
    // Set by each test before Open; it refers to locals of that test and must not be used after
    // it.
    std::function<void(QDialog*)> scenario;
    // Refusals shown to the user land here, database errors in `failures`; tests look at both to
    // tell which way a problem was reported.
    QStringList messages;
    QStringList failures;
    // Tells a dialog that closed itself from one the runner had to reject; both can make Open
    // return null.
    bool leftOpen = false;
    // Read before the runner's reject, because the query is closed by the time Open returns. It is
    // -1 until a dialog has run.
    int rowsShown = -1;

    // What the grid of `d` shows in column `column`.
    static QStringList column(FilteredSearchDialog* d, int column)
    {
        QStringList out;
        auto* model = d->DBGrid1->queryModel();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->data(model->index(r, column)).toString();
        return out;
    }

    // Enters a value and starts the search. Needs the focus in the box and any old text selected,
    // or Delete would not clear it; an empty `text` sends just Enter.
    static void type(QDialog* d, const QString& text)
    {
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("Word_Search"));
        QVERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Delete); // the kept value comes selected
        typeText(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    static void clickTitle(SearchDialog* d, int section)
    {
        QHeaderView* header = d->DBGrid1->horizontalHeader();
        // Mouse events of a header go to its viewport, and the point is counted from there, 4
        // pixels into the title.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 4, 4));
    }

private slots:
    void initTestCase()
    {
        ui::ModalRunner::setRunner([this](QWidget* w) {
            auto* d = qobject_cast<QDialog*>(w);
            d->show();
            d->activateWindow();
            if (!QTest::qWaitForWindowActive(d))
                qFatal("the dialog never became active");
            scenario(d);
            // Has to come before the reject below, which would hide the dialog.
            leftOpen = d->isVisible();
            // The cast is unchecked, so the windows run here must be SearchDialogs.
            rowsShown = static_cast<SearchDialog*>(d)->DBGrid1->queryModel()->rowCount();
            if (leftOpen)
                d->reject();
            return d->result();
        });
        ui::MessageDialog::setResponder([this](const QString& text, ui::MessageDialog::Kind, int) {
            messages << text;
            return ui::MessageDialog::Ok;
        });
        ui::Dispatcher::setApplicationHandler(
            [this](QObject*, const std::exception& e) { failures << QString::fromUtf8(e.what()); });
        db = std::make_unique<LookupDatabase>();
    }

    void init()
    {
        messages.clear();
        failures.clear();
        leftOpen = false;
        rowsShown = -1;
    }

    void search_data()
    {
        QTest::addColumn<int>("defaultField");
        QTest::addColumn<int>("defaultOperator");
        QTest::addColumn<QString>("letterCase");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QVariant>("result");
        const QVariant null;
        // BARR% leaves only Barretos; dialog 5 then confirms the row without a further key, and
        // Open returns its code, 3.
        QTest::newRow("one row closes at once") << 2 << 1 << "RadioMaiuscula"
                                                << "barr" << false << 1 << QVariant(3.0);
        QTest::newRow("a single quote is searched literally")
            << 2 << 1 << "RadioMaiuscula"
            << "pau d'" << false << 1 << QVariant(5.0);
        // The whole text is one bound value that no city contains, hence no rows. Read as SQL, its
        // OR would have listed all seven.
        QTest::newRow("a quoted condition is only a value") << 2 << 3 << "RadioMaiuscula"
                                                            << "x' OR '1'='1" << true << 0 << null;
        // The typed "barretos" and the column are both raised to BARRETOS.
        QTest::newRow("equality raises both sides") << 2 << 4 << "RadioMaiuscula"
                                                    << "barretos" << false << 1 << QVariant(3.0);
        // Without the raising, "barretos" differs from "Barretos" in its first letter and finds
        // nothing.
        QTest::newRow("equality of the identical text") << 2 << 4 << "RadioIdentico"
                                                        << "barretos" << true << 0 << null;
        // %AMP% matches Campo Grande and Campinas, and with two rows the choice is left to the
        // user.
        QTest::newRow("two rows stay open") << 2 << 3 << "RadioMaiuscula"
                                            << "AMP" << true << 2 << null;
        QTest::newRow("nothing found stays open") << 2 << 1 << "RadioMaiuscula"
                                                  << "xyz" << true << 0 << null;
        // The pattern is then a bare %, which matches each of the seven names.
        QTest::newRow("Enter in an empty box lists every row") << 2 << 1 << "RadioMaiuscula"
                                                               << "" << true << 7 << null;
        // Here both sides are lowered: %tos against "barretos".
        QTest::newRow("lower case option") << 2 << 2 << "RadioMinuscula"
                                           << "TOS" << false << 1 << QVariant(3.0);
        // The value keeps its accented lower-case letters; this engine's UPPER
        // leaves them alone in the column too.
        QTest::newRow("accented letters kept") << 2 << 1 << "RadioMaiuscula"
                                               << "são" << false << 1 << QVariant(7.0);
        QTest::newRow("a number compared as a number") << 1 << 4 << "RadioMaiuscula"
                                                       << "4" << false << 1 << QVariant(4.0);
        // Comparison 5 keeps smaller codes. "1,5" is read as 1.5, and only code 1 lies below it.
        QTest::newRow("a number with a decimal comma") << 1 << 5 << "RadioMaiuscula"
                                                       << "1,5" << false << 1 << QVariant(1.0);
        // Comparison 2, ends with, works on text, so the code is matched as "7" against %7.
        QTest::newRow("a number read as text") << 1 << 2 << "RadioMaiuscula"
                                               << "7" << false << 1 << QVariant(7.0);
    }
    void search()
    {
        QFETCH(int, defaultField);
        QFETCH(int, defaultOperator);
        QFETCH(QString, letterCase);
        QFETCH(QString, typed);
        QFETCH(bool, stays);
        QFETCH(int, rows);
        QFETCH(QVariant, result);
        TF_PesquisaGlobal5 d;
        scenario = [&](QDialog*) {
            // Chosen before typing, because the Enter at the end of `type` already runs the
            // search.
            d.findChild<QRadioButton*>(letterCase)->setChecked(true);
            type(&d, typed);
        };
        const QVariant value = d.Open(cities, 1, defaultField, defaultOperator, pgWordSearch);
        QCOMPARE(leftOpen, stays);
        QCOMPARE(value, result);
        // For a search that closed the dialog, the returned value identifies the row, so the count
        // matters only when it stays open.
        if (stays)
            QCOMPARE(rowsShown, rows);
        QVERIFY(messages.isEmpty());
        QVERIFY(failures.isEmpty());
        // Open leaves the query closed, whether a row was confirmed or not.
        QVERIFY(!d.Query->isActive());
    }

    void severalRowsThenTheUserChooses()
    {
        TF_PesquisaGlobal5 d;
        int current = -1;
        scenario = [&](QDialog*) {
            type(&d, "camp");
            current = d.DBGrid1->currentIndex().row();
            // Saves a picture of the dialog when the variable names a folder; the checks do not
            // depend on it.
            if (!qEnvironmentVariableIsEmpty("MP_SCREENSHOTS"))
                d.grab().save(qEnvironmentVariable("MP_SCREENSHOTS") +
                              QStringLiteral("/pesquisa5.png"));
            QVERIFY(d.Word_Search->hasFocus()); // the click ended there
            d.DBGrid1->setFocus();
            QTest::keyClick(d.DBGrid1, Qt::Key_Down);
            QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        };
        // CAMP% leaves Campo Grande (1) and Campinas (6). The first is current after the search,
        // so one Down and Enter return 6.
        QCOMPARE(d.Open(cities, 1, 2, 1, pgWordSearch), QVariant(6.0));
        QCOMPARE(current, 0);
        QVERIFY(!leftOpen);
    }

    void cancelReturnsNullAndKeepsResults_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("B_Cancela") << false;
    }
    void cancelReturnsNullAndKeepsResults()
    {
        QFETCH(bool, escape);
        TF_PesquisaGlobal5 d;
        // The only match closes the dialog and so fills the results that the second, cancelled
        // opening has to leave alone.
        scenario = [&](QDialog*) { type(&d, "dour"); };
        QCOMPARE(d.Open(cities, 1, 2, 1, pgWordSearch), QVariant(4.0));
        scenario = [&](QDialog*) {
            if (escape)
                QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
            else
                d.B_Cancela->click();
        };
        QVERIFY(d.Open(cities, 1, 2, 1, pgWordSearch).isNull());
        QVERIFY(!leftOpen);
        QCOMPARE(d.GetResults(2), QVariant("Dourados")); // the last confirmed row
        QCOMPARE(d.GetResults(3), QVariant("MS"));
    }

    void valueThatIsNoNumberIsRefused()
    {
        // The filter is on CODIGO, a number, with equality, so "abc" has to be turned down before
        // the statement changes. The seven rows then stay on show and the user gets a message, not
        // a database error.
        TF_PesquisaGlobal5 d;
        QStringList statement;
        scenario = [&](QDialog*) {
            const QStringList before = d.Query->sql();
            type(&d, "abc");
            statement = d.Query->sql();
            QCOMPARE(statement, before);
        };
        QVERIFY(d.Open(cities, 1, 1, 4, pgWordSearch).isNull());
        QVERIFY(leftOpen);
        QCOMPARE(rowsShown, 7);
        QCOMPARE(messages,
                 QStringList{"O valor \"abc\" não é um número válido para o campo CODIGO."});
    }

    void databaseRejectionReachesTheErrorWindow()
    {
        TF_PesquisaGlobal5 d;
        scenario = [&](QDialog*) {
            // Removes the table while the dialog is open, so the first listing works and the
            // search fails.
            db->exec("DROP TABLE CIDADE");
            type(&d, "barr");
        };
        QVERIFY(d.Open(cities, 1, 2, 1, pgWordSearch).isNull());
        QVERIFY(leftOpen);
        // The exception goes to the application handler and does not pass out of Open; the dialog
        // stays open for another try.
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures[0].contains("CIDADE"), qPrintable(failures[0]));
        // Reset first, so that the old database is gone before the new one is built; with the
        // assignment alone, both would exist for a moment.
        db.reset(); // the next tests need the table
        db = std::make_unique<LookupDatabase>();
    }

    void rowIdIsNeitherShownNorOffered()
    {
        TF_PesquisaGlobal5 d;
        QStringList offered;
        bool hidden = false;
        scenario = [&](QDialog*) {
            for (int i = 0; i < d.ComboBox1->count(); ++i)
                offered << d.ComboBox1->itemText(i);
            hidden = d.DBGrid1->isColumnHidden(0);
            type(&d, "dour");
        };
        // The numbers still count the hidden column: 2 is CODIGO and 3 is DESCRICAO. For Dourados
        // the result is therefore 4 and not the RowId 40.
        const QVariant value = d.Open("SELECT CODIGO * 10 AS RowId, CODIGO, DESCRICAO FROM CIDADE",
                                      2, 3, 1, pgWordSearch);
        QCOMPARE(offered, (QStringList{"CODIGO", "DESCRICAO"}));
        QVERIFY(hidden);
        QCOMPARE(value, QVariant(4.0));
    }

    void titleSortAlternatesAndSurvivesSearch()
    {
        TF_PesquisaGlobal5 d;
        QStringList firstRows;
        scenario = [&](QDialog*) {
            clickTitle(&d, 1);
            firstRows << column(&d, 1).value(0);
            clickTitle(&d, 1);
            firstRows << column(&d, 1).value(0);
            d.Word_Search->setFocus(); // the title click took it to the grid
            // `type` clears only selected text, so the selection is made by hand after the detour
            // to the grid.
            d.Word_Search->selectAll();
            type(&d, "camp");
            // Descending order puts Campo Grande before Campinas, since "Campo" sorts after
            // "Campi"; an ordering lost in the search would show here.
            firstRows << column(&d, 1).value(0);
            QCOMPARE(d.Query->sql().last(), "ORDER BY \"DESCRICAO\" DESC");
        };
        // "UF" is only the ordering at the start, and the first title click replaces it.
        d.Open(cities, 1, 2, 1, pgWordSearch, "UF");
        QCOMPARE(firstRows, (QStringList{"Araçatuba", "São Paulo", "Campo Grande"}));
        QVERIFY(failures.isEmpty());
    }

    void initialOrderingIsQuoted()
    {
        TF_PesquisaGlobal5 d;
        QStringList shown;
        scenario = [&](QDialog*) { shown = column(&d, 0); };
        // The column's real name is Nome "curto". It is passed plain with blanks around it, and
        // the dialog has to trim it and double its quotes to find the column.
        d.Open("SELECT DESCRICAO AS \"Nome \"\"curto\"\"\", CODIGO FROM CIDADE", 2, 1, 1,
               pgWordSearch, " Nome \"curto\" ");
        QCOMPARE(shown.value(0), "Araçatuba");
        QCOMPARE(shown.value(6), "São Paulo");
        QVERIFY(failures.isEmpty());
    }

    void reopeningKeepsValueAndCaseButResetsLists()
    {
        TF_PesquisaGlobal5 d;
        scenario = [&](QDialog*) {
            d.ComboBox1->setCurrentIndex(0);
            d.ComboBox2->setCurrentIndex(8);
            d.RadioMinuscula->setChecked(true);
            // No Enter follows, so the text is left in the box without a search.
            QTest::keyClicks(d.Word_Search, "xyz");
        };
        d.Open(cities, 1, 2, 1, pgWordSearch);
        scenario = [&](QDialog*) {};
        // The lists follow the arguments of this call, field 2 and comparison 3, and not what was
        // picked before; the text and the letter case come from the user's last visit.
        d.Open(cities, 1, 2, 3, pgWordSearch);
        QCOMPARE(d.ComboBox1->currentText(), "DESCRICAO");
        QCOMPARE(d.ComboBox2->currentText(), "Contendo");
        QVERIFY(d.RadioMinuscula->isChecked());
        QCOMPARE(d.Word_Search->text(), "xyz");
        QVERIFY(d.B_Localiza->isEnabled());
    }

    void singleStyleIsAListOnly()
    {
        TF_PesquisaGlobal5 d;
        bool filterShown = true;
        scenario = [&](QDialog*) {
            filterShown = d.Panel1->isVisible() || d.B_Localiza->isVisible();
            QVERIFY(d.DBGrid1->hasFocus());
            QTest::keyClick(d.DBGrid1, Qt::Key_F3); // no search without the filter controls
            QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        };
        // Enter takes the first row as it stands and returns its column 2. There was no search, so
        // the row is that of the plain statement.
        QCOMPARE(d.Open(cities, 2, 2, 1, pgSingle), QVariant("Campo Grande"));
        QVERIFY(!filterShown);
        QCOMPARE(d.tag(), 0);
    }

    // The sort arrow takes room of its own in the title: the titles of the sorted grid show
    // whole, also after a search.
    void sortArrowLeavesTheTitlesWhole()
    {
        TF_PesquisaGlobal5 d;
        QStringList cut;
        // Compares each title's width with the width it asks for and collects the short ones, so
        // that a failure names the moment and the column, such as "sorted 0".
        const auto noteCutTitles = [&](const char* when) {
            QHeaderView* header = d.DBGrid1->horizontalHeader();
            for (int i = 0; i < header->count(); ++i)
                if (header->sectionSize(i) < header->sectionSizeHint(i))
                    cut << QStringLiteral("%1 %2").arg(QLatin1String(when)).arg(i);
        };
        scenario = [&](QDialog*) {
            clickTitle(&d, 0);
            noteCutTitles("sorted");
            d.Word_Search->setFocus();
            // No UF contains an "a", so the second measurement is made on an empty list, where no
            // row can widen a column.
            type(&d, "a");
            noteCutTitles("searched");
        };
        d.Open("SELECT CODIGO AS \"Código\", UF FROM CIDADE", 1, 2, 3, pgWordSearch);
        QVERIFY(d.DBGrid1->horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(cut.join(QStringLiteral("; ")), QString());
    }

    // A column keeps its alignment through searches and orderings: codes stay right-aligned
    // as numbers, also in a list whose row for all writes its code as text, as the report
    // screen's list of products does.
    void codesStayAlignedAsNumbers()
    {
        TF_PesquisaGlobal5 d;
        QList<int> alignments;
        const auto noteAlignment = [&] {
            auto* model = d.DBGrid1->queryModel();
            // Looks at the first row only, which is the text '0' at the start and a real number
            // after the search.
            alignments << model->data(model->index(0, 0), Qt::TextAlignmentRole).toInt();
        };
        scenario = [&](QDialog*) {
            noteAlignment(); // the row for all comes first
            type(&d, "camp");
            noteAlignment();
            clickTitle(&d, 0);
            noteAlignment();
        };
        // '<Todas>' sorts before the names because < comes before the letters, so the row with the
        // text code is the first one measured.
        d.Open("SELECT CODIGO AS \"Código\", DESCRICAO AS \"Descrição\" FROM CIDADE UNION "
               "SELECT '0', '<Todas>' FROM (SELECT 'X' AS DUMMY) ORDER BY 2",
               1, 2, 1, pgWordSearch);
        const int right = int(Qt::AlignRight | Qt::AlignVCenter);
        // One entry each for the opening, the search and the title click.
        QCOMPARE(alignments, (QList<int>{right, right, right}));
    }

    // However small the dialog is made, its filter controls and a few rows of the grid show
    // whole, none over another, also in a larger font than the design's.
    void shrunkDialogKeepsItsControlsApart_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("pointSize");
        for (const char* variant : {"global", "2", "5"})
            for (const int pointSize : {0, 14})
                QTest::addRow("%s, %s", variant, pointSize ? "larger font" : "the system's font")
                    << QString::fromLatin1(variant) << pointSize;
    }
    void shrunkDialogKeepsItsControlsApart()
    {
        QFETCH(QString, variant);
        QFETCH(int, pointSize);
        const QFont systemFont = QApplication::font();
        if (pointSize) {
            // Set before the dialog is built, so that its constructor works with the larger font.
            QFont larger = systemFont;
            larger.setPointSize(pointSize);
            QApplication::setFont(larger);
        }
        std::unique_ptr<SearchDialog> d;
        if (variant == "global")
            d = std::make_unique<TF_PesquisaGlobal>();
        else if (variant == "2")
            d = std::make_unique<TF_PesquisaGlobal2>();
        else
            d = std::make_unique<TF_PesquisaGlobal5>();
        // Put back before anything is checked, so that a failing row does not pass the larger font
        // on to later tests.
        QApplication::setFont(systemFont);

        QStringList faults;
        scenario = [&](QDialog*) {
            // Qt does not go below a window's minimum size, so this gives the smallest dialog a
            // user can make.
            d->resize(1, 1);
            QList<QWidget*> controls;
            // Direct children have positions relative to Panel1, so they can be compared with its
            // contents and with one another.
            for (QWidget* w : d->Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->isVisible())
                    controls << w;
            for (QWidget* w : controls) {
                if (!d->Panel1->contentsRect().contains(w->geometry()))
                    faults << w->objectName() + " leaves the filter area";
                // QWidgetItem gives the minimum that a layout would grant the widget, size hint
                // and policy included, even if no minimum was set on it.
                if (w->height() < QWidgetItem(w).minimumSize().height())
                    faults << w->objectName() + " squeezed";
                // Comparing the pointers takes each pair once and never sets a widget against
                // itself.
                for (QWidget* other : controls)
                    if (w < other && w->geometry().intersects(other->geometry()))
                        faults << w->objectName() + " over " + other->objectName();
            }
            LookupGrid* grid = d->DBGrid1;
            // The visible height has to hold LookupGrid::shownRows rows of default height; the
            // fault reports how many whole rows fit.
            if (grid->viewport()->height() <
                LookupGrid::shownRows * grid->verticalHeader()->defaultSectionSize())
                faults << QStringLiteral("%1 rows shown")
                              .arg(grid->viewport()->height() /
                                   grid->verticalHeader()->defaultSectionSize());
        };
        // The three dialogs open in different ways: the global one reads its statement and
        // WordSearch from members set beforehand, the others take them as arguments.
        if (auto* global = qobject_cast<TF_PesquisaGlobal*>(d.get())) {
            global->Query->setSql(QStringList{"SELECT CODIGO, DESCRICAO FROM CIDADE",
                                              "WHERE UPPER(DESCRICAO) LIKE :WordSearch"});
            global->WordSearch = true;
            global->Open();
        } else if (auto* d2 = qobject_cast<TF_PesquisaGlobal2*>(d.get())) {
            d2->Open(cities, 1, 2, 1, pgWordSearch);
        } else {
            static_cast<TF_PesquisaGlobal5*>(d.get())->Open(cities, 1, 2, 1, pgWordSearch);
        }
        // Joined into one text, so that a failure lists the faults together.
        QCOMPARE(faults.join(QStringLiteral("; ")), QString());
    }

    void variant2ShowsTheRowAndWaits()
    {
        TF_PesquisaGlobal2 d;
        QString comparison;
        scenario = [&](QDialog*) {
            comparison = d.ComboBox2->currentText();
            type(&d, "rr"); // "Contendo"
            // "rr" occurs only in Barretos, yet the dialog is still open: unlike dialog 5, this
            // one waits for Enter even on a single match.
            QVERIFY(d.isVisible());
            QCOMPARE(column(&d, 1), QStringList{"Barretos"});
            QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        };
        QCOMPARE(d.Open(cities, 3, 2, 1, pgWordSearch), QVariant("SP"));
        // Open was given comparison 1, but this dialog starts with "Contendo" all the same.
        QCOMPARE(comparison, "Contendo");
        QVERIFY(!leftOpen);
    }
};

QTEST_MAIN(TestSearchDialogs)
#include "test_search_dialogs.moc"
