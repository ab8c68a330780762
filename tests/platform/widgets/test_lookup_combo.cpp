/*
 * Checks a combo box that lists the rows of an open query, in both directions: setting a key shows
 * its row, and choosing a row sets the key and moves the query. The combo is given a plain pointer
 * to the query, so each test declares database, query and combo in that order, and they are
 * destroyed in reverse.
 */
#include "CityDatabase.h"
#include "platform/widgets/LookupComboBox.h"

#include <QSignalSpy>
#include <QTest>

using widgets::LookupComboBox;

class TestLookupCombo : public QObject
{
    Q_OBJECT

private slots:
    void keyValueShowsItsRow_data()
    {
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("recNo");
        QTest::newRow("number key") << QVariant(3.0) << "Barretos" << 3;
        QTest::newRow("whole number of another type") << QVariant(2) << "Araçatuba" << 2;
        // Without a match the query stays on its first record.
        QTest::newRow("no such row") << QVariant(99.0) << "" << 1;
        QTest::newRow("null") << QVariant() << "" << 1;
    }
    void keyValueShowsItsRow()
    {
        QFETCH(QVariant, key);
        QFETCH(QString, shown);
        QFETCH(int, recNo);
        CityDatabase data;
        auto query = data.cities();
        LookupComboBox combo;
        // The query calls this field CODIGO, so field names have to match without regard to case.
        combo.setListSource(query.get(), QStringLiteral("codigo"), QStringLiteral("DESCRICAO"));
        QCOMPARE(combo.count(), 4);
        combo.setKeyValue(key);
        QCOMPARE(combo.text(), shown);
        QCOMPARE(combo.keyValue(), key); // kept even when no row has it
        QCOMPARE(query->recNo(), recNo);
    }

    void choosingARowPositionsTheQuery()
    {
        CityDatabase data;
        auto query = data.cities();
        LookupComboBox combo;
        // UF repeats, so the key alone does not identify a row: the first Down reaches Campo
        // Grande (MS), the second Araçatuba (SP).
        combo.setListSource(query.get(), QStringLiteral("UF"), QStringLiteral("DESCRICAO"));
        QSignalSpy changed(&combo, &LookupComboBox::keyValueChanged);
        combo.show();
        combo.setFocus();
        QTest::keyClick(&combo, Qt::Key_Down);
        QTest::keyClick(&combo, Qt::Key_Down);
        QCOMPARE(combo.text(), QStringLiteral("Araçatuba"));
        QCOMPARE(combo.keyValue().toString(), QStringLiteral("SP"));
        QCOMPARE(query->recNo(), 2);
        QCOMPARE(changed.count(), 2);

        // Reopening reads the rows again and keeps the key.
        query->setSql(QStringLiteral(
            "SELECT UF, DESCRICAO FROM CIDADE WHERE UF = 'SP' ORDER BY DESCRICAO DESC"));
        query->open();
        QCOMPARE(combo.count(), 2);
        // In descending order Barretos comes before Araçatuba, so the kept key SP now finds it
        // first.
        QCOMPARE(combo.text(), QStringLiteral("Barretos"));
    }
};

QTEST_MAIN(TestLookupCombo)
#include "test_lookup_combo.moc"
