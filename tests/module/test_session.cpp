/*
 * Fills the session table through the fixture, hands the fixture's handle to a fresh data module,
 * and checks the parameters, language and connection state that result. A successful hand-over
 * turns the "*BDE*" rows into the parameter list, deletes them and leaves the connection Adopted;
 * the failing ones show what must survive. The other tests set the parameters by hand instead, and
 * the first statement then opens the module's own connection, which also has to enable the role,
 * language settings and company.
 */
#include "ErpFixture.h"

#include "base/CommonRoutines.h"
#include "base/TDataModule_Library.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/i18n/LanguageDispatcher.h"

#include <QTest>

// The hand-over of the host's session to the data module, and the module's
// own connection when no handle was handed over.
class TestSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<ErpFixture> f;
    std::unique_ptr<TDataModule_Library> dm;

    int language() const { return dm->siLangDispatcher_Main->activeLanguage(); }

private slots:
    void initTestCase()
    {
        // Runs once, before the first connection: the module opens some connections by itself, and
        // those need the emulated functions as much as the fixture's handle does.
        erp::installEmulationForEveryConnection();
        qputenv("MATERIAPRIMA_ROLE_PASSWORD", ErpFixture::rolePassword);
    }

    void init()
    {
        f = std::make_unique<ErpFixture>();
        dm = std::make_unique<TDataModule_Library>();
    }

    void cleanup()
    {
        // The module may have adopted the fixture's handle, so it is destroyed while that handle
        // still exists.
        dm.reset();
        f.reset();
    }

    void rowsBecomeTheParameterList()
    {
        // The last argument is the row's position. Rows are added as 2, 1, 3, 4 and must come out
        // by position, so PASSWORD precedes USER NAME.
        f->sessionRow(QStringLiteral("*BDE*USER NAME"), QStringLiteral("joao"), 2);
        f->sessionRow(QStringLiteral("*BDE*PASSWORD"), QStringLiteral("segredo"), 1);
        // The marker is taken out wherever it stands, not just at the start: "*BDE*LANG*BDE*UAGE"
        // becomes "LANGUAGE", and its value 3 also sets the language.
        f->sessionRow(QStringLiteral("*BDE*LANG*BDE*UAGE"), QStringLiteral("3"), 3);
        f->sessionRow(QStringLiteral("*BDE*DEFAULT COMPANY"), QString(), 4);
        f->sessionRow(QStringLiteral("OUTRA SESSAO"), QStringLiteral("fica"), 0);
        // A null value still gives a parameter, with nothing after the equals sign.
        f->exec(QStringLiteral(
            "UPDATE orvex_session SET c_value = NULL WHERE name = '*BDE*DEFAULT COMPANY'"));

        dm->HandOver(&f->handle);

        QCOMPARE(dm->Database1->params(), (QStringList{"PASSWORD=segredo", "USER NAME=joao",
                                                       "LANGUAGE=3", "DEFAULT COMPANY="}));
        QCOMPARE(dm->Database1->state(), db::Database::State::Adopted);
        QCOMPARE(language(), 3);
        QCOMPARE(
            f->scalar(QStringLiteral("select count(*) from orvex_session where name like '*BDE*%'"))
                .toInt(),
            0);
        // No condition is needed: the foreign row is the only one left, and its value must be
        // untouched.
        QCOMPARE(f->scalar(QStringLiteral("select c_value from orvex_session")).toString(),
                 QStringLiteral("fica"));
    }

    // Only names that begin with "*BDE*" in capitals are the module's, on every engine.
    void rowsOfOtherCaseStay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("lower case") << "*bde*USER NAME";
        QTest::newRow("mixed case") << "*Bde*USER NAME";
    }

    void rowsOfOtherCaseStay()
    {
        QFETCH(QString, name);
        // This row comes first by position, so if it were taken for one of the module's it would
        // show up ahead of LANGUAGE=2 in the list.
        f->sessionRow(name, QStringLiteral("intruso"), 1);
        f->sessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 2);
        dm->HandOver(&f->handle);
        QCOMPARE(dm->Database1->params(), QStringList{"LANGUAGE=2"});
        // group_concat joins all remaining names with commas, so equality proves both that this
        // row stayed and that the module's own row went.
        QCOMPARE(
            f->scalar(QStringLiteral("select group_concat(name) from orvex_session")).toString(),
            name);
    }

    // A line break would split a row into a parameter of its own: the hand-over is refused,
    // the row is named (never a value: one row is the password), the rows go, and the
    // module keeps the parameters and language it had.
    void lineBreaksAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // If this value were split at its break, the second half would read as a parameter
        // LANGUAGE=3 and switch the language.
        QTest::newRow("CR LF in a value")
            << "*BDE*USER NAME"
            << "EVIL\r\nLANGUAGE=3"
            << "The session row \"*BDE*USER NAME\" holds a line break in its value";
        QTest::newRow("LF in a value") << "*BDE*USER NAME"
                                       << "EVIL\nLANGUAGE=3"
                                       << "The session row \"*BDE*USER NAME\" holds a line break";
        QTest::newRow("CR in a value") << "*BDE*USER NAME"
                                       << "EVIL\rLANGUAGE=3"
                                       << "The session row \"*BDE*USER NAME\" holds a line break";
        QTest::newRow("password") << "*BDE*PASSWORD"
                                  << "segredo\nLANGUAGE=3"
                                  << "The session row \"*BDE*PASSWORD\" holds a line break";
        // The name is shown with its break escaped as a backslash and n, so the message itself
        // stays on one line.
        QTest::newRow("LF in a name")
            << "*BDE*USER\nLANGUAGE"
            << "3"
            << "The session row \"*BDE*USER\\nLANGUAGE\" holds a line break in its name";
    }

    void lineBreaksAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // A good hand-over first, so that there are parameters and a language (2) for the refused
        // one to leave alone.
        f->sessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
        dm->HandOver(&f->handle);
        f->sessionRow(name, value, 1);
        // A harmless row behind the bad one: it must neither be taken over nor stay in the table.
        f->sessionRow(QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("7"), 2);
        try {
            dm->HandOver(&f->handle);
            QFAIL("a row with a line break was taken over");
        } catch (const db::DatabaseError& e) {
            // Only the start is compared, since most data rows give a shortened message.
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
            QVERIFY2(!e.message().contains(u'\n') && !e.message().contains(u'\r'),
                     qPrintable(e.message()));
            QVERIFY2(!e.message().contains(QStringLiteral("EVIL")) &&
                         !e.message().contains(QStringLiteral("segredo")),
                     qPrintable(e.message()));
        }
        QCOMPARE(dm->Database1->params(), QStringList{"LANGUAGE=2"});
        // A value that slipped through would have made this 3.
        QCOMPARE(language(), 2);
        QCOMPARE(dm->Database1->state(), db::Database::State::Adopted);
        QCOMPARE(f->scalar(QStringLiteral("select count(*) from orvex_session")).toInt(), 0);
    }

    void noRowsGiveAnEmptyListAndPortuguese()
    {
        // Language 3 first, so that the return to 1 in the second call is a visible change and not
        // just the initial state.
        f->sessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
        dm->HandOver(&f->handle);
        QCOMPARE(language(), 3);
        dm->HandOver(&f->handle); // the first call deleted the rows
        QVERIFY(dm->Database1->params().isEmpty());
        QCOMPARE(language(), 1);
        // The handle is still in use: queries keep working.
        QCOMPARE(EmpresaAtual().toInt(), 0);
    }

    void languageFallsBackToPortuguese_data()
    {
        QTest::addColumn<QString>("value");
        // Not cut down to 3: a value that is no whole number counts as no language at all.
        QTest::newRow("fraction") << "3.5";
        QTest::newRow("text") << "inglês";
        QTest::newRow("empty") << "";
    }

    void languageFallsBackToPortuguese()
    {
        QFETCH(QString, value);
        f->sessionRow(QStringLiteral("*BDE*LANGUAGE"), value, 1);
        dm->HandOver(&f->handle);
        QCOMPARE(language(), 1);
    }

    void failingHandOverKeepsWhatWasThere()
    {
        f->sessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
        dm->HandOver(&f->handle);
        // Without its table the second hand-over cannot read any rows, and it must fail before it
        // replaces anything.
        f->exec(QStringLiteral("DROP TABLE orvex_session"));
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, dm->HandOver(&f->handle));
        QCOMPARE(dm->Database1->params(), QStringList{"LANGUAGE=2"});
        QCOMPARE(language(), 2);
        QCOMPARE(dm->Database1->state(), db::Database::State::Adopted);
    }

    void badHandleIsRefused()
    {
        // The address of a plain int stands in for a pointer that is no database connection;
        // HandOver has to answer with its own error.
        int notAHandle = 42;
        try {
            dm->HandOver(&notAHandle);
            QFAIL("accepted");
        } catch (const db::DatabaseError& e) {
            QCOMPARE(e.message(), QStringLiteral("Database handle owned by a different session"));
        }
    }

    void ownConnectionEnablesRoleNlsAndCompany_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("company");
        // The company comes from the parameter list; when the entry is absent or no number,
        // company 1 is used.
        QTest::newRow("company 7") << "DEFAULT COMPANY=7" << 7;
        QTest::newRow("absent") << "" << 1;
        QTest::newRow("not a number") << "DEFAULT COMPANY=sete" << 1;
    }

    void ownConnectionEnablesRoleNlsAndCompany()
    {
        QFETCH(QString, line);
        QFETCH(int, company);
        // For the module's own connection the server name is the path of the fixture's database
        // file.
        QStringList params{QStringLiteral("SERVER NAME=") + f->path};
        // The "absent" row adds nothing, so the list really lacks the entry instead of holding an
        // empty line.
        if (!line.isEmpty())
            params << line;
        dm->Database1->setParams(params);
        QCOMPARE(EmpresaAtual().toInt(), company); // needs the alias: opens the connection
        QCOMPARE(dm->Database1->state(), db::Database::State::Own);
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        // Runs under the same database name as EmpresaAtual, so it asks the connection just opened
        // whether its set-up was done.
        q.setSql(QStringLiteral("select orvex_role_enabled() R, orvex_nls_parameters_set() N"));
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("R")).asInteger(), 1);
        QCOMPARE(q.fieldByName(QStringLiteral("N")).asInteger(), 1);
    }

    void wrongRolePasswordIsADatabaseError()
    {
        // Read when the connection is opened, so changing it here, before the first statement, is
        // enough to make the role fail.
        qputenv("MATERIAPRIMA_ROLE_PASSWORD", "ERRADA");
        dm->Database1->setParams({QStringLiteral("SERVER NAME=") + f->path});
        try {
            EmpresaAtual();
            QFAIL("role enabled with a wrong password");
        } catch (const db::DatabaseError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("ORA-01979")), qPrintable(e.message()));
            // The error may name the cause but must not repeat the password that was tried.
            QVERIFY(!e.message().contains(QStringLiteral("ERRADA")));
        }
        // A connection without its role, language and company is never used: it is closed,
        // and the next statement tries again with the set-up from the start.
        QCOMPARE(dm->Database1->state(), db::Database::State::Detached);
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, EmpresaAtual());
        // initTestCase sets the password just once for the whole class, so the right one has to be
        // put back for the tests that follow as well as for the retry.
        qputenv("MATERIAPRIMA_ROLE_PASSWORD", ErpFixture::rolePassword);
        // Company 1 is the fallback for a list without DEFAULT COMPANY, so this answer shows that
        // the retry went through the whole set-up.
        QCOMPARE(EmpresaAtual().toInt(), 1);
        QCOMPARE(dm->Database1->state(), db::Database::State::Own);
    }

    // The rows carry the account's password: a hand-over that cannot read them still deletes
    // them, and keeps the connection, parameters and language it had.
    void unreadableRowsAreDeletedAllTheSame()
    {
        f->sessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
        dm->HandOver(&f->handle);
        QCOMPARE(language(), 3);
        const QStringList before = dm->Database1->params();
        // The new table has just the name and the value. Reading the rows in their order therefore
        // fails, while deleting them by name still works, which separates the two steps.
        f->exec(QStringLiteral("DROP TABLE temp.orvex_session;"
                               "CREATE TEMP TABLE orvex_session (name TEXT, c_value TEXT);"
                               "INSERT INTO orvex_session VALUES ('*BDE*PASSWORD', 'segredo');"));
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, dm->HandOver(&f->handle));
        // The password row is gone although the hand-over threw.
        QCOMPARE(f->scalar(QStringLiteral("select count(*) from orvex_session")).toInt(), 0);
        QCOMPARE(dm->Database1->state(), db::Database::State::Adopted);
        QCOMPARE(dm->Database1->params(), before);
        QCOMPARE(language(), 3);
        QCOMPARE(EmpresaAtual().toInt(), 0); // the adopted connection still answers
    }

    void setEmpresaSetsTheSessionCompany()
    {
        // SetEmpresa works on the adopted connection here; EmpresaAtual reads the company back
        // from the session, not from the module.
        dm->HandOver(&f->handle);
        dm->SetEmpresa(12);
        QCOMPARE(EmpresaAtual().toInt(), 12);
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "test_session.moc"
