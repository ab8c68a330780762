/*
 * Checks the five tables that map data set columns to API fields and JSON types: their size,
 * order, keys and types, and the lifetime of their entries. The tables are reached through global
 * pointers that are set by build() and null again after release(), so a test reads them only
 * between the two. Qt Test's init and cleanup hooks put that pair around every test function and
 * data row. Two tests drive the lifetime themselves and count the live entries, one directly and
 * one through registerAll() and releaseAll().
 */
#include "services/Contracts.h"
#include "services/UDeDadosParaJSON.h"

#include <QTest>

using namespace services;
namespace tables = services::UDeDadosParaJSON;

namespace {

// Reads the global pointer at the time of the call, so the result is valid only until the next
// release(). A name that matches none of the four tested gives the convenio table.
const MappingTable* table(const QString& name)
{
    if (name == QLatin1String("ListaCamposTitulo"))
        return tables::ListaCamposTitulo;
    if (name == QLatin1String("ListaCamposImpressao"))
        return tables::ListaCamposImpressao;
    if (name == QLatin1String("ListaCamposCedente"))
        return tables::ListaCamposCedente;
    if (name == QLatin1String("ListaCamposConta"))
        return tables::ListaCamposConta;
    return tables::ListaCamposConvenio;
}

} // namespace

class JsonTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { tables::build(); }
    void cleanup() { tables::release(); }

    void theTypeOrdinalsAreFixed()
    {
        // The numbers are pinned one by one, so inserting or reordering an enumerator fails here
        // even if the rest still compiles.
        QCOMPARE(int(tpString), 0);
        QCOMPARE(int(tpNumeric), 1);
        QCOMPARE(int(tpInteger), 2);
        QCOMPARE(int(tpBoolean), 3);
        QCOMPARE(int(tpDate), 4);
        QCOMPARE(int(tpDateTime), 5);
        QCOMPARE(int(tpMoney), 6);
    }

    void rowsPerTable_data()
    {
        // Tables go in by name, not by pointer: Qt Test runs this function before init() has built
        // them for the first row, when the pointers are still null.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // Type counts: string, integer, boolean, money.
        QTest::addColumn<QList<int>>("types");
        // The type counts add up to the row count, here 57 + 0 + 0 + 1 = 58. The empty last key is
        // expected: this table has rows without a data set column.
        QTest::newRow("titulo") << "ListaCamposTitulo" << 58 << "LOCAL_PAGAMENTO"
                                << "" << QList<int>{57, 0, 0, 1};
        QTest::newRow("impressao") << "ListaCamposImpressao" << 1 << "TIPO_IMPRESSAO_PLUGBOLETO"
                                   << "TIPO_IMPRESSAO_PLUGBOLETO" << QList<int>{0, 1, 0, 0};
        QTest::newRow("cedente") << "ListaCamposCedente" << 11 << "CedenteRazaoSocial"
                                 << "CedenteEmail" << QList<int>{11, 0, 0, 0};
        QTest::newRow("conta") << "ListaCamposConta" << 10 << "ContaCodigoBanco"
                               << "ContaImpressaoAtualizada" << QList<int>{8, 0, 2, 0};
        QTest::newRow("convenio") << "ListaCamposConvenio" << 15 << "ConvenioNumero"
                                  << "ConvenioNossoNumeroBanco" << QList<int>{10, 2, 3, 0};
    }

    void rowsPerTable()
    {
        QFETCH(QString, table);
        QFETCH(int, rows);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QList<int>, types);
        // The leading :: is needed because the fetched string named table hides the function.
        const MappingTable& t = *::table(table);
        QCOMPARE(t.count(), rows);
        QCOMPARE(t.key(0), first);
        QCOMPARE(t.key(rows - 1), last);
        QList<int> counted{0, 0, 0, 0};
        for (int i = 0; i < t.count(); ++i) {
            switch (t.entry(i)->TipoDoCampoJSON()) {
            case tpString:
                ++counted[0];
                break;
            case tpInteger:
                ++counted[1];
                break;
            case tpBoolean:
                ++counted[2];
                break;
            case tpMoney:
                ++counted[3];
                break;
            default:
                QFAIL("tpNumeric, tpDate and tpDateTime are used by no row");
            }
        }
        QCOMPARE(counted, types);
    }

    void titleRowsPairColumnsWithApiFields()
    {
        // In this table the key repeats the entry's column name, and an empty key is allowed where
        // an empty API name is not.
        const MappingTable& t = *tables::ListaCamposTitulo;
        int emptyKeys = 0;
        for (int i = 0; i < t.count(); ++i) {
            QCOMPARE(t.key(i), t.entry(i)->NomeColunaDataSet());
            QVERIFY(!t.entry(i)->NomeColunaAPI().isEmpty());
            emptyKeys += t.key(i).isEmpty() ? 1 : 0;
        }
        QCOMPARE(emptyKeys, 26);
        // 26 rows share the empty key, so this pins which of them a lookup by that key returns.
        QCOMPARE(t.entry(t.indexOf(QString()))->NomeColunaAPI(),
                 QStringLiteral("TituloCodDesconto"));
        const TDeDadosParaJSON* valor = t.entry(t.indexOf(QStringLiteral("VALOR")));
        QCOMPARE(valor->NomeColunaAPI(), QStringLiteral("TituloValor"));
        QCOMPARE(valor->TipoDoCampoJSON(), tpMoney);
        // Positions count from 0, so these are the 14th and 39th rows; they fix the order in the
        // middle of the table, which the first and last keys do not cover.
        QCOMPARE(t.entry(13)->NomeColunaAPI(), QStringLiteral("SacadoEnderecoPais"));
        QCOMPARE(t.entry(38)->NomeColunaDataSet(), QStringLiteral("DIAS_PROTESTO"));
        // Lookup is case-sensitive: "VALOR" is found above, "valor" gives -1.
        QCOMPARE(t.indexOf(QStringLiteral("valor")), -1);

        const MappingTable& convenio = *tables::ListaCamposConvenio;
        QCOMPARE(convenio.entry(convenio.indexOf(QStringLiteral("Conta")))->TipoDoCampoJSON(),
                 tpInteger);
        // Here key and entry differ: row 0 has the key "ConvenioNumero", yet both of its names are
        // empty.
        QVERIFY(convenio.entry(0)->NomeColunaDataSet().isEmpty() &&
                convenio.entry(0)->NomeColunaAPI().isEmpty());
    }

    void releaseDestroysEveryEntryAndTable()
    {
        QCOMPARE(TDeDadosParaJSON::liveCount(), 58 + 1 + 11 + 10 + 15);
        tables::build(); // built once per load
        // Still 95, the sum above: init() had already built the tables, and a second build must
        // add no entries.
        QCOMPARE(TDeDadosParaJSON::liveCount(), 95);
        tables::release();
        QCOMPARE(TDeDadosParaJSON::liveCount(), 0);
        QVERIFY(!tables::ListaCamposTitulo && !tables::ListaCamposImpressao &&
                !tables::ListaCamposCedente && !tables::ListaCamposConta &&
                !tables::ListaCamposConvenio);
        // Releasing with the pointers already null must do no harm; cleanup() does the same once
        // more after this test.
        tables::release();
    }

    void theTablesComeAndGoWithTheContracts()
    {
        // Drops what init() built, so that the 95 entries counted next can only come from
        // registerAll().
        tables::release();
        services::registerAll();
        QCOMPARE(TDeDadosParaJSON::liveCount(), 95);
        services::releaseAll();
        QCOMPARE(TDeDadosParaJSON::liveCount(), 0);
        QVERIFY(!tables::ListaCamposTitulo);
    }
};

QTEST_APPLESS_MAIN(JsonTablesTest)
#include "test_json_tables.moc"
