/*
 * Runs SQL through Query against a small SQLite database and checks what comes back: bound values,
 * error messages, cursor positions, field types, rollback of blocks and edits held in memory.
 * Every test starts from the tables and view that init() builds, reached through a Database that
 * adopts the fixture's handle and carries the same name the queries are given. Results are read
 * through the query's fields, while side effects on LOTE are counted through the fixture, apart
 * from the query under test. Teardown runs from the users of the connection down to its owner:
 * queries, then database, then fixture.
 */
#include "SqliteFixture.h"

#include "platform/core/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

#include <QSignalSpy>
#include <QTest>

using db::Database;
using db::DatabaseError;
using db::FieldType;
using db::Query;

class TestQuery : public QObject
{
    Q_OBJECT

    std::unique_ptr<SqliteFixture> f;
    // Works on the handle inside f, so f has to outlive it. Declaring it after f gives the same
    // order when the members are destroyed by default.
    std::unique_ptr<Database> d;

    // The query is a child of the test object, which owns it from here on; callers do not delete
    // it. It comes back closed, so options such as setUniDirectional() can still be set before
    // open().
    Query* newQuery(const QString& sql)
    {
        auto* q = new Query(this);
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setSql(sql);
        return q;
    }

private slots:
    void init()
    {
        f = std::make_unique<SqliteFixture>();
        // Tests rely on these exact rows. Row 1 has a date without a time, row 2 has the same day
        // with a time and nulls in NOME and PESO, and row 3 falls on the next day. Changing them
        // shifts the expected counts, types and null checks below.
        f->exec("CREATE TABLE LOTE (ID REAL, DATA DATE, NOME TEXT, PESO REAL);"
                "INSERT INTO LOTE VALUES (1, '2024-03-05', 'Vaca', 450.5);"
                "INSERT INTO LOTE VALUES (2, '2024-03-05 18:30:00', NULL, NULL);"
                "INSERT INTO LOTE VALUES (3, '2024-03-06', 'Boi', 12.5);"
                "CREATE TABLE RECEPCAO (DATA_RECEPCAO DATE, VALOR REAL);"
                "INSERT INTO RECEPCAO VALUES ('2024-03-07 08:00:00', 10);"
                "CREATE VIEW V_LOTE AS SELECT ID, DATA, NOME FROM LOTE;");
        d = std::make_unique<Database>();
        d->setDatabaseName(QStringLiteral("Data_Base"));
        d->adoptHandle(&f->handle);
    }

    void cleanup()
    {
        // A failed QCOMPARE returns from the test at once, so queries are deleted here rather than
        // at the end of each test. They go first, while the connection they were opened on still
        // exists.
        qDeleteAll(findChildren<Query*>());
        d.reset();
        f.reset();
    }

    void parametersBindByNameAndType()
    {
        // The five names are valor, texto, dia, momento and nada. The three spellings of valor
        // count as one, and :naoparam sits inside a quoted literal, so it is text and not a
        // parameter.
        Query* q = newQuery(QStringLiteral(
            "select :Valor + :VALOR AS SOMA, typeof(:valor) TV, :texto AS T, :dia AS D, "
            ":momento AS M, :nada IS NULL AS N, ':naoparam' AS LIT"));
        // One parameter per name, whatever its case or repetitions.
        QCOMPARE(q->params().count(), 5);
        // One assignment feeds every occurrence: 1.25 + 1.25 gives SOMA 2.5. The typeof() column
        // shows that the value arrives as a real and not as text.
        q->paramByName(QStringLiteral("VALOR")).setFloat(1.25);
        // The quote and the SQL inside this value must come back unchanged in T, with LOTE still
        // holding 3 rows. That holds only if the value is bound and never pasted into the
        // statement, which the check on sqlText() confirms.
        q->paramByName(QStringLiteral("Texto"))
            .setText(QStringLiteral("O'Brien'; DROP TABLE LOTE; --"));
        q->paramByName(QStringLiteral("dia")).setDate(QDate(2024, 3, 5));
        q->paramByName(QStringLiteral("momento"))
            .setDateTime(QDateTime(QDate(2024, 3, 5), QTime(18, 7, 9)));
        // Clearing with a type counts as assigning a null. A parameter left untouched would make
        // open() throw, as unassignedParameterIsRefused() shows.
        q->paramByName(QStringLiteral("nada")).clear(db::ParamType::Float);
        q->open();
        QCOMPARE(q->fieldByName(QStringLiteral("SOMA")).asFloat(), 2.5);
        QCOMPARE(q->fieldByName(QStringLiteral("TV")).asString(), QStringLiteral("real"));
        QCOMPARE(q->fieldByName(QStringLiteral("T")).asString(),
                 QStringLiteral("O'Brien'; DROP TABLE LOTE; --"));
        QCOMPARE(q->fieldByName(QStringLiteral("D")).asString(), QStringLiteral("2024-03-05"));
        QCOMPARE(q->fieldByName(QStringLiteral("M")).asString(),
                 QStringLiteral("2024-03-05 18:07:09"));
        QCOMPARE(q->fieldByName(QStringLiteral("N")).asFloat(), 1.0);
        QCOMPARE(q->fieldByName(QStringLiteral("LIT")).asString(), QStringLiteral(":naoparam"));
        QCOMPARE(f->count("LOTE"), 3);
        QVERIFY(!q->sqlText().contains(QStringLiteral("Brien")));
    }

    void dateParametersCompareAsDates()
    {
        // Midnight binds as a date; a reception with a time of day on the last
        // day lies after it, as on the ERP's server.
        Query* q =
            newQuery(QStringLiteral("select count(*) N from LOTE where DATA between :DI and :DF"));
        // With both limits at '2024-03-05' only row 1 matches. '2024-03-05 18:30:00' compares
        // greater because it is the same text with more after it, and '2024-03-06' is greater too,
        // so the count is 1.
        q->paramByName(QStringLiteral("DI")).setDate(QDate(2024, 3, 5));
        q->paramByName(QStringLiteral("DF")).setDate(QDate(2024, 3, 5));
        q->open();
        QCOMPARE(q->field(0).asInteger(), 1);
    }

    void unassignedParameterIsRefused()
    {
        Query* q = newQuery(QStringLiteral("select * from LOTE where ID = :ID"));
        try {
            q->open();
            // QFAIL does not raise a DatabaseError, so the handler below cannot swallow the
            // failure.
            QFAIL("statement ran without a value");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.message(), QStringLiteral("No value for parameter 'ID'"));
        }
    }

    void secondStatementIsRefused()
    {
        Query* q = newQuery(QStringLiteral("select 1; delete from LOTE"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q->open());
        // Here the first statement would be valid alone and would leave 2 rows. The count of 3
        // shows that refusing the text leaves no effect of its first half either.
        Query* e = newQuery(QStringLiteral("delete from LOTE where ID = 1; delete from LOTE"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, e->execSql());
        QCOMPARE(f->count("LOTE"), 3);
    }

    void engineMessageIsKept()
    {
        Query* q = newQuery(QStringLiteral("select * from NAO_EXISTE"));
        try {
            q->open();
            QFAIL("missing table accepted");
        } catch (const DatabaseError& e) {
            // The text is SQLite's own wording with nothing added around it, and the code is
            // SQLite's result code, so callers can tell errors apart by either.
            QCOMPARE(e.message(), QStringLiteral("no such table: NAO_EXISTE"));
            QCOMPARE(e.code(), SQLITE_ERROR);
        }
        QVERIFY(!q->isActive());
    }

    void schemaQualifiersResolve()
    {
        // SQLite reads a prefix before a table name as the name of a database, while init()
        // creates LOTE without one. Listing the qualifier in the options lets the prefixed name
        // reach that table. The same characters inside the quoted literal must stay as written.
        d->setConnectionOptions({{QStringLiteral("ORVEX_PEC")}, {}});
        Query* q = newQuery(QStringLiteral(
            "select L.ID, 'ORVEX_PEC.LOTE' AS TXT from ORVEX_PEC.LOTE L where L.ID = 1"));
        q->open();
        QCOMPARE(q->fieldByName(QStringLiteral("TXT")).asString(),
                 QStringLiteral("ORVEX_PEC.LOTE"));
    }

    void cursorMoves()
    {
        Query* q = newQuery(QStringLiteral("select ID from LOTE order by ID"));
        q->open();
        QCOMPARE(q->recordCount(), 3);
        // bof() is true while the cursor stands on the first row after opening, not only after a
        // move before it. Positions count from 1.
        QVERIFY(q->bof() && !q->eof());
        QCOMPARE(q->recNo(), 1);
        q->prior();
        QVERIFY(q->bof());
        QCOMPARE(q->recNo(), 1);
        // Two steps reach row 3 with eof() still false: arriving on the last row by next() does
        // not set it, only trying to go beyond does. Loops of the form "until eof, next" depend on
        // this to see the last row.
        q->next();
        q->next();
        QCOMPARE(q->field(0).asInteger(), 3);
        QVERIFY(!q->eof());
        q->next(); // past the last row: stays on it
        QVERIFY(q->eof());
        QCOMPARE(q->field(0).asInteger(), 3);
        q->first();
        QCOMPARE(q->field(0).asInteger(), 1);
        // Unlike arriving by next(), last() sets eof() at once.
        q->last();
        QVERIFY(q->eof());
        QCOMPARE(q->recNo(), 3);
        q->setRecNo(2);
        QCOMPARE(q->field(0).asInteger(), 2);

        // With no rows both ends are true together, the position is 0, and a field can still be
        // read and gives null instead of throwing.
        Query* empty = newQuery(QStringLiteral("select ID from LOTE where 0"));
        empty->open();
        QVERIFY(empty->bof() && empty->eof() && empty->isEmpty());
        QVERIFY(empty->field(0).isNull());
        QCOMPARE(empty->recNo(), 0);
    }

    void forwardOnlyCursorReadsRowByRow()
    {
        // LATE is null for ID 1 by the condition and for ID 2 because NOME is null there. Its
        // first value is 'Boi' in row 3, so its type can only be known at the end of the read.
        Query* q = newQuery(QStringLiteral(
            "select ID, DATA, case when ID > 1 then NOME end AS LATE from LOTE order by ID"));
        q->setUniDirectional(true);
        q->open();
        QVERIFY(q->bof() && !q->eof() && !q->isEmpty());
        QCOMPARE(q->recNo(), 1);
        QCOMPARE(q->recordCount(), 1); // read so far
        // DATA is typed from its declaration already on the first row, unlike the expression LATE.
        QCOMPARE(q->fieldByName(QStringLiteral("DATA")).type(), FieldType::DateTime);
        QVERIFY(q->fieldByName(QStringLiteral("LATE")).isNull());
        QList<int> ids;
        for (; !q->eof(); q->next())
            ids << q->field(0).asInteger();
        QCOMPARE(ids, (QList<int>{1, 2, 3}));
        QCOMPARE(q->recordCount(), 3);
        // Past the end the last row stays readable, as on a scrollable result.
        QCOMPARE(q->field(0).asInteger(), 3);
        // An expression null in the first row is typed by its first value.
        QCOMPARE(q->fieldByName(QStringLiteral("LATE")).type(), FieldType::Text);

        // first() runs the statement again: a row added meanwhile is read too.
        f->exec("INSERT INTO LOTE VALUES (4, '2024-03-08', 'Novilha', 300)");
        // The row count goes from 3 to 4 only because the statement is executed anew; returning to
        // rows kept from the first pass would miss ID 4.
        q->first();
        QVERIFY(q->bof() && !q->eof());
        QCOMPARE(q->field(0).asInteger(), 1);
        int n = 0;
        for (; !q->eof(); q->next())
            ++n;
        QCOMPARE(n, 4);

        // Moves it cannot make and editing are refused, not answered with a wrong row.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q->prior());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q->last());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q->setRecNo(2));
        // Cached updates with an update object are what make inMemoryTableEditing() editable.
        // Setting both here shows that the refusal comes from the forward-only mode and not from a
        // missing setting.
        q->setCachedUpdates(true);
        db::UpdateSql memory;
        q->setUpdateObject(&memory);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q->edit());
        // memory is a local while q lives until cleanup(), so the pointer is taken back before
        // memory goes out of scope.
        q->setUpdateObject(nullptr);

        Query* empty = newQuery(QStringLiteral("select ID from LOTE where 0"));
        empty->setUniDirectional(true);
        empty->open();
        QVERIFY(empty->bof() && empty->eof() && empty->isEmpty());
        QCOMPARE(empty->recNo(), 0);
        empty->first();
        QVERIFY(empty->eof());

        // A cursor left half-way does not keep the table from being written.
        Query* half = newQuery(QStringLiteral("select ID from LOTE order by ID"));
        half->setUniDirectional(true);
        half->open();
        // The cursor now stands on ID 2 with rows still unread when the delete runs. The row with
        // ID 4 was added earlier in this test, so exactly one row is affected.
        half->next();
        Query* write = newQuery(QStringLiteral("delete from LOTE where ID = 4"));
        write->execSql();
        QCOMPARE(write->rowsAffected(), 1);
        half->close();
        QVERIFY(!half->isActive());
    }

    // Texts that repeat from row to row, change by a byte or a length, or give way to a null,
    // an empty text or a number, each read as its own row holds it.
    void repeatedTextsReadAsEachRowHoldsThem()
    {
        // The order matters, since each entry is a neighbour that could be confused with the one
        // before: a shorter text, one with a byte more, a null between two equal texts, two empty
        // texts, a number, and a text whose ê takes two bytes in UTF-8. The list ends on a value
        // seen at the start.
        const QList<QVariant> expected{
            QStringLiteral("Vaca"),
            QStringLiteral("Vaca"),
            QStringLiteral("Vac"),
            QStringLiteral("Vacb"),
            QVariant(),
            QStringLiteral("Vacb"),
            QString(""),
            QString(""),
            7.0,
            QStringLiteral("Fêmea"),
            QStringLiteral("Fêmea"),
            QStringLiteral("Vaca"),
        };
        QStringList rows;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QVariant& v = expected[i];
            // Turns each entry into a SQL literal: null becomes NULL, 7.0 becomes a bare 7, and
            // texts are quoted. Quotes inside a text are not doubled, so entries must not contain
            // an apostrophe.
            const QString value = v.isNull()                        ? QStringLiteral("NULL")
                                  : v.typeId() == QMetaType::Double ? v.toString()
                                                                    : u'\'' + v.toString() + u'\'';
            rows << QStringLiteral("SELECT %1 AS N, %2 AS T").arg(i).arg(value);
        }
        // Ordering by N ties each row to its index in expected, which the comparison below relies
        // on.
        const QString sql = QStringLiteral("select T from (%1) order by N")
                                .arg(rows.join(QStringLiteral(" UNION ALL ")));
        // The forward-only and the scrollable cursor must give the same values for the same
        // statement.
        for (const bool streamed : {true, false}) {
            Query* q = newQuery(sql);
            q->setUniDirectional(streamed);
            q->open();
            QList<QVariant> read;
            for (; !q->eof(); q->next())
                read << q->field(0).value();
            QCOMPARE(read.size(), expected.size());
            for (qsizetype i = 0; i < read.size(); ++i) {
                // Nullness is compared apart from the value: row 4 must be null, while rows 6 and
                // 7 must be empty but not null.
                QCOMPARE(read[i].isNull(), expected[i].isNull());
                QCOMPARE(read[i], expected[i]);
            }
        }
    }

    void fieldsReadByType()
    {
        Query* q = newQuery(QStringLiteral("select ID, DATA, NOME, PESO from LOTE order by ID"));
        q->open();
        // Names are matched without regard to case. The types follow the declarations in init():
        // REAL gives Float, DATE gives DateTime and TEXT gives Text.
        QCOMPARE(q->fieldByName(QStringLiteral("id")).type(), FieldType::Float);
        QCOMPARE(q->fieldByName(QStringLiteral("DATA")).type(), FieldType::DateTime);
        QCOMPARE(q->fieldByName(QStringLiteral("NOME")).type(), FieldType::Text);
        // Display text uses a decimal comma and day/month/year order, and a date stored without a
        // time shows none. Row 2 below, stored with 18:30:00, shows it.
        QCOMPARE(q->fieldByName(QStringLiteral("PESO")).displayText(), QStringLiteral("450,5"));
        QCOMPARE(q->fieldByName(QStringLiteral("DATA")).displayText(),
                 QStringLiteral("05/03/2024"));
        q->next();
        QCOMPARE(q->fieldByName(QStringLiteral("DATA")).asDateTime(),
                 QDateTime(QDate(2024, 3, 5), QTime(18, 30)));
        QCOMPARE(q->fieldByName(QStringLiteral("DATA")).displayText(),
                 QStringLiteral("05/03/2024 18:30:00"));
        // Null reads as 0 and as empty text.
        QVERIFY(q->fieldByName(QStringLiteral("PESO")).isNull());
        QCOMPARE(q->fieldByName(QStringLiteral("PESO")).asFloat(), 0.0);
        QCOMPARE(q->fieldByName(QStringLiteral("NOME")).asString(), QString());
        q->next();
        // 12.5 rounds to the even neighbour.
        QCOMPARE(q->fieldByName(QStringLiteral("PESO")).asInteger(), 12);
        // An unknown name throws, so a misspelt column cannot pass for a null value.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q->fieldByName(QStringLiteral("NOPE")));
    }

    void datesStayDatesThroughViewsUnionsAndSubqueries()
    {
        // A column keeps its declared type through a view, a sub-select and
        // the first branch of a union; a computed column is typed by the query.
        Query* q = newQuery(
            QStringLiteral("select X.DATA, X.ORIGEM, datetime(X.DATA, '+1 day') AS SEGUINTE from ("
                           " select DATA, 'A' ORIGEM from V_LOTE"
                           " union all"
                           " select DATA_RECEPCAO, 'C' from RECEPCAO) X order by X.DATA"));
        // The result of datetime() has no declared type, so the query has to be told before it
        // opens. DATA needs no such call.
        q->setFieldType(QStringLiteral("SEGUINTE"), FieldType::DateTime);
        q->open();
        // Three rows come through the view and one from RECEPCAO. That one, on 2024-03-07 at
        // 08:00, is the latest and sorts last, so last() lands on it with ORIGEM 'C' and SEGUINTE
        // one day later.
        QCOMPARE(q->recordCount(), 4);
        QCOMPARE(q->fieldByName(QStringLiteral("DATA")).type(), FieldType::DateTime);
        QCOMPARE(q->fieldByName(QStringLiteral("SEGUINTE")).type(), FieldType::DateTime);
        q->last();
        QCOMPARE(q->fieldByName(QStringLiteral("ORIGEM")).asString(), QStringLiteral("C"));
        QCOMPARE(q->fieldByName(QStringLiteral("DATA")).asDateTime(),
                 QDateTime(QDate(2024, 3, 7), QTime(8, 0)));
        QCOMPARE(q->fieldByName(QStringLiteral("SEGUINTE")).asDateTime(),
                 QDateTime(QDate(2024, 3, 8), QTime(8, 0)));
    }

    // The columns a statement declares, read before anything runs: the union's first branch
    // gives the types; an expression has none the engine can tell.
    void declaredColumnsWithoutRunning()
    {
        // The argument of abs() is the smallest 64-bit integer, whose positive counterpart does
        // not fit, so SQLite raises an error as soon as a row is computed. Reading the columns
        // without an error therefore proves that nothing ran. The second branch holds a text and a
        // null, which must not change the types.
        Query* q = newQuery(
            QStringLiteral("select ID, DATA, NOME, abs(-9223372036854775807 - 1) AS E from LOTE"
                           " union select '0', NULL, 'x', 1 order by 3"));
        QStringList columns;
        for (const db::ColumnInfo& c : q->declaredColumns())
            columns << QStringLiteral("%1 %2").arg(c.name).arg(int(c.type));
        const auto column = [](const char* name, FieldType type) {
            return QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(int(type));
        };
        QCOMPARE(columns,
                 (QStringList{column("ID", FieldType::Float), column("DATA", FieldType::DateTime),
                              column("NOME", FieldType::Text), column("E", FieldType::Unknown)}));
        QVERIFY(!q->isActive());
        // Run, the expression overflows.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q->open());
    }

    void helperFunctionsRound()
    {
        // 2.675 and 1.005 are stored in binary slightly below their written value, so rounding the
        // raw double would give 2.67 and 1.0. The expected results round the decimal form, with
        // halves going away from zero for negatives too. mp_lpad() also cuts: 123 at width 2
        // becomes "12". A null stays null.
        Query* q = newQuery(QStringLiteral(
            "select mp_round(2.675, 2) A, mp_round(-2.675, 2) B, mp_round(1.005, 2) C,"
            " mp_lpad(123, 2, '0') P1, mp_lpad(5, 2, '0') P2, mp_number_text(7.0) || ' - X' T,"
            " mp_round(NULL, 2) N"));
        q->open();
        QCOMPARE(q->fieldByName(QStringLiteral("A")).asFloat(), 2.68);
        QCOMPARE(q->fieldByName(QStringLiteral("B")).asFloat(), -2.68);
        QCOMPARE(q->fieldByName(QStringLiteral("C")).asFloat(), 1.01);
        QCOMPARE(q->fieldByName(QStringLiteral("P1")).asString(), QStringLiteral("12"));
        QCOMPARE(q->fieldByName(QStringLiteral("P2")).asString(), QStringLiteral("05"));
        QCOMPARE(q->fieldByName(QStringLiteral("T")).asString(), QStringLiteral("7 - X"));
        QVERIFY(q->fieldByName(QStringLiteral("N")).isNull());
    }

    void blockRunsAsOneUnit()
    {
        Query* q = new Query(this);
        q->setDatabaseName(QStringLiteral("Data_Base"));
        // The first statement would remove row 1 and the second then fails on a table that does
        // not exist, so the failure comes after a change has been made.
        q->setBlockSql({QStringLiteral("DELETE FROM LOTE WHERE ID = :ID;"),
                        QStringLiteral("INSERT INTO NAO_EXISTE VALUES (1);")});
        q->paramByName(QStringLiteral("ID")).setFloat(1);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q->execSql());
        QCOMPARE(f->count("LOTE"), 3); // the delete was undone

        q->setBlockSql({QStringLiteral("DELETE FROM LOTE WHERE ID = :ID;"),
                        QStringLiteral("DELETE FROM LOTE WHERE ID = :ID + 1;")});
        // One value serves both statements: they delete ID 1 and ID 1 + 1 = 2. rowsAffected() is
        // the sum over the block, and only row 3 is left.
        q->paramByName(QStringLiteral("ID")).setFloat(1);
        q->execSql();
        QCOMPARE(q->rowsAffected(), 2);
        QCOMPARE(f->count("LOTE"), 1);
    }

    void inMemoryTableEditing()
    {
        // Selecting constants gives the columns their names and one row without reading any table
        // of the database.
        Query* q =
            newQuery(QStringLiteral("select 0 ORDEM, 'x' DESCRICAO, 0.0 VALOR from (select 1)"));
        db::UpdateSql upd;
        // Both settings are needed before edits are accepted; editingARealQueryIsRefused() sets
        // neither. The update object is given no SQL here, so posted rows stay in memory.
        q->setCachedUpdates(true);
        q->setUpdateObject(&upd);
        // The description set below has 39 characters and is cut to these 30.
        q->setFieldSize(QStringLiteral("DESCRICAO"), 30);
        q->open();
        QStringList events;
        // Runs inside post() before the row is accepted. An exception thrown here leaves post()
        // unfinished, so afterPost is not called, and "before" is logged ahead of the check so a
        // refused post shows up too.
        q->beforePost = [&](Query& self) {
            events << QStringLiteral("before");
            if (self.fieldByName(QStringLiteral("VALOR")).asFloat() < 0)
                throw core::SilentAbort();
        };
        q->afterPost = [&](Query&) { events << QStringLiteral("after"); };
        q->afterDelete = [&](Query&) { events << QStringLiteral("deleted"); };

        q->deleteRecord(); // the template's dummy row
        QVERIFY(q->isEmpty());

        q->append();
        q->fieldByName(QStringLiteral("ORDEM")).setFloat(2);
        q->fieldByName(QStringLiteral("DESCRICAO"))
            .setString(QStringLiteral("Uma descrição bem mais longa que trinta"));
        q->post();
        // append() placed ORDEM 2 at the end and insert() puts ORDEM 1 ahead of it, so the rows
        // read 1, 2 although they were entered the other way round.
        q->insert(); // in front of the current row
        q->fieldByName(QStringLiteral("ORDEM")).setFloat(1);
        q->post();
        QCOMPARE(q->recordCount(), 2);
        q->first();
        QCOMPARE(q->fieldByName(QStringLiteral("ORDEM")).asInteger(), 1);
        q->next();
        QCOMPARE(q->fieldByName(QStringLiteral("DESCRICAO")).asString().size(), 30);

        // A refused post leaves the row in edit with its values.
        q->edit();
        q->fieldByName(QStringLiteral("VALOR")).setFloat(-5);
        QVERIFY_THROWS_EXCEPTION(core::SilentAbort, q->post());
        QCOMPARE(q->state(), Query::State::Edit);
        QCOMPARE(q->fieldByName(QStringLiteral("VALOR")).asFloat(), -5.0);
        // Returns the row to its values before edit(). VALOR was never set on it, so it reads as 0
        // again.
        q->cancel();
        QCOMPARE(q->fieldByName(QStringLiteral("VALOR")).asFloat(), 0.0);

        q->insert();
        q->cancel(); // an inserted row that is cancelled goes away
        QCOMPARE(q->recordCount(), 2);

        q->first();
        q->deleteRecord();
        QCOMPARE(q->recordCount(), 1);
        // In order: the dummy row's delete, a before and after pair for each of the two posted
        // rows, a lone "before" for the refused post, and the final delete. The cancelled insert
        // adds nothing.
        QCOMPARE(events, (QStringList{"deleted", "before", "after", "before", "after", "before",
                                      "deleted"}));
        QCOMPARE(f->count("LOTE"), 3);
    }

    void editingARealQueryIsRefused()
    {
        Query* q = newQuery(QStringLiteral("select * from LOTE"));
        q->open();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q->edit());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q->append());
    }

    void disabledControlsHearOnceAtTheEnd()
    {
        Query* q = newQuery(QStringLiteral("select ID from LOTE"));
        q->open();
        // The spies start after open(), so signals sent while opening are not counted.
        QSignalSpy moved(q, &Query::recordChanged);
        QSignalSpy changed(q, &Query::dataSetChanged);
        q->disableControls();
        q->last();
        q->prior();
        QCOMPARE(moved.count(), 0);
        QVERIFY(q->controlsDisabled());
        q->enableControls();
        QCOMPARE(changed.count(), 1);
        // last() and prior() left the cursor on the second of three rows, so there is a row to
        // move to. The total of 1 also shows that enableControls() reported through dataSetChanged
        // alone.
        q->next();
        QCOMPARE(moved.count(), 1);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include has to stay
// below the class, because Q_OBJECT is used in a source file and its generated code needs the full
// definition.
QTEST_GUILESS_MAIN(TestQuery)
#include "test_query.moc"
