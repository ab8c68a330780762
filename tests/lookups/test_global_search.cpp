/*
 * Plays a user at the modal dialog: the installed runner shows the window, calls the current
 * `scenario` and rejects the dialog if it is still open. A test sets up the query with `prepare`,
 * assigns `scenario` and calls Open, which returns once the scenario has run, so what the grid
 * showed is copied to locals and compared afterwards. Each test and each data row gets a new
 * dialog and empty message lists, while the database is shared by the whole run.
 */
#include "KeyTyping.h"
#include "LookupDatabase.h"

#include "forms/ToolbarButton.h"
#include "lookups/LookupGrid.h"
#include "lookups/TF_PesquisaGlobal.h"
#include "platform/db/Query.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/widgets/QueryTableModel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

// The global search dialog driven by keys on real queries of the stand-in ERP.
class TestGlobalSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<LookupDatabase> db;
    std::unique_ptr<TF_PesquisaGlobal> d;
    // Runs inside Open, after the window became active. It captures locals of the test by
    // reference, so a test must assign its own before it calls Open.
    std::function<void()> scenario;
    // Texts of the message dialogs, which the responder answers with Ok so that no test waits for
    // a user.
    QStringList messages;
    // Exceptions that reached the application handler instead of leaving Open.
    QStringList failures;

    QStringList column(int c) const
    {
        QStringList out;
        auto* model = d->DBGrid1->queryModel();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->data(model->index(r, c)).toString();
        return out;
    }

    // Needs the focus in the search box and checks that Enter moved it to the grid. A failed check
    // leaves only this helper; the scenario goes on.
    void search(const QString& word)
    {
        QVERIFY(d->Word_Search->hasFocus());
        typeText(d->Word_Search, word);
        QTest::keyClick(d->Word_Search, Qt::Key_Return);
        QVERIFY(d->DBGrid1->hasFocus());
    }

    void clickTitle(int section)
    {
        QHeaderView* header = d->DBGrid1->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 4, 4));
    }

    // Makes Open return the first column; a test that wants another sets ResultField after this
    // call.
    void prepare(const QStringList& sql, bool wordSearch)
    {
        d->Query->setSql(sql);
        d->WordSearch = wordSearch;
        d->ResultField = 1;
    }

    // The column is raised in SQL, so the bound word has to be raised too: "amp" finds "Campo
    // Grande" as %AMP%.
    const QStringList citiesByWord{"SELECT CODIGO, DESCRICAO FROM CIDADE",
                                   "WHERE UPPER(DESCRICAO) LIKE :WordSearch"};

private slots:
    void initTestCase()
    {
        ui::ModalRunner::setRunner([this](QWidget* w) {
            w->show();
            w->activateWindow();
            // QVERIFY cannot stand here: on failure it returns without a value, and this lambda
            // has to return the dialog's result.
            if (!QTest::qWaitForWindowActive(w))
                qFatal("the dialog never became active");
            scenario();
            auto* dialog = static_cast<QDialog*>(w);
            // A confirmed dialog is already hidden and keeps its result; one left open ends as
            // cancelled, so Open returns null.
            if (dialog->isVisible())
                dialog->reject();
            return dialog->result();
        });
        ui::MessageDialog::setResponder([this](const QString& text, ui::MessageDialog::Kind, int) {
            messages << text;
            return ui::MessageDialog::Ok;
        });
        ui::Dispatcher::setApplicationHandler(
            [this](QObject*, const std::exception& e) { failures << QString::fromUtf8(e.what()); });
        // Built once, as the tests of this class only read from it.
        db = std::make_unique<LookupDatabase>();
    }

    void init()
    {
        d = std::make_unique<TF_PesquisaGlobal>();
        messages.clear();
        failures.clear();
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("content") << "RadioButton1"
                                 << "amp" << QStringList{"1", "6"};
        QTest::newRow("empty word lists every row")
            << "RadioButton1"
            << "" << QStringList{"1", "2", "3", "4", "5", "6", "7"};
        // The leading blank is trimmed and the quote is plain text in the bound value, so the
        // pattern is PAU D'%.
        QTest::newRow("started by") << "RadioButton2"
                                    << " pau d'" << QStringList{"5"};
        QTest::newRow("finished by") << "RadioButton3"
                                     << "os" << QStringList{"3", "4"};
        // "são" becomes SãO%, and the engine's UPPER turns "São Paulo" into "SãO PAULO", so both
        // sides keep the same ã.
        QTest::newRow("accented lower case kept") << "RadioButton2"
                                                  << "são" << QStringList{"7"};
    }
    void patterns()
    {
        QFETCH(QString, mode);
        QFETCH(QString, word);
        QFETCH(QStringList, codes);
        prepare(citiesByWord, true);
        QStringList shown;
        scenario = [&] {
            QVERIFY(d->Word_Search->text().isEmpty()); // "%" of the design is cleared
            d->findChild<QRadioButton*>(mode)->setChecked(true);
            search(word);
            shown = column(0);
        };
        // Nothing was confirmed, so the runner's reject makes this null.
        QVERIFY(d->Open().isNull());
        QCOMPARE(shown, codes);
        QVERIFY(failures.isEmpty());
    }

    void confirmThenCancelKeepsResults_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter in the grid") << "enter";
        QTest::newRow("double click") << "double";
        QTest::newRow("B_OK") << "ok";
    }
    void confirmThenCancelKeepsResults()
    {
        QFETCH(QString, how);
        prepare(citiesByWord, true);
        d->ResultField = 2;
        scenario = [&] {
            search("barr");
            if (how == "enter") {
                QTest::keyClick(d->DBGrid1, Qt::Key_Return);
            } else if (how == "double") {
                // Taken after the search, when Barretos is the only row left, at index 0.
                const QRect cell = d->DBGrid1->visualRect(d->DBGrid1->queryModel()->index(0, 1));
                // A double click is a click followed by the second press.
                QTest::mouseClick(d->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(d->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
            } else {
                d->B_OK->click();
            }
        };
        // Open gives column 2, as set in ResultField, while GetResults reads other columns of the
        // same row, counted from 1.
        QCOMPARE(d->Open(), QVariant("Barretos"));
        QCOMPARE(d->GetResults(1), QVariant(3.0));
        QVERIFY(!d->Query->isActive());

        // The same dialog opens again and is cancelled on another row: Open gives null, but
        // GetResults still answers from Barretos. Column 3 is null because the query has two.
        scenario = [&] {
            search("dour");
            QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
        };
        QVERIFY(d->Open().isNull());
        QCOMPARE(d->GetResults(2), QVariant("Barretos"));
        QVERIFY(d->GetResults(3).isNull());
    }

    void titleSortAlternatesAndKeepsTheFilter()
    {
        prepare(citiesByWord, true);
        QStringList firstRows;
        scenario = [&] {
            // Each of the seven names contains an "a", so the size check below shows that sorting
            // neither lost nor widened the filter.
            search("a");
            clickTitle(1);
            firstRows << column(1).value(0);
            clickTitle(1);
            firstRows << column(1).value(0);
            // The lower-case "where" comes from the rebuilt statement; the one passed to `prepare`
            // has it in capitals.
            QVERIFY(d->Query->sqlText().contains("where UPPER(DESCRICAO) LIKE :WordSearch"));
            QCOMPARE(column(0).size(), 7);
        };
        d->Open();
        QCOMPARE(firstRows, (QStringList{"Araçatuba", "São Paulo"}));
        QVERIFY(messages.isEmpty());
        QVERIFY(failures.isEmpty());
    }

    void rejectedRebuildRestoresTheStatement()
    {
        // The rebuild takes the "where" inside 'somewhere' for the keyword, which breaks the
        // literal, and the database refuses the result. The dialog then has to put back the old
        // statement and its rows.
        const QStringList sql{"SELECT CODIGO, 'somewhere' AS LUGAR FROM CIDADE ORDER BY CODIGO"};
        prepare(sql, false);
        QStringList after;
        QStringList shown;
        scenario = [&] {
            clickTitle(0);
            after = d->Query->sql();
            shown = column(0);
        };
        d->Open();
        QCOMPARE(messages, QStringList{"Erro no filtro!"});
        QVERIFY(failures.isEmpty()); // the silent abort ends it without a second message
        QCOMPARE(after, sql);
        QCOMPARE(shown, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    }

    void withoutWordSearchTheAreaIsHidden()
    {
        prepare({"SELECT CODIGO FROM CIDADE ORDER BY CODIGO DESC"}, false);
        bool areaShown = true;
        scenario = [&] {
            areaShown = d->Panel1->isVisible();
            QTest::keyClick(d->DBGrid1, Qt::Key_Return);
        };
        // Descending order puts code 7 in the first row, which Enter confirms without a search.
        QCOMPARE(d->Open(), QVariant(7.0));
        QVERIFY(!areaShown);
        QVERIFY(!d->Pesquisar1->isEnabled());
    }
};

QTEST_MAIN(TestGlobalSearch)
#include "test_global_search.moc"
