/*
 * Types values into search dialog 5 and compares the keys of the rows it then shows with an
 * expected list, first on SQLite and then on PostgreSQL. For a data row, comparisons() fills a new
 * TextsDatabase, stores the key presses in scenario and calls Open(). The modal runner installed
 * by initTestCase() shows the dialog and runs scenario in place of a user, so scenario must be
 * assigned before Open(). Message texts and exceptions collect in two lists shared between rows,
 * which comparisons() clears first.
 */
#include "KeyTyping.h"
#include "tests/erp/StandInDatabase.h"
#include "tests/platform/db/PostgresFixture.h"

#include "lookups/LookupGrid.h"
#include "lookups/TF_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/widgets/QueryTableModel.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Texts that tell the comparisons apart: the same word in three cases, LIKE's and GLOB's
// wildcards beside the texts they would stand for, accented letters in three cases.
const std::pair<int, const char*> texts[] = {
    {1, "Barretos"},   {2, "BARRETOS"},   {3, "barretos"},   {4, "50% Gordo"},
    {5, "50 x Gordo"}, {6, "a_b"},        {7, "axb"},        {8, "boi*"},
    {9, "boix"},       {10, "vaca?"},     {11, "vacas"},     {12, "[lote] 1"},
    {13, "l 1"},       {14, "São Paulo"}, {15, "SÃO PAULO"}, {16, "são paulo"}};

// The table TEXTO (K, S) of those texts on one engine, the module's database "Data_Base" on it.
struct TextsDatabase
{
    // Only one of the two engines is created. Both stand above database because members are
    // destroyed in reverse order, so database goes before the engine it works on.
    std::unique_ptr<StandInDatabase> sqlite;
    std::unique_ptr<PostgresFixture> postgres;
    db::Database database;

    explicit TextsDatabase(bool onPostgres)
    {
        database.setDatabaseName(QStringLiteral("Data_Base"));
        if (onPostgres) {
            postgres = std::make_unique<PostgresFixture>();
            // The handle lives inside the fixture and is used as it stands, so this branch makes
            // no open() call; SQLite is opened from its path instead.
            database.adoptHandle(&postgres->handle);
        } else {
            sqlite = std::make_unique<StandInDatabase>();
            database.setParams({QStringLiteral("SERVER NAME=") + sqlite->path()});
            database.open();
        }
        run(QStringLiteral("CREATE TABLE TEXTO (K INTEGER, S VARCHAR(40))"));
        for (const auto& [key, text] : texts) {
            db::Query q;
            q.setDatabaseName(QStringLiteral("Data_Base"));
            q.setSql(QStringLiteral("INSERT INTO TEXTO (K, S) VALUES (:K, :S)"));
            q.paramByName(QStringLiteral("K")).setFloat(key);
            q.paramByName(QStringLiteral("S")).setText(QString::fromUtf8(text));
            q.execSql();
        }
    }

    // Reaches its database by name alone, so the constructor must have named and connected
    // database before the first call.
    static void run(const QString& sql)
    {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(sql);
        q.execSql();
    }
};

} // namespace

// Search dialog 5's text comparisons on each engine the module runs on, driven by keys:
// "Idêntico" finds the value as typed, case for case, every character standing for itself; the
// other case options compare through UPPER or LOWER with LIKE's patterns, as the ERP does.
class TestSearchEngines : public QObject
{
    Q_OBJECT

    std::function<void()> scenario;
    QStringList messages;
    QStringList failures;

private slots:
    void initTestCase()
    {
        ui::ModalRunner::setRunner([this](QWidget* w) {
            auto* d = qobject_cast<QDialog*>(w);
            d->show();
            d->activateWindow();
            // Key presses and the hasFocus() check depend on an active window, so the run aborts
            // here rather than report misleading mismatches.
            if (!QTest::qWaitForWindowActive(d))
                qFatal("the dialog never became active");
            scenario();
            // A scenario may leave the dialog open, so it is rejected here to end the modal run
            // with a result.
            if (d->isVisible())
                d->reject();
            return d->result();
        });
        ui::MessageDialog::setResponder([this](const QString& text, ui::MessageDialog::Kind, int) {
            messages << text;
            return ui::MessageDialog::Ok;
        });
        ui::Dispatcher::setApplicationHandler(
            [this](QObject*, const std::exception& e) { failures << QString::fromUtf8(e.what()); });
    }

    void comparisons_data()
    {
        QTest::addColumn<bool>("onPostgres");
        QTest::addColumn<QString>("comparison");
        QTest::addColumn<QString>("letterCase");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keys");
        struct Case
        {
            const char* name;
            // Must be one of the three words listed in comparisons(); for another word indexOf()
            // gives -1 and the comparison number becomes 0.
            const char* comparison;
            const char* letterCase;
            const char* typed;
            QStringList keys;
        };
        // Keys stand in the order in which the grid must show them. Similar texts expose a wrong
        // comparison: exact "a_b" finds only key 6, whereas in lower case "A_B" becomes the
        // pattern a_b, whose _ also matches the x of "axb", giving keys 6 and 7.
        const Case cases[] = {
            {"exact start", "Iniciado", "RadioIdentico", "Barr", {"1"}},
            {"exact start in lower case", "Iniciado", "RadioIdentico", "barr", {"3"}},
            {"exact end", "Finalizado", "RadioIdentico", "TOS", {"2"}},
            {"exact anywhere", "Contendo", "RadioIdentico", "arret", {"1", "3"}},
            {"exact %", "Iniciado", "RadioIdentico", "50%", {"4"}},
            {"exact _", "Contendo", "RadioIdentico", "a_b", {"6"}},
            {"exact *", "Finalizado", "RadioIdentico", "*", {"8"}},
            {"exact ?", "Contendo", "RadioIdentico", "?", {"10"}},
            {"exact [", "Iniciado", "RadioIdentico", "[lote]", {"12"}},
            {"exact accented", "Contendo", "RadioIdentico", "São", {"14"}},
            {"exact accented capitals", "Finalizado", "RadioIdentico", "ÃO PAULO", {"15"}},
            {"exact empty value finds every text",
             "Contendo",
             "RadioIdentico",
             "",
             {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
              "16"}},
            {"exact finds nothing longer than the text", "Finalizado", "RadioIdentico", "xa_b", {}},
            {"upper case start", "Iniciado", "RadioMaiuscula", "barr", {"1", "2", "3"}},
            {"lower case end", "Finalizado", "RadioMinuscula", "TOS", {"1", "2", "3"}},
            {"upper case keeps LIKE's %", "Iniciado", "RadioMaiuscula", "50%", {"4", "5"}},
            {"lower case keeps LIKE's _", "Contendo", "RadioMinuscula", "A_B", {"6", "7"}},
            {"upper case * is a letter", "Finalizado", "RadioMaiuscula", "*", {"8"}},
        };
        for (const bool onPostgres : {false, true})
            for (const Case& c : cases)
                QTest::addRow("%s: %s", onPostgres ? "PostgreSQL" : "SQLite", c.name)
                    << onPostgres << QString::fromUtf8(c.comparison)
                    << QString::fromUtf8(c.letterCase) << QString::fromUtf8(c.typed) << c.keys;
    }
    void comparisons()
    {
        QFETCH(bool, onPostgres);
        QFETCH(QString, comparison);
        QFETCH(QString, letterCase);
        QFETCH(QString, typed);
        QFETCH(QStringList, keys);
        if (onPostgres)
            MP_REQUIRE_POSTGRES_SERVER();
        TextsDatabase texts(onPostgres);
        messages.clear();
        failures.clear();

        TF_PesquisaGlobal5 d;
        QStringList found;
        // Holds references to locals of this call, so it may run only while Open() below does; the
        // next data row assigns a new one.
        scenario = [&] {
            d.findChild<QRadioButton*>(letterCase)->setChecked(true);
            // On failure this returns from the lambda only: the runner still closes the dialog and
            // the comparisons below still run.
            QVERIFY(d.Word_Search->hasFocus());
            typeText(d.Word_Search, typed);
            QTest::keyClick(d.Word_Search, Qt::Key_Return);
            auto* model = d.DBGrid1->queryModel();
            for (int r = 0; r < model->rowCount(); ++r)
                found << model->data(model->index(r, 0)).toString();
        };
        const int comparisonNumber =
            QStringList{"Iniciado", "Finalizado", "Contendo"}.indexOf(comparison) + 1;
        try {
            // PostgreSQL folds unquoted names to lower case. The quoted aliases keep the result
            // columns named K and S on both engines, matching the "K" passed as the last argument.
            d.Open(QStringLiteral("SELECT K AS \"K\", S AS \"S\" FROM TEXTO"), 1, 2,
                   comparisonNumber, pgWordSearch, QStringLiteral("K"));
        } catch (const std::exception& e) {
            failures << QString::fromUtf8(e.what());
        }
        // Errors are compared before the keys, and joined into one string, so that a failing query
        // reports its own text instead of just a wrong list.
        QCOMPARE(failures.join(u'\n'), QString());
        QCOMPARE(messages.join(u'\n'), QString());
        QCOMPARE(found, keys);
    }
};

QTEST_MAIN(TestSearchEngines)
#include "test_search_engines.moc"
