/*
 * Checks how SQL text is scanned and rewritten, and what three database dialects generate from the
 * same requests. A slot ending in _data fills a table and Qt Test runs the slot of the same name
 * once per row, so a new case needs only a new row with its columns in the declared order. The
 * scanning cases share one theme: colons, dots and semicolons inside literals, quoted names,
 * comments or dollar-quoted bodies are plain text. The dialect fragments are compared directly,
 * without any database connection.
 */
#include "platform/db/OracleDialect.h"
#include "platform/db/PostgresDialect.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteDialect.h"

#include <QTest>

class TestSqlText : public QObject
{
    Q_OBJECT

private slots:
    void parameterNames_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        // Names come back in order of appearance, without the colon, and a repeat is listed again:
        // :A at both ends gives A twice. numberParameters below merges such repeats instead.
        QTest::newRow("plain") << "select :A, :b_2 from t where x = :A"
                               << QStringList{"A", "b_2", "A"};
        QTest::newRow("numbered name") << "select f(:1) m from dual" << QStringList{"1"};
        QTest::newRow("literal") << "select ':X', \":Y\" from t where z = :Z" << QStringList{"Z"};
        // The line comment ends at the newline and the block comment at its closing mark, so
        // scanning must resume after both for :C to be found.
        QTest::newRow("comments") << "select 1 -- :A\n/* :B */ from t where c = :C"
                                  << QStringList{"C"};
        // The colon of := is followed by no name and must not be taken for a parameter; the :V
        // right after it is one.
        QTest::newRow("assignment") << "begin x := :V; end;" << QStringList{"V"};
        QTest::newRow("time literal") << "select '10:30' from t" << QStringList{};
    }

    void parameterNames()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        QCOMPARE(db::SqlText::parameterNames(sql), names);
    }

    void stripSchemas_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // Schemas are matched whatever their case: orvex_fin. goes although the list spells it
        // ORVEX_FIN. The rest of the text keeps its own case.
        QTest::newRow("tables")
            << "select * from ORVEX_PEC.LOTE_ABATE la join orvex_fin.cidade c on 1"
            << "select * from LOTE_ABATE la join cidade c on 1";
        // LA. also stands before a dot, but it is an alias and not in the schema list, so it
        // stays.
        QTest::newRow("alias columns untouched") << "select LA.DATA from ORVEX_PEC.LOTE_ABATE LA"
                                                 << "select LA.DATA from LOTE_ABATE LA";
        // Only the qualifier goes: orvex_session begins with the schema's name but has no dot
        // after it, and the literal is not touched.
        QTest::newRow("literal untouched") << "select 'ORVEX.X' from orvex.orvex_session"
                                           << "select 'ORVEX.X' from orvex_session";
        QTest::newRow("longer name kept") << "select * from ORVEX_PECX.T"
                                          << "select * from ORVEX_PECX.T";
    }

    void stripSchemas()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        // ORVEX is the beginning of the other two names, so a match must cover the whole
        // identifier up to the dot. A bare prefix match would damage ORVEX_PEC.LOTE_ABATE.
        const QStringList schemas{QStringLiteral("ORVEX"), QStringLiteral("ORVEX_PEC"),
                                  QStringLiteral("ORVEX_FIN")};
        QCOMPARE(db::SqlText::stripSchemas(sql, schemas), expected);
    }

    void numberParameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // A number is the name's position in the list, counted from 1. :A becomes $1, :b_2 becomes
        // $2, and :a finds A again and reuses $1; the list keeps the first spelling.
        QTest::newRow("repeated name keeps its number, whatever its case")
            << "select :A, :b_2 from t where x = :a"
            << "select $1, $2 from t where x = $1" << QStringList{"A", "b_2"};
        QTest::newRow("numbered name") << "select f(:1) m"
                                       << "select f($1) m" << QStringList{"1"};
        QTest::newRow("literals, quoted names and comments untouched")
            << "select ':X', \":Y\" -- :C\n/* :D */ from t where z = :Z"
            << "select ':X', \":Y\" -- :C\n/* :D */ from t where z = $1" << QStringList{"Z"};
        // A double colon is PostgreSQL's cast, so ::numeric and ::text stay while the :V directly
        // before one is still numbered.
        QTest::newRow("the server's cast") << "select :V::numeric, x::text"
                                           << "select $1::numeric, x::text" << QStringList{"V"};
        // The delimiter may carry a tag, as in $f$. The apostrophe in it's must not open a
        // literal, or the scan would swallow the rest and miss :C.
        QTest::newRow("dollar-quoted body untouched")
            << "select $$ :A $$, $f$ it's :B $f$, :C"
            << "select $$ :A $$, $f$ it's :B $f$, $1" << QStringList{"C"};
        QTest::newRow("time literal") << "select '10:30'"
                                      << "select '10:30'" << QStringList{};
    }

    void numberParameters()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        const db::SqlText::Numbered n = db::SqlText::numberParameters(sql);
        QCOMPARE(n.text, text);
        QCOMPARE(n.names, names);
    }

    void splitStatements_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("one per line")
            << "insert into t values (1);\nupdate t set v = 2;\n"
            << QStringList{"insert into t values (1)", "update t set v = 2"};
        QTest::newRow("no final semicolon")
            << "select 1; select 2" << QStringList{"select 1", "select 2"};
        // A comment stays with the statement it stands in: the one before the semicolon closes the
        // first, the one after it opens the second. Only the blanks around a statement are
        // trimmed.
        QTest::newRow("semicolons in literals and comments")
            << "select 'a;b', \"c;d\" -- e;f\n; /* g;h */ select 2"
            << QStringList{"select 'a;b', \"c;d\" -- e;f", "/* g;h */ select 2"};
        QTest::newRow("dollar-quoted body")
            << "create function f() returns int as $body$ begin return 1; end $body$ language "
               "plpgsql; select f()"
            << QStringList{"create function f() returns int as $body$ begin return 1; end $body$ "
                           "language plpgsql",
                           "select f()"};
        // A piece between semicolons needs something besides blanks and comments to count, so a
        // script of empty pieces gives an empty list.
        QTest::newRow("blanks and comments alone are no statement")
            << " ; -- nothing\n ; /* nothing */ ;" << QStringList{};
        QTest::newRow("an empty literal is") << "select ''" << QStringList{"select ''"};
    }

    void splitStatements()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, statements);
        QCOMPARE(db::SqlText::splitStatements(sql), statements);
    }

    // The calls go through the base type, so what is compared is what a caller holding a
    // db::Dialect gets.
    void dialectFragments()
    {
        const db::OracleDialect oracle;
        const db::SqliteDialect sqlite;
        const db::Dialect& o = oracle;
        const db::Dialect& s = sqlite;
        QCOMPARE(o.function(QStringLiteral("ORVEX.PKG_ORVEX.Get_Empresa")),
                 QStringLiteral("ORVEX.PKG_ORVEX.Get_Empresa"));
        // SQLite gets one flat name: lower case, dots turned into underscores, and parentheses
        // even without arguments, which Oracle's form above leaves out.
        QCOMPARE(s.function(QStringLiteral("ORVEX.PKG_ORVEX.Get_Empresa")),
                 QStringLiteral("orvex_pkg_orvex_get_empresa()"));
        // Oracle wraps the statements into one anonymous block, so the list holds a single entry;
        // the two-space string stands before each statement.
        QCOMPARE(
            o.block({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("  "), QString()),
            QStringList{QStringLiteral("BEGIN  A;  B;END;")});
        // For SQLite the same two statements come back as two entries with no block around them,
        // so a caller must be ready to run several.
        QCOMPARE(
            s.block({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("  "), QString()),
            (QStringList{QStringLiteral("A;"), QStringLiteral("B;")}));
        QCOMPARE(o.leftPad(QStringLiteral("E.CODIGO"), 2, u'0'),
                 QStringLiteral("LPAD(E.CODIGO, 2, '0')"));
        // Adding a number to an Oracle date adds days: 0.99999 of 86400 seconds is 86399.136,
        // which is 23:59:59 of the same day.
        QCOMPARE(o.endOfDay(QStringLiteral(":DATA_FINAL")),
                 QStringLiteral(":DATA_FINAL + 0.99999"));
        QCOMPARE(o.roundDecimal(QStringLiteral("X"), 2), QStringLiteral("ROUND(X, 2)"));
        QVERIFY(!o.setRole(QStringLiteral("ORVEX_USER"), QStringLiteral("SENHA"))
                     .contains(QStringLiteral("SEGREDO")));
        // The second argument is the name of a parameter, and it shows up in the text as a
        // placeholder to be bound.
        QVERIFY(o.setRole(QStringLiteral("ORVEX_USER"), QStringLiteral("SENHA"))
                    .contains(QStringLiteral(":SENHA")));

        // PostgreSQL keeps the schema and folds the package into the routine's name.
        const db::PostgresDialect postgres;
        const db::Dialect& p = postgres;
        // Only the first dot survives, as the one between schema and routine; the next becomes an
        // underscore and the case is kept.
        QCOMPARE(p.function(QStringLiteral("ORVEX.PKG_ORVEX.Get_Empresa")),
                 QStringLiteral("ORVEX.PKG_ORVEX_Get_Empresa()"));
        QCOMPARE(p.function(QStringLiteral("orvex.pkg_erro.mensagem_erro"), {QStringLiteral(":1")}),
                 QStringLiteral("orvex.pkg_erro_mensagem_erro(:1)"));
        // A procedure is run as a SELECT of the routine, with empty parentheses when there are no
        // arguments.
        QCOMPARE(p.procedure(QStringLiteral("ORVEX.SET_NLS_PARAMETERS")),
                 QStringLiteral("SELECT ORVEX.SET_NLS_PARAMETERS()"));
        QVERIFY(p.setRole(QStringLiteral("ORVEX_USER"), QStringLiteral("SENHA"))
                    .contains(QStringLiteral(":SENHA")));
    }
};

// The guiless main starts no graphical application, so the tests run without a display. The moc
// include has to follow because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSqlText)
#include "test_sqltext.moc"
