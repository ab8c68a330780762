/*
 * Checks the text handling under the search dialogs without a window or a connection, by comparing
 * whole strings. WordSearchPattern makes the LIKE value for a typed word, and ColumnOrderStatement
 * rewrites a free statement when a title is clicked. SearchStatement wraps a statement into marked
 * lines, into which the condition built by SearchFilter is set, with the typed value kept apart as
 * a parameter. Each slot ending in _data feeds the slot of the same name, and blanks in the
 * expected texts count.
 */
#include "lookups/ColumnOrderStatement.h"
#include "lookups/SearchFilter.h"
#include "lookups/SearchStatement.h"
#include "lookups/WordSearchPattern.h"
#include "platform/db/SqliteDialect.h"

#include <QTest>

// Makes the enums known to Qt's metatype system, through which addColumn and QFETCH pass the
// table's values.
Q_DECLARE_METATYPE(WordSearchPattern::Mode)
Q_DECLARE_METATYPE(SearchFilter::Case)
Q_DECLARE_METATYPE(SearchFilter::Comparison)
Q_DECLARE_METATYPE(db::FieldType)

// The statement rewriting and value handling behind the search dialogs.
class TestLookupStatements : public QObject
{
    Q_OBJECT

private slots:
    void wordPattern_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<WordSearchPattern::Mode>("mode");
        QTest::addColumn<QString>("pattern");
        using M = WordSearchPattern::Mode;
        // Two wildcards with nothing between them match any text that is not null.
        QTest::newRow("empty content lists every row") << "" << M::Content << "%%";
        QTest::newRow("content, trimmed") << "  boi " << M::Content << "%BOI%";
        QTest::newRow("starts with") << "vaca" << M::StartsWith << "VACA%";
        QTest::newRow("ends with") << "Gado" << M::EndsWith << "%GADO";
        // Only the ASCII letters are raised; ã stays as typed.
        QTest::newRow("accented lower case kept") << "são joão" << M::Content << "%SãO JOãO%";
        // A typed _ or % goes on working as a wildcard, and the last % is the one added by the
        // mode. The quote is not doubled, so the pattern has to be bound as a value, not pasted
        // into SQL.
        QTest::newRow("wildcards and quotes stay") << "d'a_%" << M::StartsWith << "D'A_%%";
    }
    void wordPattern()
    {
        QFETCH(QString, word);
        QFETCH(WordSearchPattern::Mode, mode);
        QFETCH(QString, pattern);
        QCOMPARE(WordSearchPattern::of(word, mode), pattern);
    }

    void columnOrder_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("rebuilt");
        // The trailing comment is the memory between clicks: it marks an ordering written by the
        // rebuild itself, and the next click on the same column reads it to turn the direction.
        const QString asc = QStringLiteral(" ASC /* ORDER ASC */");
        const QString desc = QStringLiteral(" DESC /* ORDER DESC */");
        QTest::newRow("neither where nor order by") << "SELECT A FROM T"
                                                    << "A"
                                                    << "SELECT A FROM T order by \"A\"" + asc;
        // The keyword is written anew as " where" after the kept line break, which is why a blank
        // follows the \n.
        QTest::newRow("where kept, trailing break dropped")
            << "SELECT A FROM T\nWHERE A LIKE :WordSearch\n"
            << "B"
            << "SELECT A FROM T\n where A LIKE :WordSearch order by \"B\"" + asc;
        // The blank before the old ORDER BY stays and the new clause brings its own, hence two
        // blanks.
        QTest::newRow("order by replaced") << "SELECT A FROM T ORDER BY A DESC"
                                           << "B"
                                           << "SELECT A FROM T  order by \"B\"" + asc;
        QTest::newRow("both") << "select a from t where a > 1 order by a"
                              << "A"
                              << "select a from t  where a > 1 order by \"A\"" + asc;
        // The ASC mark for the same field turns to DESC. One more blank is added before each
        // rewritten keyword, so two become three.
        QTest::newRow("second click descending")
            << "SELECT A FROM T  where x = 1 order by \"A\"" + asc << "A"
            << "SELECT A FROM T   where x = 1 order by \"A\"" + desc;
        QTest::newRow("third click ascending") << "SELECT A FROM T  order by \"A\"" + desc << "A"
                                               << "SELECT A FROM T   order by \"A\"" + asc;
        // The mark belongs to "A", so a click on "B" does not turn it.
        QTest::newRow("another column starts ascending")
            << "SELECT A FROM T  order by \"A\"" + asc << "B"
            << "SELECT A FROM T   order by \"B\"" + asc;
        // Without the mark this ordering counts as the caller's, so the first click gives
        // ascending, not descending.
        QTest::newRow("the caller's own ordering by that column stays ascending")
            << "SELECT A FROM T order by \"A\""
            << "A"
            << "SELECT A FROM T  order by \"A\"" + asc;
        // The field arrives as x"y and is written as "x""y", the SQL form of a name that holds a
        // quote.
        QTest::newRow("field quoted, inner quotes doubled")
            << "SELECT 1 AS \"x\"\"y\" FROM T"
            << "x\"y"
            << "SELECT 1 AS \"x\"\"y\" FROM T order by \"x\"\"y\"" + asc;
        // The first "where" found splits the statement, here within the literal, whose closing
        // quote is lost; the real WHERE then stays untouched in the rest.
        QTest::newRow("a where inside a literal is taken as the keyword")
            << "SELECT 'somewhere' AS L FROM T WHERE 1 = 1"
            << "L"
            << "SELECT 'some where AS L FROM T WHERE 1 = 1 order by \"L\"" + asc;
    }
    void columnOrder()
    {
        QFETCH(QString, statement);
        QFETCH(QString, field);
        QFETCH(QString, rebuilt);
        QCOMPARE(ColumnOrderStatement::rebuilt(statement, field), rebuilt);
    }

    void frame_data()
    {
        QTest::addColumn<QString>("orderField");
        QTest::addColumn<QStringList>("tail");
        QTest::newRow("no ordering") << "" << QStringList{};
        // A blank name adds no ORDER BY line, though its marker line is still there for later.
        QTest::newRow("blank ordering") << "  " << QStringList{};
        QTest::newRow("ordering trimmed and quoted")
            << " NOME " << QStringList{"ORDER BY \"NOME\""};
        // With the inner quote doubled, the whole text remains one column name and nothing after
        // it is read as SQL.
        QTest::newRow("inner quotes doubled")
            << "A\" ; DROP TABLE T --" << QStringList{"ORDER BY \"A\"\" ; DROP TABLE T --\""};
    }
    void frame()
    {
        QFETCH(QString, orderField);
        QFETCH(QStringList, tail);
        // The statement stays a single list entry even with a line break in it. As a subquery, its
        // result columns can be filtered and sorted by name.
        const QStringList lines = SearchStatement::frame("SELECT A\nFROM T", orderField);
        QCOMPARE(lines, (QStringList{"SELECT * FROM (", "SELECT A\nFROM T", ") LOOKUP",
                                     "/* Clausula WHERE */", "/* Clausula ORDER BY */"} +
                         tail));
    }

    void filterReplacesFilterAndKeepsOrdering()
    {
        QStringList lines = SearchStatement::frame("SELECT A FROM T", "A");
        lines = SearchStatement::withFilter(lines, "WHERE 1");
        // The second filter takes the place of the first between the two markers; it is not added
        // to it. The ordering after the second marker is left alone.
        lines = SearchStatement::withFilter(lines, "WHERE 2");
        QCOMPARE(lines, (QStringList{"SELECT * FROM (", "SELECT A FROM T", ") LOOKUP",
                                     "/* Clausula WHERE */", "WHERE 2", "/* Clausula ORDER BY */",
                                     "ORDER BY \"A\""}));
    }

    void filter_data()
    {
        QTest::addColumn<db::FieldType>("type");
        QTest::addColumn<SearchFilter::Comparison>("comparison");
        QTest::addColumn<SearchFilter::Case>("letterCase");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QVariant>("value");
        using C = SearchFilter::Case;
        using Cmp = SearchFilter::Comparison;
        const auto text = db::FieldType::Text;
        const auto number = db::FieldType::Float;
        // The tested field is NO"ME, so each expected line also shows its quoting. The typed text
        // is trimmed and raised to match UPPER on the column.
        QTest::newRow("contains, upper")
            << text << Cmp::Contains << C::Upper << " boi "
            << "WHERE UPPER(\"NO\"\"ME\") LIKE :Valor_Pesquisa " << QVariant("%BOI%");
        // Lowering leaves à as it is, just as raising does with ã above.
        QTest::newRow("starts, lower, accents kept")
            << text << Cmp::StartsWith << C::Lower << "SÃO Jo"
            << "WHERE LOWER(\"NO\"\"ME\") LIKE :Valor_Pesquisa " << QVariant("sÃo jo%");
        // Comparing the tail keeps case and takes a typed % as a plain character, which LIKE would
        // not. The value has 5 characters, so in a text of 7 the comparison starts at 7 - 5 + 1 =
        // 3.
        QTest::newRow("ends, exact: the value as typed, compared by the dialect")
            << text << Cmp::EndsWith << C::Exact << " Ga%do "
            << "WHERE substr(\"NO\"\"ME\", length(\"NO\"\"ME\") - length(:Valor_Pesquisa) + "
               "1) = :Valor_Pesquisa "
            << QVariant("Ga%do");
        // The quote reaches only the value; the line holds nothing but the parameter's name.
        QTest::newRow("single quote stays a value")
            << text << Cmp::Equal << C::Upper << "d'alho' OR 1=1 --"
            << "WHERE UPPER(\"NO\"\"ME\") = :Valor_Pesquisa " << QVariant("D'ALHO' OR 1=1 --");
        QTest::newRow("a comparison beyond the list is equality")
            << text << Cmp(-1) << C::Exact << "x"
            << "WHERE \"NO\"\"ME\" = :Valor_Pesquisa " << QVariant("x");
        // The dot groups thousands and the comma starts the decimals, giving 1234.5. The column is
        // not wrapped in UPPER, although that case was asked for.
        QTest::newRow("number compared as a number, no case")
            << number << Cmp::GreaterOrEqual << C::Upper << "1.234,5"
            << "WHERE \"NO\"\"ME\" >= :Valor_Pesquisa " << QVariant(1234.5);
        // LIKE needs text, so the column is converted and the value stays a string with its
        // wildcard.
        QTest::newRow("number read as text for LIKE")
            << number << Cmp::StartsWith << C::Upper << "12"
            << "WHERE mp_number_text(\"NO\"\"ME\") LIKE :Valor_Pesquisa " << QVariant("12%");
        // Read as day/month/year, so this is 5 March, and it is bound as a date instead of text.
        QTest::newRow("date compared as a date")
            << db::FieldType::DateTime << Cmp::Less << C::Upper << "05/03/2024"
            << "WHERE \"NO\"\"ME\" < :Valor_Pesquisa " << QVariant(QDate(2024, 3, 5));
    }
    void filter()
    {
        QFETCH(db::FieldType, type);
        QFETCH(SearchFilter::Comparison, comparison);
        QFETCH(SearchFilter::Case, letterCase);
        QFETCH(QString, typed);
        QFETCH(QString, line);
        QFETCH(QVariant, value);
        const auto r =
            SearchFilter::build("NO\"ME", type, comparison, letterCase, typed, db::SqliteDialect());
        // An empty refusal means that the line and the value may be used.
        QCOMPARE(r.refusal, QString());
        QCOMPARE(r.line, line);
        QCOMPARE(r.value, value);
    }

    void filterRefusesValuesOfTheWrongKind_data()
    {
        QTest::addColumn<db::FieldType>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters for a number")
            << db::FieldType::Float << "abc"
            << "O valor \"abc\" não é um número válido para o campo CODIGO.";
        // The message quotes the trimmed text, so a single blank shows as "".
        QTest::newRow("empty for a number")
            << db::FieldType::Float << " "
            << "O valor \"\" não é um número válido para o campo CODIGO.";
        // The form is right but February has no 31st, so the date itself is checked and not only
        // its layout.
        QTest::newRow("no such day")
            << db::FieldType::DateTime << "31/02/2024"
            << "O valor \"31/02/2024\" não é uma data válida (dd/mm/aaaa) para o campo CODIGO.";
    }
    void filterRefusesValuesOfTheWrongKind()
    {
        QFETCH(db::FieldType, type);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const auto r = SearchFilter::build("CODIGO", type, SearchFilter::Comparison::Equal,
                                           SearchFilter::Case::Upper, typed, db::SqliteDialect());
        QCOMPARE(r.refusal, message);
        // A refusal comes with no line, which leaves the caller nothing to put into its statement.
        QVERIFY(r.line.isEmpty());
    }
};

QTEST_MAIN(TestLookupStatements)
#include "test_lookup_statements.moc"
