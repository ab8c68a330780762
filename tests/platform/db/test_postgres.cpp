/*
 * Runs the db layer against a live PostgreSQL server, with a few cases compared against SQLite. A
 * PostgresFixture holds the libpq connection that plays the host application. A test hands it to
 * the layer, through Database::adoptHandle or PostgresConnection::adopt, works through Query,
 * Connection or Cursor, then asks the host's own connection what was left behind: rows, prepared
 * statements, open cursors, transaction status. Slots whose name ends in _data add the rows over
 * which QtTest repeats the slot of the same name. The layer's objects are declared after the
 * fixture, so they are destroyed first, while the connection they borrowed still exists.
 */
#include "PostgresFixture.h"
#include "SqliteFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DateText.h"
#include "platform/db/PostgresConnection.h"
#include "platform/db/PostgresDialect.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteConnection.h"

#include <QTest>
#include <memory>

using db::Database;
using db::DatabaseError;
using db::Query;

namespace {

// A statement built from a dialect's fragments; `schema` qualifies the routines it calls.
using Statement = QString (*)(const db::Dialect& d, const QString& schema);

// The QVariant's type alone picks the setter, so the caller's C++ type matters. An int matches no
// case and falls to clear(), which binds a null instead of the number; that is why callers write
// 21.0 or double(rows).
db::Param param(const QString& name, const QVariant& value)
{
    db::Param p(name);
    switch (value.typeId()) {
    case QMetaType::Double:
        p.setFloat(value.toDouble());
        break;
    case QMetaType::QDate:
        p.setDate(value.toDate());
        break;
    case QMetaType::QDateTime:
        p.setDateTime(value.toDateTime());
        break;
    case QMetaType::QString:
        p.setText(value.toString());
        break;
    // An empty QVariant also lands here and gives a parameter without a value.
    default:
        p.clear();
        break;
    }
    return p;
}

// The rows a cursor yields, the first cell of each.
QVariantList drain(db::Cursor& cursor)
{
    QVariantList cells;
    // One buffer serves all the fetches, so a cell is copied into the list before the next fetch
    // can overwrite it. An error thrown by fetch passes through to the caller, and the cells read
    // so far are lost with it.
    std::vector<QVariant> row;
    while (cursor.fetch(row))
        cells.append(row.at(0));
    return cells;
}

} // namespace

// QtTest carries table columns as QVariants, so a type used with addColumn and QFETCH must be
// known to the meta-type system. The macro specialises a Qt template and therefore has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Statement)
Q_DECLARE_METATYPE(db::FieldType)

class TestPostgres : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once before the first test, and a skip or a failure here keeps the
    // other slots from running.
    void initTestCase() { MP_REQUIRE_POSTGRES_SERVER(); }

    // The Database lives in an inner block so that its destructor has run before the host's
    // connection is examined. Inside the block one prepared statement must exist on that
    // connection; after it there must be none.
    void adoptedConnectionIsReleasedNotClosed()
    {
        PostgresFixture f;
        f.exec("CREATE TABLE T (V NUMERIC); INSERT INTO T VALUES (1.5)");
        {
            Database d;
            // Query is given no pointer to the Database: the two find each other by this name, so
            // both must be set to the same text.
            d.setDatabaseName(QStringLiteral("Data_Base"));
            d.adoptHandle(&f.handle);
            QCOMPARE(d.state(), Database::State::Adopted);
            QCOMPARE(d.dialect().name(), QStringLiteral("PostgreSQL"));
            Query q;
            q.setDatabaseName(QStringLiteral("Data_Base"));
            q.setSql(QStringLiteral("select V from T where V > :MIN"));
            // The bound 1 lets the single row, 1.5, pass the filter, so the open query stands on a
            // real row.
            q.paramByName(QStringLiteral("MIN")).setFloat(1);
            q.open();
            // The lookup by "v" finds the column selected as V, so field names are matched without
            // regard to case.
            QCOMPARE(q.fieldByName(QStringLiteral("v")).asFloat(), 1.5);
            // pg_prepared_statements lists the statements of the session that asks. The count of 1
            // therefore shows both that the query was prepared and that it ran on the host's own
            // connection.
            QCOMPARE(f.value("SELECT count(*) FROM pg_prepared_statements"), QStringLiteral("1"));
            d.closeDataSets();
        }
        // The host's connection still works, in the schema it chose, without the module's
        // prepared statements.
        QCOMPARE(PQstatus(f.host), CONNECTION_OK);
        // T carries no schema here, so the query also fails if the search path was changed and not
        // put back.
        QCOMPARE(f.value("SELECT V FROM T"), QStringLiteral("1.5"));
        QCOMPARE(f.value("SELECT count(*) FROM pg_prepared_statements"), QStringLiteral("0"));
    }

    // The kind column selects the case of the switch in the test. The message is compared as a
    // prefix, so further text may follow it.
    void unusableConnectionsAreRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const QString notOpen = QStringLiteral(
            "Database handle whose PostgreSQL connection is not open (closed or broken)");
        QTest::newRow("never connected") << 0 << notOpen;
        QTest::newRow("server side terminated") << 1 << notOpen;
        QTest::newRow("failed transaction")
            << 2
            << QStringLiteral("Database handle whose PostgreSQL connection is in a failed "
                              "transaction (roll it back first)");
        QTest::newRow("command of the host under way")
            << 3
            << QStringLiteral(
                   "Database handle whose PostgreSQL connection is busy with a command of its own");
        QTest::newRow("other client encoding")
            << 4
            << QStringLiteral("Database handle whose PostgreSQL connection does not use the "
                              "client encoding UTF8 (it uses LATIN1)");
    }

    void unusableConnectionsAreRefused()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        PostgresFixture f;
        PGconn* failed = nullptr;
        // A copy of the handle, so that the first case can put another connection in it while the
        // fixture keeps its own.
        mp_db_handle h = f.handle;
        switch (kind) {
        case 0:
            // Port 1 on the local machine: nobody listens there.
            failed = PQconnectdb("postgresql://postgres@127.0.0.1:1/postgres?connect_timeout=5");
            QVERIFY(PQstatus(failed) != CONNECTION_OK);
            h.connection = failed;
            break;
        case 1: {
            // A backend is ended from a second connection. The 10000 makes the server wait up to
            // ten seconds for it to go and answer t once it has, so the check that follows meets a
            // connection that is really dead. libpq learns of this only when it next uses the
            // socket; until then PQstatus can still say CONNECTION_OK.
            PGconn* other = PostgresFixture::connect();
            const QByteArray sql = "SELECT pg_terminate_backend(" +
                                   QByteArray::number(PQbackendPID(f.host)) + ", 10000)";
            PGresult* r = PQexec(other, sql.constData());
            QCOMPARE(QByteArray(PQgetvalue(r, 0, 0)), QByteArray("t"));
            PQclear(r);
            PQfinish(other);
            break;
        }
        case 2:
            // An error inside an explicit transaction leaves the session in PQTRANS_INERROR, where
            // the server refuses ordinary statements until a rollback. The failing result is
            // expected and is cleared unread.
            f.exec("BEGIN");
            PQclear(PQexec(f.host, "SELECT 1/0"));
            QCOMPARE(PQtransactionStatus(f.host), PQTRANS_INERROR);
            break;
        case 3:
            // The query is sent and its result is not collected, so libpq counts the connection as
            // active until PQgetResult has returned null.
            QVERIFY(PQsendQuery(f.host, "SELECT 1"));
            break;
        case 4:
            f.exec("SET client_encoding TO 'LATIN1'");
            break;
        }
        Database d;
        // The check is made twice: directly on the connection, then through adoptHandle, which
        // must refuse for the same reason. The second call uses try and catch because the text of
        // the exception is examined.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db::PostgresConnection::checkUsable(
                                                    static_cast<pg_conn*>(h.connection)));
        try {
            d.adoptHandle(&h);
            QFAIL("unusable connection adopted");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        }
        // A refused handle must leave the Database as it was before the call, attached to nothing.
        QCOMPARE(d.state(), Database::State::Detached);
        // Nothing was sent that changed the host's connection.
        if (kind == 2)
            QCOMPARE(PQtransactionStatus(f.host), PQTRANS_INERROR);
        if (kind == 3) {
            // PQgetResult has to be called until it gives null before libpq takes the command as
            // finished. The SELECT 2 afterwards shows the host can carry on with its session.
            while (PGresult* r = PQgetResult(f.host))
                PQclear(r);
            QCOMPARE(f.value("SELECT 2"), QStringLiteral("2"));
        }
        // Null in the cases that made no connection of their own, which PQfinish accepts.
        PQfinish(failed);
    }

    // The second handle is refused because its transaction has failed. The check must come before
    // the first connection is let go, or the Database would end up with neither.
    void refusedHandleKeepsTheAdoptedConnection()
    {
        PostgresFixture f;
        PostgresFixture other;
        f.exec("CREATE TABLE T (V INTEGER); INSERT INTO T VALUES (4)");
        // Puts the second connection in a failed transaction, one of the states adoptHandle
        // refuses.
        other.exec("BEGIN");
        PQclear(PQexec(other.host, "SELECT 1/0"));
        Database d;
        d.setDatabaseName(QStringLiteral("Data_Base"));
        d.adoptHandle(&f.handle);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, d.adoptHandle(&other.handle));
        QCOMPARE(d.state(), Database::State::Adopted);
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("select V from T"));
        q.open();
        // The value 4 comes from the first fixture's table, so the query still reaches the
        // connection adopted first. INTEGER columns are read as floats, hence 4.0.
        QCOMPARE(q.fieldByName(QStringLiteral("V")).asFloat(), 4.0);
    }

    // The Database opens a connection itself here instead of borrowing the host's. The fixture
    // supplies only the address and a table to read.
    void ownConnectionFromConnectionString()
    {
        PostgresFixture f;
        f.exec("CREATE TABLE T (V INTEGER); INSERT INTO T VALUES (7)");
        Database d;
        d.setDatabaseName(QStringLiteral("Data_Base"));
        d.setParams({QStringLiteral("SERVER NAME=") + PostgresFixture::uri()});
        // The dialect follows the server named, before it is connected.
        QCOMPARE(d.dialect().name(), QStringLiteral("PostgreSQL"));
        int fired = 0;
        // Counts how often the callback runs, so that a second, unnoticed connect would show as 2.
        d.setAfterConnect([&](Database&) { ++fired; });
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        // The new connection does not share the search path of the fixture's session, so the table
        // is qualified with the fixture's schema.
        q.setSql(QStringLiteral("select V, %1 AS U from %2.T")
                     .arg(d.dialect().userName(), QString::fromLatin1(f.schema)));
        // Nothing has called d.open() before this line: opening the query connects the Database,
        // which moves it to State::Own and fires the callback once.
        q.open();
        QCOMPARE(d.state(), Database::State::Own);
        QCOMPARE(fired, 1);
        QCOMPARE(q.fieldByName(QStringLiteral("V")).asFloat(), 7.0);
        // The user name fragment gives the name in upper case, whatever the case in which the
        // connection was made.
        QCOMPARE(q.fieldByName(QStringLiteral("U")).asString(), QStringLiteral("POSTGRES"));
        d.closeDataSets();
        // The connection is closed before the parameters are replaced, so the open() below has to
        // connect with the new ones.
        d.close();

        // A server that is not there: the connection's own message, nothing kept.
        d.setParams({QStringLiteral(
            "SERVER NAME=postgresql://postgres@127.0.0.1:1/postgres?connect_timeout=5")});
        try {
            d.open();
            QFAIL("connected to nothing");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QLatin1String("127.0.0.1")), qPrintable(e.message()));
        }
        // A failed open() must not leave a half-made connection counted as the Database's own.
        QCOMPARE(d.state(), Database::State::Detached);
    }

    // A server name is told apart by its form alone, with no attempt to connect. An equals sign is
    // not enough to make a connection string: one row is a file path that contains one and must be
    // taken as a file.
    void serverNamesOfEachEngine_data()
    {
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<bool>("postgres");
        QTest::newRow("URI") << "postgresql://erp@db.example:5433/erp" << true;
        QTest::newRow("short URI") << "postgres:///erp" << true;
        QTest::newRow("key=value") << "host=localhost port=5432 dbname=erp" << true;
        QTest::newRow("file") << "/srv/erp/erp.sqlite" << false;
        QTest::newRow("file with '=' in its name") << "/srv/erp/a=b.sqlite" << false;
        QTest::newRow("relative file") << "erp-demo.sqlite" << false;
    }

    void serverNamesOfEachEngine()
    {
        QFETCH(QString, serverName);
        QFETCH(bool, postgres);
        QCOMPARE(db::PostgresConnection::isConnectionString(serverName), postgres);
    }

    // Every type arrives as the layer's types, through the whole result and the streaming
    // cursor alike; the query sees dates as dates.
    void typedFields_data()
    {
        // The expression is spliced into a SELECT as it stands, so each row carries the cast that
        // fixes the server type under test.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<db::FieldType>("type");
        QTest::addColumn<QVariant>("expected");
        using db::FieldType;
        // In binary floating point 0.1 + 0.2 gives 0.30000000000000004. The server adds decimals
        // and sends 0.3, which must become the double nearest to 0.3.
        QTest::newRow("numeric sum is exact")
            << "0.1::numeric + 0.2::numeric" << FieldType::Float << QVariant(0.3);
        // The double written 2.675 lies slightly below that value and would round to 2.67. Rounded
        // as a decimal on the server the half goes up, giving 2.68.
        QTest::newRow("numeric rounds its decimal value")
            << "round(2.675::numeric, 2)" << FieldType::Float << QVariant(2.68);
        QTest::newRow("numeric, many digits")
            << "12345678901234.5678::numeric" << FieldType::Float << QVariant(12345678901234.5678);
        QTest::newRow("numeric, small negative")
            << "-0.000123::numeric" << FieldType::Float << QVariant(-0.000123);
        QTest::newRow("numeric, large whole")
            << "1e20::numeric" << FieldType::Float << QVariant(1e20);
        QTest::newRow("numeric, zero") << "0::numeric(10,2)" << FieldType::Float << QVariant(0.0);
        QTest::newRow("int2") << "(-42)::int2" << FieldType::Float << QVariant(-42.0);
        QTest::newRow("int4") << "2147483647::int4" << FieldType::Float << QVariant(2147483647.0);
        // The value is one beyond 2^53 in size, where doubles can no longer hold each whole
        // number. The conversion goes to the nearest even neighbour, so ...993 arrives as ...992.
        QTest::newRow("int8") << "(-9007199254740993)::int8" << FieldType::Float
                              << QVariant(-9007199254740992.0);
        QTest::newRow("float4") << "1.5::float4" << FieldType::Float << QVariant(1.5);
        QTest::newRow("float8") << "0.1::float8" << FieldType::Float << QVariant(0.1);
        // Booleans have no field type of their own in these rows: they arrive as the floats 1.0
        // and 0.0.
        QTest::newRow("flag true") << "true" << FieldType::Float << QVariant(1.0);
        QTest::newRow("flag false") << "false" << FieldType::Float << QVariant(0.0);
        QTest::newRow("text with accents") << "'Matéria-prima ação'::text" << FieldType::Text
                                           << QVariant(QStringLiteral("Matéria-prima ação"));
        QTest::newRow("varchar") << "'São Paulo'::varchar(20)" << FieldType::Text
                                 << QVariant(QStringLiteral("São Paulo"));
        // The server pads char(4) with blanks and the layer must not trim them, so two letters
        // come back as four characters.
        QTest::newRow("char keeps its blanks")
            << "'SP'::char(4)" << FieldType::Text << QVariant(QStringLiteral("SP  "));
        // A date is given as a QDateTime at midnight, the same field type as a timestamp.
        QTest::newRow("date stays a date") << "date '2026-03-31'" << FieldType::DateTime
                                           << QVariant(QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
        // PostgreSQL counts dates from 1 January 2000, so an earlier one is a negative number of
        // days.
        QTest::newRow("date before 2000") << "date '1969-07-20'" << FieldType::DateTime
                                          << QVariant(QDateTime(QDate(1969, 7, 20), QTime(0, 0)));
        QTest::newRow("timestamp") << "timestamp '2026-03-31 23:59:59'" << FieldType::DateTime
                                   << QVariant(QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
        // This moment is 0.25 seconds before the server's epoch of 2000. Cutting the fraction
        // towards zero would give midnight of 1 January 2000; dropping it downwards gives 23:59:59
        // of the day before, which is the right second.
        QTest::newRow("timestamp before 2000, fraction dropped")
            << "timestamp '1999-12-31 23:59:59.75'" << FieldType::DateTime
            << QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)));
        // The test sets the session to America/Sao_Paulo, three hours behind UTC on this date, so
        // noon UTC reads as 09:00.
        QTest::newRow("timestamp with zone, at the session's clock")
            << "timestamptz '2026-03-31 12:00:00+00'" << FieldType::DateTime
            << QVariant(QDateTime(QDate(2026, 3, 31), QTime(9, 0)));
        // A null still reports the type of its column; only the value is empty. The default
        // QVariant stands for it in the table.
        QTest::newRow("null number") << "NULL::numeric" << FieldType::Float << QVariant();
        QTest::newRow("null date") << "NULL::date" << FieldType::DateTime << QVariant();
        QTest::newRow("null text") << "NULL::varchar" << FieldType::Text << QVariant();
        // The length 3 is passed because the data starts with a zero byte, at which a plain C
        // string would end. The literal is split before the A because a hex escape takes in all
        // the hex digits that follow, and A is one.
        QTest::newRow("bytea") << "'\\x00ff41'::bytea" << FieldType::Blob
                               << QVariant(QByteArray("\x00\xff"
                                                      "A",
                                                      3));
    }

    void typedFields()
    {
        QFETCH(QString, expression);
        QFETCH(db::FieldType, type);
        QFETCH(QVariant, expected);
        PostgresFixture f;
        // Set before the adoption and on the host's session, since the layer is expected to read
        // timestamps at the clock that session uses.
        f.exec("SET TimeZone TO 'America/Sao_Paulo'");
        Database d;
        d.setDatabaseName(QStringLiteral("Data_Base"));
        d.adoptHandle(&f.handle);
        // The same checks run for a query that holds its whole result and for one that reads
        // forward only, as the two take their rows by different ways.
        for (const bool streamed : {false, true}) {
            Query q;
            q.setDatabaseName(QStringLiteral("Data_Base"));
            q.setUniDirectional(streamed);
            q.setSql(QStringLiteral("SELECT %1 AS V").arg(expression));
            q.open();
            const db::Field v = q.fieldByName(QStringLiteral("V"));
            QCOMPARE(v.type(), type);
            QCOMPARE(v.isNull(), expected.isNull());
            // Doubles are compared with == because QCOMPARE allows a small relative difference and
            // would let 0.30000000000000004 pass for 0.3. The 17 digits in the message are enough
            // to tell any two doubles apart.
            if (expected.typeId() == QMetaType::Double)
                QVERIFY2(v.asFloat() == expected.toDouble(),
                         qPrintable(QStringLiteral("%1 != %2")
                                        .arg(v.asFloat(), 0, 'g', 17)
                                        .arg(expected.toDouble(), 0, 'g', 17)));
            else if (!expected.isNull())
                QCOMPARE(v.value(), expected);
            q.close();
        }
    }

    // The same INSERT runs twice, first with values and then with nulls, and both rows are read
    // back. Table X exists only as a target: if the quoted text in the first value were run as
    // SQL, its count would no longer be 1.
    void namedParametersAreBoundAsData()
    {
        PostgresFixture f;
        f.exec("CREATE TABLE X (ID INTEGER); INSERT INTO X VALUES (1);"
               "CREATE TABLE T (N TEXT, V DOUBLE PRECISION, D DATE, TS TIMESTAMP, E TEXT)");
        Database d;
        d.setDatabaseName(QStringLiteral("Data_Base"));
        d.adoptHandle(&f.handle);
        // The quote would end a string literal, were the value pasted into the statement instead
        // of bound.
        const QString hostile = QStringLiteral("'; drop table x; --");
        Query ins;
        ins.setDatabaseName(QStringLiteral("Data_Base"));
        // A name repeated and in another case, a literal and a comment that look like
        // parameters, and the server's own cast beside a parameter.
        ins.setSql(
            QStringLiteral("INSERT INTO T (N, V, D, TS, E) VALUES (:NOME, :v::numeric * 2 / 2, "
                           ":D, :TS, CASE WHEN :nome = ':NOME' THEN 'x' END) -- :NADA"));
        // One assignment fills both :NOME and :nome, so parameter names are matched without regard
        // to case.
        ins.paramByName(QStringLiteral("NOME")).setText(hostile);
        // The statement casts the value to numeric, doubles it and halves it again, so 2.5 is what
        // must be stored.
        ins.paramByName(QStringLiteral("V")).setFloat(2.5);
        ins.paramByName(QStringLiteral("D")).setDate(QDate(2026, 2, 28));
        ins.paramByName(QStringLiteral("TS"))
            .setDateTime(QDateTime(QDate(2026, 2, 28), QTime(13, 14, 15)));
        ins.execSql();
        QCOMPARE(ins.rowsAffected(), 1);
        // Null of every type, and again the same statement with other values: one prepared
        // statement per text and parameter types.
        ins.paramByName(QStringLiteral("NOME")).setText(QStringLiteral("ação"));
        // clear() is given a type so that the null stays a number, a date or a timestamp, and the
        // parameter types match those of the first run.
        ins.paramByName(QStringLiteral("V")).clear(db::ParamType::Float);
        ins.paramByName(QStringLiteral("D")).clear(db::ParamType::Date);
        ins.paramByName(QStringLiteral("TS")).clear(db::ParamType::DateTime);
        ins.execSql();

        QCOMPARE(f.value("SELECT count(*) FROM X"), QStringLiteral("1"));
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        // PostgreSQL sorts nulls last in ascending order, so the row with V = 2.5 comes first and
        // the row of nulls second. The checks below depend on that order.
        q.setSql(
            QStringLiteral("SELECT N, V, D, TS, E FROM T WHERE N = :N OR V IS NULL ORDER BY V"));
        q.paramByName(QStringLiteral("N")).setText(hostile);
        q.open();
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.fieldByName(QStringLiteral("N")).asString(), hostile);
        QCOMPARE(q.fieldByName(QStringLiteral("V")).asFloat(), 2.5);
        QCOMPARE(q.fieldByName(QStringLiteral("D")).asDateTime(),
                 QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
        QCOMPARE(q.fieldByName(QStringLiteral("TS")).asDateTime(),
                 QDateTime(QDate(2026, 2, 28), QTime(13, 14, 15)));
        // The CASE compares the bound text with the literal ':NOME'. They differ and there is no
        // ELSE, so the column is null.
        QVERIFY(q.fieldByName(QStringLiteral("E")).isNull());
        q.next();
        QCOMPARE(q.fieldByName(QStringLiteral("N")).asString(), QStringLiteral("ação"));
        QVERIFY(q.fieldByName(QStringLiteral("V")).isNull());
        QVERIFY(q.fieldByName(QStringLiteral("D")).isNull());
        QVERIFY(q.fieldByName(QStringLiteral("TS")).isNull());

        // A parameter without a value is refused before anything runs.
        db::Connection& c = d.connection();
        // The call goes to the connection with an empty parameter list, without a Query in
        // between, so it is the connection's own check that has to name the missing parameter.
        try {
            c.select(QStringLiteral("SELECT :A"), {});
            QFAIL("statement ran without its parameter");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.message(), QStringLiteral("No value for parameter 'A'"));
        }
    }

    // A prepared statement outlives a change of its table's columns: it is prepared anew.
    void statementsFollowChangedTables()
    {
        PostgresFixture f;
        f.exec("CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1)");
        // The unique_ptr owns the layer's wrapper, not the libpq connection, which stays with the
        // fixture.
        std::unique_ptr<db::Connection> c = db::PostgresConnection::adopt(f.host);
        const QString sql = QStringLiteral("SELECT * FROM T");
        // The first run makes the server keep a prepared statement whose result has one column.
        QCOMPARE(c->select(sql, {}).columns.size(), size_t(1));
        f.exec("ALTER TABLE T ADD COLUMN B TEXT DEFAULT 'b'");
        // The text is the same, so the statement prepared earlier would serve again, but
        // PostgreSQL refuses to run one whose result columns have changed. The caller must see
        // neither that error nor the old single column.
        const db::ResultSet r = c->select(sql, {});
        QCOMPARE(r.columns.size(), size_t(2));
        QCOMPARE(r.rows.at(0).at(1), QVariant(QStringLiteral("b")));
    }

    // Each row fails at a different stage: finding a table, running, converting a literal,
    // parsing, or writing. The server folds unquoted names to lower case, so its messages name
    // nao_existe and u_pkey.
    void errorsCarryTheServerMessageAndSqlState_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sqlState");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing table") << "SELECT * FROM NAO_EXISTE"
                                       << "42P01"
                                       << "relation \"nao_existe\" does not exist";
        // The divisor is a count over no rows, which is 0 but is known only when the statement
        // runs. A plain 1 / 0 could already fail while the server plans it.
        QTest::newRow("division by zero")
            << "SELECT 1 / (SELECT count(*) FROM pg_class WHERE false)"
            << "22012"
            << "division by zero";
        QTest::newRow("bad number") << "SELECT 'doze'::integer"
                                    << "22P02"
                                    << "invalid input syntax for type integer: \"doze\"";
        QTest::newRow("syntax") << "SELEC 1"
                                << "42601"
                                << "syntax error at or near \"SELEC\"";
        QTest::newRow("duplicate key")
            << "INSERT INTO U VALUES (1)"
            << "23505"
            << "duplicate key value violates unique constraint \"u_pkey\"";
    }

    // The same failing statement goes through each way of running SQL, and each must report the
    // same SQLSTATE and the same bare message. The row already in U is what the duplicate key case
    // collides with.
    void errorsCarryTheServerMessageAndSqlState()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sqlState);
        QFETCH(QString, message);
        PostgresFixture f;
        // lc_messages is set to C so that the server answers in English, whatever its locale;
        // otherwise the texts would not match.
        f.exec("SET lc_messages TO 'C'; CREATE TABLE U (K INTEGER PRIMARY KEY); INSERT INTO U "
               "VALUES (1)");
        std::unique_ptr<db::Connection> c = db::PostgresConnection::adopt(f.host);
        // Runs one way and compares the error it raises. A failing check returns from this lambda
        // only, so the remaining ways are still tried and the argument says which of them failed.
        const auto check = [&](const char* way, auto&& run) {
            try {
                run();
                QFAIL(qPrintable(QStringLiteral("no error by %1").arg(QLatin1String(way))));
            } catch (const DatabaseError& e) {
                QCOMPARE(e.sqlState(), sqlState);
                QCOMPARE(e.message(), message);
            }
        };
        check("select", [&] { c->select(sql, {}); });
        check("execute", [&] { c->execute(sql, {}, false); });
        check("script", [&] { c->execute(sql, {}, true); });
        // A cursor reads a statement that returns rows.
        std::vector<QVariant> row;
        // The misspelt SELEC and the INSERT do not begin with SELECT, so they skip this step.
        // Opening and fetching stand in one call because the error may come from either.
        if (sql.startsWith(QLatin1String("SELECT")))
            check("cursor", [&] { c->openCursor(sql, {})->fetch(row); });
        // The connection goes on after each of them.
        QCOMPARE(c->select(QStringLiteral("SELECT count(*) FROM U"), {}).rows.at(0).at(0),
                 QVariant(1.0));
    }

    void scriptRunsAsOneUnit_data()
    {
        QTest::addColumn<bool>("inHostTransaction");
        QTest::newRow("on its own") << false;
        QTest::newRow("inside the host's transaction") << true;
    }

    // A script with a failing statement must leave nothing, and one that succeeds must leave
    // everything, both alone and inside a transaction the host began. In the second case the
    // script may neither commit nor roll back the host's work.
    void scriptRunsAsOneUnit()
    {
        QFETCH(bool, inHostTransaction);
        PostgresFixture f;
        f.exec("CREATE TABLE T (K INTEGER PRIMARY KEY, S TEXT)");
        if (inHostTransaction)
            f.exec("BEGIN; INSERT INTO T VALUES (0, 'host')");
        std::unique_ptr<db::Connection> c = db::PostgresConnection::adopt(f.host);
        const db::PostgresDialect dialect;
        // The semicolon in the value must not be taken as the end of a statement when the script
        // is split or run.
        const std::vector<db::Param> params{param(QStringLiteral("S"), QStringLiteral("a;b"))};

        // The second statement fails: nothing of the first is left.
        const QStringList failing =
            dialect.block({QStringLiteral("INSERT INTO T VALUES (1, :S)"),
                           QStringLiteral("INSERT INTO T VALUES (1, 'again')")},
                          QStringLiteral(" "), QStringLiteral(" "));
        try {
            // The first INSERT succeeds with K = 1 and the second repeats that key, which gives
            // the unique violation 23505. The joined text goes to execute() with its last argument
            // true, the form used here for scripts.
            c->execute(failing.join(u'\n'), params, true);
            QFAIL("duplicate key accepted");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.sqlState(), QStringLiteral("23505"));
        }
        // The host's own row has K = 0, so the filter leaves only what the script wrote and the
        // expected count is the same in both rows of the table.
        QCOMPARE(f.value("SELECT count(*) FROM T WHERE K > 0"), QStringLiteral("0"));

        // A script whose statements all succeed is kept, semicolons inside its literals and
        // bound values included.
        const QStringList good =
            dialect.block({QStringLiteral("INSERT INTO T VALUES (1, :S)"),
                           QStringLiteral("INSERT INTO T VALUES (2, 'x;y')"),
                           QStringLiteral("UPDATE T SET S = S || '!' WHERE K > 0")},
                          QStringLiteral(" "), QStringLiteral(" "));
        // The count adds up the rows of the whole script: one for each INSERT and two for the
        // UPDATE, which makes 4.
        QCOMPARE(c->execute(good.join(u'\n'), params, true), qint64(4));
        QCOMPARE(f.value("SELECT string_agg(S, ' ' ORDER BY K) FROM T WHERE K > 0"),
                 QStringLiteral("a;b! x;y!"));
        // The host's transaction is the host's: still open, with its own row, until it ends it.
        if (inHostTransaction) {
            // PQTRANS_INTRANS means open and not failed. The outcome is then proved by committing
            // as the host and reading the host's own row.
            QCOMPARE(PQtransactionStatus(f.host), PQTRANS_INTRANS);
            f.exec("COMMIT");
            QCOMPARE(f.value("SELECT S FROM T WHERE K = 0"), QStringLiteral("host"));
        } else {
            QCOMPARE(PQtransactionStatus(f.host), PQTRANS_IDLE);
        }
    }

    // A statement of the module that fails inside the host's open transaction undoes itself
    // and nothing else: the host's work and the module's earlier statements stay, and the
    // transaction goes on until the host ends it.
    void failedStatementLeavesTheHostsTransaction_data()
    {
        // The first column picks the call that is made to fail, and the second is the SQLSTATE it
        // must report.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("sqlState");
        QTest::newRow("refused when prepared")
            << QStringLiteral("select") << QStringLiteral("42P01");
        QTest::newRow("refused when described")
            << QStringLiteral("describe") << QStringLiteral("42P01");
        QTest::newRow("failing as it writes")
            << QStringLiteral("execute") << QStringLiteral("23505");
        QTest::newRow("failing after rows came")
            << QStringLiteral("cursor") << QStringLiteral("22012");
    }

    // The host's row 0 and the module's row 1 are written before the failure. PostgreSQL by itself
    // marks the whole transaction as failed after one error, so both rows being readable
    // afterwards shows that the damage was confined to the failing statement.
    void failedStatementLeavesTheHostsTransaction()
    {
        QFETCH(QString, how);
        QFETCH(QString, sqlState);
        PostgresFixture f;
        f.exec("CREATE TABLE T (K INTEGER PRIMARY KEY, S TEXT)");
        f.exec("BEGIN; INSERT INTO T VALUES (0, 'host')");
        std::unique_ptr<db::Connection> c = db::PostgresConnection::adopt(f.host);
        QCOMPARE(c->execute(QStringLiteral("INSERT INTO T VALUES (1, 'module')"), {}, false),
                 qint64(1));
        try {
            if (how == QLatin1String("select")) {
                c->select(QStringLiteral("SELECT * FROM NO_SUCH_TABLE"), {});
            } else if (how == QLatin1String("describe")) {
                // Only the description of the columns is asked for, so the missing table is found
                // without any row being read.
                c->declaredColumns(QStringLiteral("SELECT * FROM NO_SUCH_TABLE"), {});
            } else if (how == QLatin1String("execute")) {
                c->execute(QStringLiteral("INSERT INTO T VALUES (1, 'again')"), {}, false);
            } else {
                // Rows 1 to 10 are fine and the eleventh divides by zero. The divisor is written i
                // - i so that the server cannot work it out beforehand and fail before any row is
                // computed.
                std::unique_ptr<db::Cursor> cursor =
                    c->openCursor(QStringLiteral("SELECT CASE WHEN i <= 10 THEN i ELSE 1 / (i - i) "
                                                 "END FROM generate_series(1, 20) i"),
                                  {});
                drain(*cursor);
            }
            QFAIL("the statement did not fail");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.sqlState(), sqlState);
        }
        // PQTRANS_INERROR here would mean the failure had spoilt the host's transaction.
        QCOMPARE(PQtransactionStatus(f.host), PQTRANS_INTRANS);
        QCOMPARE(c->select(QStringLiteral("SELECT count(*) FROM T"), {}).rows.at(0).at(0),
                 QVariant(2.0));
        // A cursor of the module that the host's rollback took away is let go without harm to
        // the host's next transaction.
        f.exec("SAVEPOINT host_work");
        // Opened after the savepoint, so rolling back to it removes the cursor on the server while
        // the C++ object still believes it has one.
        std::unique_ptr<db::Cursor> lost =
            c->openCursor(QStringLiteral("SELECT i FROM generate_series(1, 5000) i"), {});
        f.exec("ROLLBACK TO SAVEPOINT host_work");
        // Closing a cursor that the server no longer knows is an error, and an error would fail
        // the host's transaction. The status below must still be PQTRANS_INTRANS.
        lost.reset();
        QCOMPARE(PQtransactionStatus(f.host), PQTRANS_INTRANS);
        // The layer lets go while the host's transaction is open, and the host then goes on
        // writing and commits by itself. The final list holds its two rows and the module's one.
        c.reset();
        f.exec("INSERT INTO T VALUES (2, 'host again'); COMMIT");
        QCOMPARE(f.value("SELECT string_agg(S, ', ' ORDER BY K) FROM T"),
                 QStringLiteral("host, module, host again"));
    }

    // The columns a statement declares, read before anything runs: the server types a union's
    // columns from all its branches.
    void declaredColumnsWithoutRunning()
    {
        PostgresFixture f;
        // K is 0 in the only row, so the 1 / K of the query would fail if the statement were run.
        // This is how the test tells describing from running.
        f.exec("CREATE TABLE T (K INTEGER, S VARCHAR(10), D DATE); "
               "INSERT INTO T VALUES (0, 'a', '2024-03-05')");
        std::unique_ptr<db::Connection> c = db::PostgresConnection::adopt(f.host);
        // The second branch gives an untyped '0', 'x' and NULL. In the union they take the types
        // of the first branch, so D is still a date although this branch has only a null for it.
        const QString sql =
            QStringLiteral("SELECT K, S, D, 1 / K AS Q FROM T UNION SELECT '0', 'x', NULL, 1");
        QStringList columns;
        // Name and type number are joined into one string per column, so that a single comparison
        // of lists covers count, order, names and types.
        for (const db::ColumnInfo& column : c->declaredColumns(sql, {}))
            columns << QStringLiteral("%1 %2").arg(column.name).arg(int(column.type));
        const auto column = [](const char* name, db::FieldType type) {
            return QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(int(type));
        };
        // The names are expected in upper case, although the server itself folds unquoted names to
        // lower case.
        QCOMPARE(
            columns,
            (QStringList{column("K", db::FieldType::Float), column("S", db::FieldType::Text),
                         column("D", db::FieldType::DateTime), column("Q", db::FieldType::Float)}));
        // Run, the division fails.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, c->select(sql, {}));
    }

    // Results that end on and around the edges of the cursor's batches, which grow as it reads.
    void cursorReadsEveryRowAtBatchEdges_data()
    {
        QTest::addColumn<int>("rows");
        // 1000, 3000, 7000 and 31000 are running totals of steps that double from 1000: 1000 +
        // 2000 = 3000, + 4000 = 7000, + 8000 + 16000 = 31000. A further 16000 gives 47000, and
        // 47001 is one row past it. Zero and one cover an empty and a nearly empty result.
        for (int rows : {0, 1, 999, 1000, 1001, 3000, 7000, 7001, 31000, 47001})
            QTest::addRow("%d rows", rows) << rows;
    }

    void cursorReadsEveryRowAtBatchEdges()
    {
        QFETCH(int, rows);
        PostgresFixture f;
        std::unique_ptr<db::Connection> c = db::PostgresConnection::adopt(f.host);
        // The count is bound as a float, since param() would turn an int into a null, and the cast
        // gives generate_series the integer it is called with here.
        std::unique_ptr<db::Cursor> cursor = c->openCursor(
            QStringLiteral("SELECT i FROM generate_series(1, CAST(:N AS INTEGER)) i ORDER BY i"),
            {param(QStringLiteral("N"), double(rows))});
        std::vector<QVariant> row;
        int count = 0;
        while (cursor->fetch(row)) {
            ++count;
            // The rows are numbered from 1, so comparing each with the counter catches a row
            // skipped, repeated or out of order where one batch meets the next.
            QCOMPARE(row.at(0).toInt(), count);
        }
        QCOMPARE(count, rows);
        // Asking again after the end must go on answering false, without an error or another row.
        QVERIFY(!cursor->fetch(row));
    }

    // A second connection for reading beside the host's reads what the host's reads: the
    // same database, schema search path, time zone and role; it only reads, and it is not had
    // inside the host's transaction or beside a temporary table that hides another one.
    void siblingReadsWhatTheHostReads_data()
    {
        // The setUp text runs on the host's session before the adoption, and given says whether a
        // sibling must then be had at all.
        QTest::addColumn<QByteArray>("setUp");
        QTest::addColumn<bool>("given");
        QTest::newRow("the session as it is") << QByteArray() << true;
        QTest::newRow("a time zone and a role of the session")
            << QByteArray("SET TimeZone TO 'America/Cuiaba'; SET ROLE mp_test_reader") << true;
        QTest::newRow("inside a transaction") << QByteArray("BEGIN") << false;
        QTest::newRow("a temporary table hiding the schema's")
            << QByteArray("CREATE TEMP TABLE T (V numeric)") << false;
    }

    void siblingReadsWhatTheHostReads()
    {
        QFETCH(QByteArray, setUp);
        QFETCH(bool, given);
        PostgresFixture f;
        // Roles belong to the whole server and outlive the fixture's schema, so the role is
        // created only if it is absent. Membership lets the host switch to it with SET ROLE, and
        // the grants let it read T. This comes before setUp because the reader role could not do
        // it.
        f.exec("CREATE TABLE T (V numeric); INSERT INTO T VALUES (1.5);"
               "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname ="
               " 'mp_test_reader') THEN CREATE ROLE mp_test_reader; END IF; END $$;"
               "GRANT mp_test_reader TO CURRENT_USER;"
               "GRANT USAGE ON SCHEMA " +
               f.schema + " TO mp_test_reader; GRANT SELECT ON T TO mp_test_reader");
        if (!setUp.isEmpty())
            f.exec(setUp);
        Database d;
        d.setDatabaseName(QStringLiteral("Data_Base"));
        d.adoptHandle(&f.handle);
        // A null pointer is the answer when no faithful sibling can be had; it is not an error, so
        // the caller has to test for it.
        const std::unique_ptr<db::Connection> sibling = d.connection().openSibling();
        QCOMPARE(bool(sibling), given);
        if (!sibling)
            return;
        // T is written without a schema so that the search path decides which table is read. Time
        // zone and role are selected beside it, and one comparison of the rows then covers them
        // together.
        const db::ResultSet host = d.connection().select(
            QStringLiteral("SELECT V, current_setting('TimeZone'), current_user::text FROM T"), {});
        const db::ResultSet other = sibling->select(
            QStringLiteral("SELECT V, current_setting('TimeZone'), current_user::text FROM T"), {});
        QCOMPARE(other.rows, host.rows);
        QCOMPARE(other.rows.size(), size_t(1));
        // In the first row of the table the session's role created T and could delete from it, so
        // the refusal there comes from the sibling being read-only and not from missing rights.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 sibling->execute(QStringLiteral("DELETE FROM T"), {}, false));
        // Gives the host its login role back before the objects above are destroyed. The cases
        // that return early set no role, so they have nothing to undo.
        f.exec("RESET ROLE");
    }

    void cursorStreamsRows()
    {
        PostgresFixture f;
        std::unique_ptr<db::Connection> c = db::PostgresConnection::adopt(f.host);
        // Far more rows than the 1000 at which the other statement is run, so the cursor has many
        // batches still to fetch after the interruption.
        const int rows = 200000;
        const std::vector<db::Param> params{param(QStringLiteral("N"), double(rows))};
        {
            std::unique_ptr<db::Cursor> cursor =
                c->openCursor(QStringLiteral("SELECT i AS N, 'linha ' || i AS S FROM "
                                             "generate_series(1, CAST(:N AS INTEGER)) i"),
                              params);
            // The columns and their types are known as soon as the cursor is open, before the
            // first fetch.
            QCOMPARE(cursor->columns().size(), size_t(2));
            QCOMPARE(cursor->columns().at(0).type, db::FieldType::Float);
            QCOMPARE(cursor->columns().at(1).type, db::FieldType::Text);
            std::vector<QVariant> row;
            double sum = 0;
            int count = 0;
            while (cursor->fetch(row)) {
                sum += row.at(0).toDouble();
                ++count;
                // Another statement in the middle: the connection is free for it between
                // batches, and the cursor goes on where it was.
                if (count == 1000) {
                    const db::ResultSet other = c->select(QStringLiteral("SELECT 7"), {});
                    QCOMPARE(other.rows.at(0).at(0), QVariant(7.0));
                }
            }
            QCOMPARE(count, rows);
            // The sum of 1 to n is n(n + 1) / 2, here 20000100000. That is too large for a 32-bit
            // int, hence the double, which still holds it exactly.
            QCOMPARE(sum, double(rows) * (rows + 1) / 2);
            // The fetch that returned false must leave the buffer alone: it still holds the last
            // row, number 200000.
            QCOMPARE(row.at(1), QVariant(QStringLiteral("linha %1").arg(rows)));
        }

        // A statement that fails part of the way through fails the cursor, with the server's
        // SQLSTATE, whether the failure comes as it opens or as it reads.
        try {
            // The first 1000 rows are good and row 1001 divides by zero.
            drain(*c->openCursor(QStringLiteral("SELECT CASE WHEN i <= 1000 THEN i ELSE 1 / (i - "
                                                "i) END FROM generate_series(1, 50000) i"),
                                 {}));
            QFAIL("no failure");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.sqlState(), QStringLiteral("22012"));
        }

        // A cursor left half-read is closed on the server when it goes, and so is one whose
        // connection goes first: the host's connection keeps nothing of them.
        const auto serverCursors = [&] { return f.value("SELECT count(*) FROM pg_cursors"); };
        {
            std::unique_ptr<db::Cursor> cursor =
                c->openCursor(QStringLiteral("SELECT i FROM generate_series(1, 100000) i"), {});
            std::vector<QVariant> row;
            QVERIFY(cursor->fetch(row));
            QCOMPARE(row.at(0), QVariant(1.0));
            QCOMPARE(serverCursors(), QStringLiteral("1"));
        }
        QCOMPARE(serverCursors(), QStringLiteral("0"));
        {
            // A second wrapper around the same libpq connection, so that it can be destroyed while
            // its cursor object lives on.
            std::unique_ptr<db::Connection> other = db::PostgresConnection::adopt(f.host);
            std::unique_ptr<db::Cursor> cursor =
                other->openCursor(QStringLiteral("SELECT i FROM generate_series(1, 100000) i"), {});
            // The connection goes first, so it must close the server's cursor itself. The cursor
            // object is destroyed at the end of the block, after its connection, and must cope
            // with that.
            other.reset();
            QCOMPARE(serverCursors(), QStringLiteral("0"));
        }
        // The first wrapper still works after the failure and the abandoned cursors, for a short
        // result and for an empty one.
        QCOMPARE(drain(*c->openCursor(QStringLiteral("SELECT 1 UNION ALL SELECT 2"), {})),
                 (QVariantList{1.0, 2.0}));
        QCOMPARE(drain(*c->openCursor(QStringLiteral("SELECT 1 WHERE false"), {})), QVariantList{});
    }

    // Cells that repeat from row to row (texts, dates, times, decimals), change by a byte or a
    // length, or give way to a null, read through a cursor as each row holds them: as the
    // whole result read at once gives them.
    void cursorReadsRepeatedCellsAsEachRowHoldsThem()
    {
        PostgresFixture f;
        std::unique_ptr<db::Connection> c = db::PostgresConnection::adopt(f.host);
        // The rows are ordered so that neighbours test a value carried over wrongly. Row 2 repeats
        // row 1; row 3 shortens the text and writes 1.50 as 1.5; row 4 is null throughout; row 5
        // brings back the date and time of row 3 after that null; row 6 has an empty text, which
        // is not a null; rows 7 and 8 repeat an accented text and a negative number.
        const QString sql = QStringLiteral(
            "SELECT n, t, d, ts, x FROM (VALUES"
            " (1, 'Vaca', DATE '2026-03-01', TIMESTAMP '2026-03-01 10:00:00', 1.50::numeric),"
            " (2, 'Vaca', DATE '2026-03-01', TIMESTAMP '2026-03-01 10:00:00', 1.50::numeric),"
            " (3, 'Vac', DATE '2026-03-02', TIMESTAMP '2026-03-01 10:00:01', 1.5::numeric),"
            " (4, NULL, NULL, NULL, NULL),"
            " (5, 'Vacb', DATE '2026-03-02', TIMESTAMP '2026-03-01 10:00:01', 1.51::numeric),"
            " (6, '', DATE '2026-03-02', NULL, 1.51::numeric),"
            " (7, 'Fêmea', DATE '2026-03-02', TIMESTAMP '2026-03-01 10:00:01', -1.51::numeric),"
            " (8, 'Fêmea', DATE '2026-03-02', TIMESTAMP '2026-03-01 10:00:01', -1.51::numeric)"
            ") v(n, t, d, ts, x) ORDER BY n");
        const db::ResultSet whole = c->select(sql, {});
        std::unique_ptr<db::Cursor> cursor = c->openCursor(sql, {});
        std::vector<QVariant> row;
        size_t i = 0;
        while (cursor->fetch(row)) {
            // Keeps the index inside the whole result if the cursor should give a row too many.
            QVERIFY(i < whole.rows.size());
            for (size_t col = 0; col < row.size(); ++col) {
                // Nullness is compared apart from the value so that an empty text and a null
                // cannot pass for each other.
                QCOMPARE(row[col].isNull(), whole.rows[i][col].isNull());
                QCOMPARE(row[col], whole.rows[i][col]);
            }
            ++i;
        }
        // The loop checks only the rows it was given, so the count is what catches a cursor that
        // ends early.
        QCOMPARE(i, size_t(8));
    }

    // The server's statement_timeout stops a slow statement read through a cursor, in the
    // host's transaction or outside one, and the connection goes on as it was.
    void cursorHonoursTheStatementTimeout_data()
    {
        QTest::addColumn<bool>("inHostTransaction");
        QTest::newRow("outside a transaction") << false;
        QTest::newRow("in the host's transaction") << true;
    }

    void cursorHonoursTheStatementTimeout()
    {
        QFETCH(bool, inHostTransaction);
        PostgresFixture f;
        // Set outside the transaction, so it holds for the session in both cases.
        f.exec("SET statement_timeout = '300ms'");
        if (inHostTransaction)
            f.exec("BEGIN");
        std::unique_ptr<db::Connection> c = db::PostgresConnection::adopt(f.host);
        try {
            // Two seconds of work in the first batch.
            drain(*c->openCursor(
                QStringLiteral("SELECT i, pg_sleep(0.1) FROM generate_series(1, 20) i"), {}));
            QFAIL("the statement outlived the server's statement_timeout");
        } catch (const DatabaseError& e) {
            // The code 57014 is given for any cancelled query, so the message is examined as well
            // to make sure it was the timeout.
            QCOMPARE(e.sqlState(), QStringLiteral("57014"));
            QVERIFY2(e.message().contains(QStringLiteral("statement timeout")),
                     qPrintable(e.message()));
        }
        // The connection must return to the state in which it was found: inside the host's
        // transaction if there was one, otherwise idle with nothing left open.
        QCOMPARE(PQtransactionStatus(f.host), inHostTransaction ? PQTRANS_INTRANS : PQTRANS_IDLE);
        QCOMPARE(c->select(QStringLiteral("SELECT 7"), {}).rows.at(0).at(0), QVariant(7.0));
    }

    // Outside the host's transaction a cursor reads in a transaction of the connection's own:
    // statements run in the middle of the read still work, a failing one undoes itself alone,
    // and what they write is kept once the read is over.
    void statementsAmidACursorOfTheConnectionsOwn()
    {
        PostgresFixture f;
        f.exec("CREATE TABLE T (K INTEGER PRIMARY KEY)");
        std::unique_ptr<db::Connection> c = db::PostgresConnection::adopt(f.host);
        {
            std::unique_ptr<db::Cursor> cursor =
                c->openCursor(QStringLiteral("SELECT i FROM generate_series(1, 2500) i"), {});
            std::vector<QVariant> row;
            int count = 0;
            while (cursor->fetch(row)) {
                // The work in the middle runs once, at row 1500, with 1000 rows of the read still
                // to come.
                if (++count != 1500)
                    continue;
                QCOMPARE(c->execute(QStringLiteral("INSERT INTO T VALUES (1)"), {}, false),
                         qint64(1));
                // Key 1 was inserted just above, so this one fails. The failure must take back
                // neither that row nor the cursor, which goes on reading afterwards.
                QVERIFY_THROWS_EXCEPTION(
                    DatabaseError,
                    c->execute(QStringLiteral("INSERT INTO T VALUES (1)"), {}, false));
                // A script of two statements, so the count is 2; with the first insert the table
                // then holds three rows.
                QCOMPARE(
                    c->execute(QStringLiteral("INSERT INTO T VALUES (2); INSERT INTO T VALUES (3)"),
                               {}, true),
                    qint64(2));
                QCOMPARE(c->select(QStringLiteral("SELECT count(*) FROM T"), {}).rows.at(0).at(0),
                         QVariant(3.0));
            }
            QCOMPARE(count, 2500);
            QCOMPARE(row.at(0), QVariant(2500.0));
        }
        // The cursor is gone since the end of the block, and the transaction opened for it must
        // have ended too.
        QCOMPARE(PQtransactionStatus(f.host), PQTRANS_IDLE);
        // Seen by another connection: committed.
        PGconn* other = PostgresFixture::connect();
        // This connection does not have the fixture's search path, so the table is qualified with
        // the schema.
        PGresult* r = PQexec(other, ("SELECT count(*) FROM " + f.schema + ".T").constData());
        QCOMPARE(QByteArray(PQgetvalue(r, 0, 0)), QByteArray("3"));
        PQclear(r);
        PQfinish(other);
    }

    // Each fragment, run on the server, gives what it gives on the embedded engine.
    void dialectFragmentsAgreeWithSqlite_data()
    {
        // A row holds a function that builds the SQL, not the SQL itself, because the text differs
        // by dialect and by the schema created at run time.
        QTest::addColumn<Statement>("statement");
        QTest::addColumn<QVariant>("expected");
        // A lambda converts to the plain function pointer Statement only if it captures nothing.
        // That is why the dialect and the schema come in as arguments.
        const auto row = [](const char* name, Statement s, const QVariant& expected) {
            QTest::newRow(name) << s << expected;
        };
        // The three-row set both engines read.
        row(
            "one-row table",
            [](const db::Dialect& d, const QString&) {
                return QStringLiteral("SELECT 'X' FROM ") + d.oneRowTable(QStringLiteral("DUAL"));
            },
            QStringLiteral("X"));
        row(
            "packaged function",
            [](const db::Dialect& d, const QString& schema) {
                // The three-part name is turned by each dialect into the routine its engine has:
                // PKG_TESTE_DOBRO within the schema on PostgreSQL, and one flat name joined by
                // underscores on SQLite. N is bound to 21, so the doubled value is 42.
                return QStringLiteral("SELECT %1 FROM %2")
                    .arg(d.function(schema + QStringLiteral(".PKG_TESTE.DOBRO"),
                                    {QStringLiteral(":N")}),
                         d.oneRowTable(QStringLiteral("dual")));
            },
            42.0);
        row(
            "user name",
            [](const db::Dialect& d, const QString&) {
                return QStringLiteral("SELECT %1 FROM %2")
                    .arg(d.userName(), d.oneRowTable(QStringLiteral("dual")));
            },
            QStringLiteral("POSTGRES"));
        row(
            "row numbers",
            [](const db::Dialect& d, const QString&) {
                return QStringLiteral(
                           "SELECT MAX(R) FROM (SELECT %1 AS R FROM (SELECT 1 AS V UNION ALL "
                           "SELECT 2 UNION ALL SELECT 3) X) Y")
                    .arg(d.rowNumber());
            },
            3.0);
        row(
            "left padding of a number",
            [](const db::Dialect& d, const QString&) {
                // N is bound as the float 21.0 but must be padded as 21, without a decimal part,
                // to give 0021.
                return QStringLiteral("SELECT '(' || %1 || ')' FROM %2")
                    .arg(d.leftPad(QStringLiteral(":N"), 4, u'0'),
                         d.oneRowTable(QStringLiteral("dual")));
            },
            QStringLiteral("(0021)"));
        row(
            "left padding cuts a longer text",
            [](const db::Dialect& d, const QString&) {
                // A text longer than the width is cut to its first characters, so abcdef at width
                // 3 gives abc.
                return QStringLiteral("SELECT %1 FROM %2")
                    .arg(d.leftPad(QStringLiteral("'abcdef'"), 3, u'*'),
                         d.oneRowTable(QStringLiteral("dual")));
            },
            QStringLiteral("abc"));
        row(
            "end of day",
            [](const db::Dialect& d, const QString&) {
                return QStringLiteral("SELECT %1 FROM %2")
                    .arg(d.endOfDay(QStringLiteral(":D")), d.oneRowTable(QStringLiteral("dual")));
            },
            QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)));
        row(
            "date text",
            [](const db::Dialect& d, const QString&) {
                // Day comes first, then month, each with two digits.
                return QStringLiteral("SELECT %1 FROM %2")
                    .arg(d.dateText(QStringLiteral(":D")), d.oneRowTable(QStringLiteral("dual")));
            },
            QStringLiteral("05/03/2026"));
        row(
            "rounding halves away from zero",
            [](const db::Dialect& d, const QString&) {
                return QStringLiteral("SELECT %1 FROM %2")
                    .arg(d.roundDecimal(QStringLiteral("2.675"), 2),
                         d.oneRowTable(QStringLiteral("dual")));
            },
            2.68);
        row(
            "rounding a negative half",
            [](const db::Dialect& d, const QString&) {
                // The double nearest to 1.005 lies just below it and would round to -1.00. Treated
                // as a decimal it is an exact half, and away from zero means -1.01.
                return QStringLiteral("SELECT %1 FROM %2")
                    .arg(d.roundDecimal(QStringLiteral("-1.005"), 2),
                         d.oneRowTable(QStringLiteral("dual")));
            },
            -1.01);
        row(
            "rounding a bound float",
            [](const db::Dialect& d, const QString&) {
                // The bound value is a double just under 2.675, unlike the literal used above. It
                // has to be rounded by its short decimal form to reach 2.68.
                return QStringLiteral("SELECT %1 FROM %2")
                    .arg(d.roundDecimal(QStringLiteral(":F"), 2),
                         d.oneRowTable(QStringLiteral("dual")));
            },
            2.68);
        row(
            "rounding a quotient",
            [](const db::Dialect& d, const QString&) {
                // 10.7 / 4 is 2.675, so the quotient too must reach the rounding as a decimal
                // half.
                return QStringLiteral("SELECT %1 FROM %2")
                    .arg(d.roundDecimal(d.divide(QStringLiteral("10.7"), QStringLiteral("4")), 2),
                         d.oneRowTable(QStringLiteral("dual")));
            },
            2.68);
        row(
            "whole numbers divide without truncating",
            [](const db::Dialect& d, const QString&) {
                // Both engines cut the quotient of two integers to 3, so the fragment has to force
                // a fractional division.
                return QStringLiteral("SELECT %1 FROM %2")
                    .arg(d.divide(QStringLiteral("7"), QStringLiteral("2")),
                         d.oneRowTable(QStringLiteral("dual")));
            },
            3.5);
        row(
            "number text of a whole number",
            [](const db::Dialect& d, const QString&) {
                // The decimals of 5.00 carry no value, so neither they nor the point may appear in
                // the text.
                return QStringLiteral("SELECT %1 FROM %2")
                    .arg(d.numberText(QStringLiteral("CAST(5.00 AS NUMERIC)")),
                         d.oneRowTable(QStringLiteral("dual")));
            },
            QStringLiteral("5"));
        row(
            "number text of a fraction",
            [](const db::Dialect& d, const QString&) {
                return QStringLiteral("SELECT %1 FROM %2")
                    .arg(d.numberText(QStringLiteral(":F")), d.oneRowTable(QStringLiteral("dual")));
            },
            QStringLiteral("2.675"));
        row(
            "first row only",
            [](const db::Dialect& d, const QString&) {
                // Two rows satisfy the inner query, so a count of 1 shows that the limit was
                // applied inside it.
                return QStringLiteral("SELECT COUNT(*) FROM (%1) Y")
                    .arg(d.firstRowOnly(QStringLiteral(
                        "SELECT V FROM (SELECT 1 AS V UNION ALL SELECT 2) X WHERE V > 0")));
            },
            1.0);
        row(
            "join in the written order",
            [](const db::Dialect& d, const QString&) {
                // Only the 2 in X has a partner in Y, so the join must keep its condition and give
                // a single row.
                return QStringLiteral(
                           "SELECT COUNT(*) FROM (SELECT 1 AS A UNION ALL SELECT 2) X %1 "
                           "(SELECT 2 AS B) Y ON X.A = Y.B")
                    .arg(d.joinInOrder());
            },
            1.0);
    }

    // Runs one statement on both engines and compares each with the same expected value. The
    // doubling function has to be made on both sides first: in SQL on PostgreSQL and as a C
    // callback on SQLite.
    void dialectFragmentsAgreeWithSqlite()
    {
        QFETCH(Statement, statement);
        QFETCH(QVariant, expected);
        PostgresFixture pg;
        pg.exec("CREATE FUNCTION " + pg.schema +
                ".PKG_TESTE_DOBRO(N DOUBLE PRECISION) RETURNS DOUBLE PRECISION AS "
                "'SELECT N * 2' LANGUAGE SQL");
        SqliteFixture lite;
        // SQLite has no schemas, so the schema's name becomes part of the function's name. SQLite
        // compares function names without regard to ASCII case.
        const QString routine = QString::fromLatin1(pg.schema) + QStringLiteral("_pkg_teste_dobro");
        sqlite3_create_function_v2(
            lite.host, routine.toUtf8().constData(), 1, SQLITE_UTF8, nullptr,
            [](sqlite3_context* ctx, int, sqlite3_value** argv) {
                sqlite3_result_double(ctx, 2 * sqlite3_value_double(argv[0]));
            },
            nullptr, nullptr, nullptr);
        // The wrappers are declared after both fixtures and so are released before the connections
        // they borrow.
        const std::unique_ptr<db::Connection> engines[] = {db::SqliteConnection::adopt(lite.host),
                                                           db::PostgresConnection::adopt(pg.host)};
        // The three parameters are passed to every statement, though none uses more than one kind
        // of them and some use none. Both engines must therefore accept values for names that the
        // text does not contain.
        const std::vector<db::Param> params{param(QStringLiteral("N"), 21.0),
                                            param(QStringLiteral("D"), QDate(2026, 3, 5)),
                                            param(QStringLiteral("F"), 2.675)};
        for (const auto& c : engines) {
            // Both get the same user name in lower case, so the user name row can expect one
            // answer, in upper case, from either.
            c->setUserName(QStringLiteral("postgres"));
            const db::ResultSet r =
                c->select(statement(c->dialect(), QString::fromLatin1(pg.schema)), params);
            QCOMPARE(r.rows.size(), size_t(1));
            const QVariant got = r.rows.at(0).at(0);
            const QString where = c->dialect().name();
            // Floats are compared exactly, since QCOMPARE would forgive a small rounding error. A
            // date is parsed from the text form of its cell, so the engines may hand it over as
            // different types. The engine's name in the message tells which side disagreed.
            if (expected.typeId() == QMetaType::Double)
                QVERIFY2(
                    got.toDouble() == expected.toDouble(),
                    qPrintable(where + QStringLiteral(": %1").arg(got.toDouble(), 0, 'g', 17)));
            else if (expected.typeId() == QMetaType::QDateTime)
                QCOMPARE(db::DateText::toDateTime(got.toString()), expected.toDateTime());
            else
                QVERIFY2(got == expected,
                         qPrintable(where + QStringLiteral(": ") + got.toString()));
        }
    }

    // The time itself cannot be known beforehand, so only the column's type and the fact that its
    // text parses as a date and time are checked.
    void serverClockIsADateToTheSecond()
    {
        PostgresFixture f;
        std::unique_ptr<db::Connection> c = db::PostgresConnection::adopt(f.host);
        const db::Dialect& d = c->dialect();
        const db::ResultSet r =
            c->select(QStringLiteral("SELECT %1 AS CLOCK FROM %2")
                          .arg(d.serverClock(), d.oneRowTable(QStringLiteral("DUAL"))),
                      {});
        QCOMPARE(r.columns.at(0).type, db::FieldType::DateTime);
        QVERIFY(db::DateText::toDateTime(r.rows.at(0).at(0).toString()).isValid());
    }
};

// The guiless form runs the tests under a QCoreApplication, so no display is needed. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPostgres)
#include "test_postgres.moc"
