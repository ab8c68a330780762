/*
 * Checks how TitleSortStatement::orderedBy rewrites the lines of a query when a column title is
 * clicked. Each row gives the lines, the field, the lines expected back and whether the new order
 * is descending.
 */
#include "forms/TitleSortStatement.h"

#include <QTest>

class TestTitleSort : public QObject
{
    Q_OBJECT

private slots:
    void orderedBy_data()
    {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("descending");

        // Without an ordering marker, both marker lines are appended before the ORDER BY line, in
        // this sequence.
        const QString where = QStringLiteral("/* Clausula WHERE */");
        const QString order = QStringLiteral("/* Clausula ORDER BY */");
        const QString select = QStringLiteral("SELECT CODIGO, NOME FROM T");

        QTest::newRow("no markers")
            << QStringList{select} << "NOME"
            << QStringList{select, where, order, "ORDER BY \"NOME\""} << false;
        // Everything after the ordering marker goes, "-- resto" included, and one new line takes
        // its place.
        QTest::newRow("ordering replaced")
            << QStringList{select, where, order, "ORDER BY CODIGO", "-- resto"} << "NOME"
            << QStringList{select, where, order, "ORDER BY \"NOME\""} << false;
        QTest::newRow("same field again turns round")
            << QStringList{select, where, order, "ORDER BY \"NOME\""} << "NOME"
            << QStringList{select, where, order, "ORDER BY \"NOME\" DESC"} << true;
        QTest::newRow("third click ascending again")
            << QStringList{select, where, order, "ORDER BY \"NOME\" DESC"} << "NOME"
            << QStringList{select, where, order, "ORDER BY \"NOME\""} << false;
        // The "x" between the two markers survives and only "y" is replaced; no WHERE marker is
        // added, since an ordering marker was found.
        QTest::newRow("the last marker counts")
            << QStringList{select, order, "x", order, "y"} << "NOME"
            << QStringList{select, order, "x", order, "ORDER BY \"NOME\""} << false;
        // The first line keeps its embedded marker, and a fresh pair is appended below it.
        QTest::newRow("a marker on the first line is not a place")
            << QStringList{order + " " + select} << "NOME"
            << QStringList{order + " " + select, where, order, "ORDER BY \"NOME\""} << false;
        // A quote inside a quoted SQL identifier is written twice, so A"B becomes "A""B".
        QTest::newRow("quotes doubled")
            << QStringList{select} << "A\"B"
            << QStringList{select, where, order, "ORDER BY \"A\"\"B\""} << false;
    }
    void orderedBy()
    {
        QFETCH(QStringList, sql);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        QFETCH(bool, descending);
        const auto result = TitleSortStatement::orderedBy(sql, field);
        QCOMPARE(result.sql, expected);
        QCOMPARE(result.descending, descending);
    }
};

QTEST_MAIN(TestTitleSort)
#include "test_title_sort.moc"
