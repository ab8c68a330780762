#include "SqliteFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QScopeGuard>
#include <QTest>
#include <sys/mman.h>
#include <vector>

using db::Database;
using db::DatabaseError;
using db::Query;

class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    void aliasAndParametersIgnoreCase()
    {
        Database d;
        d.setDatabaseName(QStringLiteral("Data_Base"));
        QCOMPARE(Database::find(QStringLiteral("DATA_BASE")), &d);
        QCOMPARE(Database::find(QStringLiteral("other")), nullptr);

        d.setParamsText(QStringLiteral("SERVER NAME=erp\r\nUser Name=JOAO\r\nEMPTY=\r\n"));
        QCOMPARE(d.params().size(), 3);
        QCOMPARE(d.paramValue(QStringLiteral("user name")), QStringLiteral("JOAO"));
        QVERIFY(!d.paramValue(QStringLiteral("EMPTY")).isNull());
        QVERIFY(d.paramValue(QStringLiteral("MISSING")).isNull());
    }

    void adoptedHandleIsReleasedNotClosed()
    {
        SqliteFixture f;
        f.exec("CREATE TABLE T (V REAL); INSERT INTO T VALUES (1.5);");
        {
            Database d;
            d.setDatabaseName(QStringLiteral("Data_Base"));
            d.adoptHandle(&f.handle);
            QCOMPARE(d.state(), Database::State::Adopted);

            // The parameter list is locked while a connection is attached.
            try {
                d.setParams({QStringLiteral("X=1")});
                QFAIL("parameter change accepted on an open database");
            } catch (const DatabaseError& e) {
                QCOMPARE(e.message(),
                         QStringLiteral("Cannot perform this operation on an open database"));
            }

            Query q;
            q.setDatabaseName(QStringLiteral("data_base"));
            q.setSql(QStringLiteral("select V from T"));
            q.open();
            QCOMPARE(q.fieldByName(QStringLiteral("v")).asFloat(), 1.5);

            d.closeDataSets();
            QVERIFY(!q.isActive());
            d.close();
            d.setParams({QStringLiteral("X=1")}); // allowed once released
            d.adoptHandle(&f.handle);
        }
        // The host's connection still works, and the module's helper
        // functions went away with it.
        QCOMPARE(f.count("T"), 1);
        char* err = nullptr;
        QVERIFY(sqlite3_exec(f.host, "SELECT mp_round(1.0, 2)", nullptr, nullptr, &err) !=
                SQLITE_OK);
        sqlite3_free(err);
    }

    void badHandlesAreRefused_data()
    {
        const QString otherSession = QStringLiteral("Database handle owned by a different session");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("null pointer") << 0 << otherSession;
        QTest::newRow("unmapped address") << 1 << otherSession;
        QTest::newRow("some other structure") << 2 << otherSession;
        QTest::newRow("wrong size")
            << 3
            << QStringLiteral("Database handle of an unknown size (8 bytes; "
                              "this build expects 24)");
        QTest::newRow("unsupported engine")
            << 4
            << QStringLiteral("Database handle of engine 9, which this build does not support");
        QTest::newRow("null connection") << 5 << otherSession;
        QTest::newRow("unmapped connection") << 6 << otherSession;
        QTest::newRow("connection that is no connection")
            << 7
            << QStringLiteral("Database handle whose connection is not an open SQLite connection");
        QTest::newRow("only the marker and a size, nothing after")
            << 8
            << QStringLiteral(
                   "Database handle of an unknown size (8 bytes; this build expects 24)");
        // Readable memory that ends before the engine's connection structure would.
        QTest::newRow("SQLite connection with a few hundred readable bytes") << 9 << otherSession;
        QTest::newRow("PostgreSQL connection with a few hundred readable bytes")
            << 10 << otherSession;
    }

    void badHandlesAreRefused()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        SqliteFixture f;
        // One page that is mapped and then given back: a pointer into it is
        // a pointer to nothing.
        void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        munmap(page, 4096);
        struct Other
        {
            char text[64] = "not a handle at all";
        } other;
        std::vector<char> zeros(4096, 0);
        // A host that knows an older, shorter structure: the two fields and no more.
        const uint32_t shortHandle[2] = {MP_DB_HANDLE_MARKER, 8};
        // A readable page of zeros followed by one that cannot be read.
        auto* pages =
            static_cast<char*>(mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        QVERIFY(pages != MAP_FAILED);
        QCOMPARE(mprotect(pages + 4096, 4096, PROT_NONE), 0);
        const auto unmapPages = qScopeGuard([pages] { munmap(pages, 8192); });
        char* fewBytes = pages + 4096 - 600;
        mp_db_handle h = f.handle;
        const void* pass = &h;
        switch (kind) {
        case 0:
            pass = nullptr;
            break;
        case 1:
            pass = page;
            break;
        case 2:
            pass = &other;
            break;
        case 3:
            h.size = 8;
            break;
        case 4:
            h.engine = 9;
            break;
        case 5:
            h.connection = nullptr;
            break;
        case 6:
            h.connection = page;
            break;
        case 7:
            h.connection = zeros.data();
            break;
        case 8:
            pass = shortHandle;
            break;
        case 9:
            h.connection = fewBytes;
            break;
        case 10:
            h.engine = MP_DB_ENGINE_POSTGRESQL;
            h.connection = fewBytes;
            break;
        }
        Database d;
        try {
            d.adoptHandle(pass);
            QFAIL("bad handle adopted");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(d.state(), Database::State::Detached);
    }

    void refusedHandleKeepsTheAdoptedConnection()
    {
        SqliteFixture f;
        f.exec("CREATE TABLE T (V REAL); INSERT INTO T VALUES (4);");
        Database d;
        d.setDatabaseName(QStringLiteral("Data_Base"));
        d.adoptHandle(&f.handle);
        mp_db_handle bad = f.handle;
        bad.marker = 0;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, d.adoptHandle(&bad));
        QCOMPARE(d.state(), Database::State::Adopted);
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("select V from T"));
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("V")).asFloat(), 4.0);
    }

    void ownConnectionRunsAfterConnect()
    {
        SqliteFixture f;
        f.exec("CREATE TABLE T (V REAL); INSERT INTO T VALUES (2);");
        Database d;
        d.setDatabaseName(QStringLiteral("Data_Base"));
        d.setParams({QStringLiteral("SERVER NAME=") + f.path, QStringLiteral("USER NAME=maria")});
        int fired = 0;
        d.setAfterConnect([&](Database& sender) {
            ++fired;
            QCOMPARE(sender.state(), Database::State::Own);
            Query q;
            q.setDatabaseName(QStringLiteral("Data_Base"));
            q.setSql(QStringLiteral("UPDATE T SET V = V + 1"));
            q.execSql();
        });

        // A query that needs the alias opens the connection.
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("select V, mp_user() U from T"));
        q.open();
        QCOMPARE(fired, 1);
        QCOMPARE(q.fieldByName(QStringLiteral("V")).asFloat(), 3.0);
        QCOMPARE(q.fieldByName(QStringLiteral("U")).asString(), QStringLiteral("MARIA"));

        // Adopting a handle does not fire it.
        d.closeDataSets();
        d.close();
        d.adoptHandle(&f.handle);
        QCOMPARE(fired, 1);
    }

    // A connection whose set-up failed (no role, no company) is never used: the next query
    // tries the set-up again.
    void failingAfterConnectClosesTheConnection()
    {
        SqliteFixture f;
        f.exec("CREATE TABLE T (V REAL);");
        Database d;
        d.setDatabaseName(QStringLiteral("Data_Base"));
        d.setParams({QStringLiteral("SERVER NAME=") + f.path});
        int tries = 0;
        d.setAfterConnect([&](Database&) {
            ++tries;
            throw DatabaseError(QStringLiteral("role refused"), 1979);
        });
        QVERIFY_THROWS_EXCEPTION(DatabaseError, d.open());
        QCOMPARE(d.state(), Database::State::Detached);
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("select V from T"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.open());
        QCOMPARE(tries, 2);
        QCOMPARE(d.state(), Database::State::Detached);
    }

    // A second connection for reading beside the host's is had only where it reads what the
    // host's reads: not inside the host's transaction, not beside attached databases or a
    // temporary table that hides one of the file's, not for a database in memory.
    void siblingReadsWhatTheHostReads_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<bool>("given");
        QTest::newRow("the file alone") << QString() << true;
        QTest::newRow("a temporary table of the host's own")
            << QStringLiteral("CREATE TEMP TABLE SESSAO (ID REAL)") << true;
        QTest::newRow("inside a transaction")
            << QStringLiteral("BEGIN; INSERT INTO T VALUES (2.5)") << false;
        QTest::newRow("an attached database")
            << QStringLiteral("ATTACH DATABASE ':memory:' AS OUTRO") << false;
        QTest::newRow("a temporary table hiding the file's")
            << QStringLiteral("CREATE TEMP TABLE t (V REAL)") << false;
    }

    void siblingReadsWhatTheHostReads()
    {
        QFETCH(QString, setUp);
        QFETCH(bool, given);
        SqliteFixture f;
        f.exec("CREATE TABLE T (V REAL); INSERT INTO T VALUES (1.5);");
        if (!setUp.isEmpty())
            f.exec(setUp.toUtf8().constData());
        Database d;
        d.setDatabaseName(QStringLiteral("Data_Base"));
        d.setConnectionOptions({{QStringLiteral("ORVEX_PEC")}, QStringLiteral("ANALISTA")});
        d.adoptHandle(&f.handle);
        const std::unique_ptr<db::Connection> sibling = d.connection().openSibling();
        QCOMPARE(bool(sibling), given);
        if (!sibling)
            return;
        // Schema qualifiers read away, the helpers installed, the account name told.
        const db::ResultSet r = sibling->select(
            QStringLiteral("SELECT mp_round(V * 3, 1), mp_user() FROM ORVEX_PEC.T"), {});
        QCOMPARE(r.rows.size(), size_t(1));
        QCOMPARE(r.rows[0][0].toDouble(), 4.5);
        QCOMPARE(r.rows[0][1].toString(), QStringLiteral("ANALISTA"));
        // It only reads.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 sibling->execute(QStringLiteral("DELETE FROM T"), {}, false));
        QCOMPARE(f.count("T"), 1);
    }

    void noSiblingInMemory()
    {
        sqlite3* memory = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &memory), SQLITE_OK);
        const auto closing = qScopeGuard([&] { sqlite3_close(memory); });
        mp_db_handle handle{};
        handle.marker = MP_DB_HANDLE_MARKER;
        handle.size = sizeof(mp_db_handle);
        handle.engine = MP_DB_ENGINE_SQLITE;
        handle.connection = memory;
        Database d;
        d.setDatabaseName(QStringLiteral("Data_Base"));
        d.adoptHandle(&handle);
        QVERIFY(!d.connection().openSibling());
    }

    void missingFileIsAnError()
    {
        QTemporaryDir dir;
        Database d;
        d.setParams({QStringLiteral("SERVER NAME=") + dir.filePath(QStringLiteral("none.sqlite"))});
        QVERIFY_THROWS_EXCEPTION(DatabaseError, d.open());
        QCOMPARE(d.state(), Database::State::Detached);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.sqlite"))));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
