/*
 * Fills databases through erp::fillDemo and examines them with SQL: the same seed must repeat the
 * same data, the cases a report distinguishes must occur, and the joins must find their rows.
 * initTestCase() builds one database with seed 1, and most tests read it through m_demo without
 * changing it, so they do not depend on each other's order. Tests that need another seed, a larger
 * size or invalid options create their own database.
 */
#include "StandInDatabase.h"

#include "erp/DemoData.h"
#include "erp/Statement.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTest>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Also the basis of the expected figures below, such as one reception per ten lines.
const qint64 kLines = 3000;

QVariant scalar(sqlite3* db, const QString& sql)
{
    return StandInDatabase::scalar(db, sql);
}

// Creates a database and fills it with the given seed and number of lines; the other options keep
// their defaults. When progress is given, each report is appended to it as a pair of done and
// total.
std::unique_ptr<StandInDatabase>
demoDatabase(quint64 seed, qint64 lines = kLines,
             std::vector<std::pair<qint64, qint64>>* progress = nullptr)
{
    auto db = std::make_unique<StandInDatabase>();
    erp::DemoOptions options;
    options.seed = seed;
    options.lines = lines;
    if (progress != nullptr)
        options.progress = [progress](qint64 done, qint64 total) {
            progress->emplace_back(done, total);
        };
    erp::fillDemo(db->handle(), options);
    return db;
}

// Every value of every table, in the order the tables store them.
QByteArray contentHash(sqlite3* db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables;
    // Sorting by name makes the hash independent of the order in which the tables were created.
    // Tables that sqlite keeps for itself, such as statistics, are listed here too if they exist.
    erp::Statement names(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
    while (names.step())
        tables << names.columnText(0);
    for (const QString& table : tables) {
        // The name goes into the hash so that the same rows under another table give another
        // result.
        hash.addData(table.toUtf8());
        erp::Statement rows(db, ("SELECT * FROM \"" + table + "\"").toUtf8().constData());
        while (rows.step()) {
            for (int i = 0; i < rows.columnCount(); ++i) {
                // The type code separates values that read alike as text: NULL from an empty
                // string, or the number 1 from the text '1'.
                hash.addData(QByteArray::number(rows.columnType(i)));
                // Blobs are hashed as raw bytes, because a conversion to text could change or cut
                // them.
                hash.addData(rows.columnType(i) == SQLITE_BLOB ? rows.columnBlob(i)
                                                               : rows.columnText(i).toUtf8());
                // Without a separator, a digit at the end of one value could run into the type
                // code of the next.
                hash.addData("|");
            }
        }
    }
    return hash.result();
}

} // namespace

// Qt Test calls initTestCase() before the other slots, so m_demo is filled when they run.
class DemoDataTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameSeedGivesTheSameData();
    void linesSpreadOverThePeriod();
    void coversWhatTheReportTellsApart_data();
    void coversWhatTheReportTellsApart();
    void everyActiveLineReachesItsSupplierAndState();
    void companiesShowTheirNamesAndLogos();
    void slaughterJoinStartsFromTheLotsOfThePeriod();
    void badOptionsAreRefused();

private:
    std::unique_ptr<StandInDatabase> m_demo;
    // What fillDemo reported while m_demo was built; linesSpreadOverThePeriod() checks it.
    std::vector<std::pair<qint64, qint64>> m_progress;
};

void DemoDataTest::initTestCase()
{
    m_demo = demoDatabase(1, kLines, &m_progress);
}

void DemoDataTest::sameSeedGivesTheSameData()
{
    const QByteArray first = contentHash(m_demo->handle());
    // The temporary database lives until the end of the full expression, so its handle stays valid
    // while the hash is computed.
    QCOMPARE(contentHash(demoDatabase(1)->handle()), first);
    // Guards against a seed that is ignored, which the comparison above would not notice.
    QVERIFY(contentHash(demoDatabase(2)->handle()) != first);
}

void DemoDataTest::linesSpreadOverThePeriod()
{
    sqlite3* db = m_demo->handle();
    QCOMPARE(scalar(db, "SELECT count(*) FROM LOTE_ABATE_PRECO").toLongLong(), kLines);
    // demoDatabase() leaves the period alone, so a default-constructed object knows the expected
    // first and last day.
    const erp::DemoOptions defaults;
    // The dates are ISO text, whose alphabetical order is also the order in time, so min() and
    // max() find the ends of the period.
    QCOMPARE(scalar(db, "SELECT min(DATA) FROM LOTE_ABATE").toString(),
             defaults.from.toString(Qt::ISODate));
    QCOMPARE(scalar(db, "SELECT max(DATA) FROM LOTE_ABATE").toString(),
             defaults.to.toString(Qt::ISODate));
    const qint64 receptions =
        scalar(db, "SELECT count(*) FROM RECEPCAO_MATERIA_PRIMA").toLongLong();
    // For 3000 lines this allows 300 to 305 receptions.
    QVERIFY2(receptions >= kLines / 10 && receptions <= kLines / 10 + 5,
             qPrintable(QString::number(receptions)));
    // The module stores its own default payment-term ranges in the empty table.
    QCOMPARE(scalar(db, "SELECT count(*) FROM PARAM_REPORTING_MATERIAPRIMA").toInt(), 0);

    QVERIFY(!m_progress.empty());
    // The last report must say that everything is done: 3000 of 3000.
    QCOMPARE(m_progress.back(), std::make_pair(kLines, kLines));
    // Starts at 1 because each report is compared with the one before it. The count must grow
    // every time; a repeated value fails as well.
    for (std::size_t i = 1; i < m_progress.size(); ++i)
        QVERIFY(m_progress[i].first > m_progress[i - 1].first);
}

// Each row counts one case in the demo data. The test asks for at least one hit and does not pin
// the number.
void DemoDataTest::coversWhatTheReportTellsApart_data()
{
    QTest::addColumn<QString>("sql");
    // A beginning shared by the commission rows, which append their condition behind WHERE. The
    // LEFT JOIN keeps agents without a commission type, with NULL in the TC columns.
    const QString byMethod =
        "SELECT count(*) FROM ORDEM_COMPRA_GADO OC JOIN ASSESSOR_PECUARIO AP ON "
        "AP.ID_ENTIDADE = OC.ID_ENTIDADE_ACESSOR LEFT JOIN TIPO_COMISSAO TC ON "
        "TC.ID_TIPO_COMISSAO = AP.ID_TIPO_COMISSAO WHERE ";

    QTest::newRow("cancelled settlements") << "SELECT count(*) FROM ACERTO WHERE CANCELADO = 1";
    QTest::newRow("settlements with several invoices")
        << "SELECT count(*) FROM (SELECT ID_ACERTO FROM ACERTO_NOTA_FISCAL GROUP BY ID_ACERTO "
           "HAVING count(*) > 1)";
    QTest::newRow("bought by live weight")
        << "SELECT count(*) FROM ORDEM_COMPRA_GADO WHERE PESO_MORTO = 0";
    QTest::newRow("bought by dead weight")
        << "SELECT count(*) FROM ORDEM_COMPRA_GADO WHERE PESO_MORTO = 1";
    QTest::newRow("with Funrural")
        << "SELECT count(*) FROM ORDEM_COMPRA_GADO WHERE FUNRURAL_LIVRE = 0";
    QTest::newRow("free of Funrural")
        << "SELECT count(*) FROM ORDEM_COMPRA_GADO WHERE FUNRURAL_LIVRE = 1";
    QTest::newRow("lines without weight")
        << "SELECT count(*) FROM LOTE_ABATE_PRECO WHERE PESO_LIQUIDO = 0";
    // The order's PESO_MORTO implies 'M' for 1 and 'V' otherwise; this counts the lines whose own
    // TIPO_PESO says something else.
    QTest::newRow("lines of the other weighing")
        << "SELECT count(*) FROM LOTE_ABATE_PRECO LAP JOIN LOTE_ABATE LA USING (ID_LOTE_ABATE) "
           "JOIN ORDEM_COMPRA_GADO OC USING (ID_ORDEM_COMPRA_GADO) "
           "WHERE LAP.TIPO_PESO <> CASE OC.PESO_MORTO WHEN 1 THEN 'M' ELSE 'V' END";
    QTest::newRow("lines without typification")
        << "SELECT count(*) FROM LOTE_ABATE_PRECO WHERE ID_TIPIFICACAO_GADO IS NULL";
    QTest::newRow("lines described by their class")
        << "SELECT count(*) FROM LOTE_ABATE_PRECO JOIN TIPIFICACAO_GADO "
           "USING (ID_TIPIFICACAO_GADO) WHERE SIGLA = 'N'";
    QTest::newRow("typification padded with blanks")
        << "SELECT count(*) FROM TIPIFICACAO_GADO WHERE DESCRICAO <> trim(DESCRICAO)";
    QTest::newRow("females") << "SELECT count(*) FROM LOTE_ABATE_PRECO JOIN CLASSIFICACAO_PESAGEM "
                                "USING (ID_CLASSIFICACAO_PESAGEM) JOIN ESPECIE_GADO "
                                "USING (ID_ESPECIE_GADO) WHERE SEXO = 'F'";
    QTest::newRow("males") << "SELECT count(*) FROM LOTE_ABATE_PRECO JOIN CLASSIFICACAO_PESAGEM "
                              "USING (ID_CLASSIFICACAO_PESAGEM) JOIN ESPECIE_GADO "
                              "USING (ID_ESPECIE_GADO) WHERE SEXO = 'M'";
    QTest::newRow("orders without payment form")
        << "SELECT count(*) FROM ORDEM_COMPRA_GADO OC WHERE NOT EXISTS (SELECT 1 FROM "
           "FORMA_PAGAMENTO_ORDEM_COMPRA F WHERE F.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO)";
    QTest::newRow("orders with several payment forms")
        << "SELECT count(*) FROM (SELECT 1 FROM FORMA_PAGAMENTO_ORDEM_COMPRA "
           "GROUP BY ID_ORDEM_COMPRA_GADO HAVING count(*) > 1)";
    QTest::newRow("payment forms without days")
        << "SELECT count(*) FROM FORMA_PAGAMENTO_ORDEM_COMPRA JOIN FORMA_PAGAMENTO "
           "USING (CODIGO_FORMA_PAGAMENTO) WHERE DIAS IS NULL";
    QTest::newRow("orders without agent")
        << "SELECT count(*) FROM ORDEM_COMPRA_GADO WHERE ID_ENTIDADE_ACESSOR IS NULL";
    QTest::newRow("commission from the current account") << byMethod + "TC.METODO_CALCULO = 'P'";
    QTest::newRow("commission per kilogram") << byMethod + "TC.METODO_CALCULO = 'K'";
    QTest::newRow("commission per head") << byMethod + "TC.METODO_CALCULO = 'V'";
    // For an agent without a commission type, NOT IN yields NULL and the row drops out, so such
    // agents are counted by the next query alone.
    QTest::newRow("commission on the price")
        << byMethod + "TC.METODO_CALCULO NOT IN ('P', 'K', 'V')";
    QTest::newRow("agent without commission type") << byMethod + "TC.ID_TIPO_COMISSAO IS NULL";
    QTest::newRow("commission movements") << "SELECT count(*) FROM CONTA_CORRENTE_ENTIDADE";
    QTest::newRow("receipts with freight")
        << "SELECT count(*) FROM RECEBIMENTO_GADO WHERE VALOR_FRETE > 0";
    QTest::newRow("receptions that are not purchases")
        << "SELECT count(*) FROM RECEPCAO_MATERIA_PRIMA WHERE TIPO_RECEPCAO NOT IN ('R', 'C', 'M')";
    // A length of 10 is a bare date such as 2026-01-31; the 19 in the next row is a date with
    // hours, minutes and seconds.
    QTest::newRow("receptions at midnight")
        << "SELECT count(*) FROM RECEPCAO_MATERIA_PRIMA WHERE length(DATA_RECEPCAO) = 10";
    QTest::newRow("receptions with a time")
        << "SELECT count(*) FROM RECEPCAO_MATERIA_PRIMA WHERE length(DATA_RECEPCAO) = 19";
    QTest::newRow("invoices other than cattle")
        << "SELECT count(*) FROM NOTA_ENTRADA WHERE TIPO IS NOT NULL";
}

void DemoDataTest::coversWhatTheReportTellsApart()
{
    QFETCH(QString, sql);
    QVERIFY(scalar(m_demo->handle(), sql).toInt() > 0);
}

void DemoDataTest::everyActiveLineReachesItsSupplierAndState()
{
    // The slaughter purchase lines join through all of these; a missing row would silently
    // drop lines from the report.
    sqlite3* db = m_demo->handle();
    // The lines whose settlement is not cancelled. Both counts below start from this text, so they
    // can differ only through the joins added to it.
    const QString active = "FROM LOTE_ABATE_PRECO LAP JOIN ACERTO_LOTE AL USING (ID_LOTE_ABATE) "
                           "JOIN ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO AND A.CANCELADO = 0 ";
    // The subselect picks the lowest invoice id of a settlement. Joined without it, a settlement
    // with two invoices would count its lines twice and could hide lines lost elsewhere.
    const QString joined =
        active +
        "JOIN LOTE_ABATE LA ON LA.ID_LOTE_ABATE = LAP.ID_LOTE_ABATE "
        "JOIN ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO "
        "JOIN EMPRESA EM ON EM.CODIGO_EMPRESA = OC.CODIGO_EMPRESA "
        "JOIN ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = A.ID_ACERTO AND "
        "ANF.ID_ACERTO_NOTA_FISCAL = (SELECT min(ID_ACERTO_NOTA_FISCAL) FROM ACERTO_NOTA_FISCAL "
        "WHERE ID_ACERTO = A.ID_ACERTO) "
        "JOIN NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA "
        "AND NE.TIPO IS NULL "
        "JOIN FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR "
        "JOIN PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL "
        "JOIN CEP ON CEP.CEP = P.CEP JOIN CIDADE CID ON CID.CODIGO = CEP.CODIGO_CIDADE "
        "JOIN ESTADO EST ON EST.UF = CID.UF "
        "JOIN CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = "
        "LAP.ID_CLASSIFICACAO_PESAGEM "
        "JOIN ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO "
        "JOIN GENERO G ON G.ID_GENERO = EG.ID_GENERO";
    const int lines = scalar(db, "SELECT count(*) " + active).toInt();
    // More than 2700 of the 3000 lines must be active, so that the equality below is not met by
    // two tiny or empty results.
    QVERIFY(lines > kLines * 9 / 10);
    // A smaller count means that a referenced row is missing; a larger one means that a join
    // matches more than once.
    QCOMPARE(scalar(db, "SELECT count(*) " + joined).toInt(), lines);
    // Raw-material suppliers reach their city and state the same way.
    QCOMPARE(scalar(db, "SELECT count(*) FROM RECEPCAO_MATERIA_PRIMA M JOIN FORNECEDOR F USING "
                        "(CODIGO_FORNECEDOR) JOIN CEP ON CEP.CEP = F.CEP JOIN CIDADE CID ON "
                        "CID.CODIGO = CEP.CODIGO_CIDADE AND CID.UF = F.UF JOIN ESTADO USING (UF)")
                 .toInt(),
             scalar(db, "SELECT count(*) FROM RECEPCAO_MATERIA_PRIMA").toInt());
}

void DemoDataTest::companiesShowTheirNamesAndLogos()
{
    sqlite3* db = m_demo->handle();
    QImage logo;
    // Naming the format makes the test fail when the stored bytes are some other kind of image.
    QVERIFY(logo.loadFromData(
        scalar(db, "SELECT LOGOTIPO FROM EMPRESA WHERE CODIGO_EMPRESA = 1").toByteArray(), "BMP"));
    QCOMPARE(logo.size(), QSize(240, 80));
    // Compares a point near the left edge with one near the top centre, so a picture of a single
    // colour does not pass.
    QVERIFY(logo.pixelColor(2, 40) != logo.pixelColor(120, 5));
    // The second company has no logo, which keeps the case of a missing picture in the data.
    QVERIFY(scalar(db, "SELECT LOGOTIPO FROM EMPRESA WHERE CODIGO_EMPRESA = 2").isNull());
    // Upper-casing a company's name must leave its accented letters alone.
    const QString mixed =
        scalar(db, "SELECT RAZAO_SOCIAL FROM EMPRESA WHERE RAZAO_SOCIAL <> upper(RAZAO_SOCIAL) "
                   "AND RAZAO_SOCIAL LIKE '%í%'")
            .toString();
    // The built-in upper() of sqlite changes ASCII letters only, so a name like "FRIGORíFICO"
    // equals its own upper() and is not selected. The name found therefore has lower-case ASCII
    // letters beside its í.
    QVERIFY2(!mixed.isEmpty() && mixed != mixed.toUpper(), qPrintable(mixed));
}

void DemoDataTest::slaughterJoinStartsFromTheLotsOfThePeriod()
{
    // With statistics of the small reference tables sqlite would loop over cities, species
    // and companies first and scan the period inside them, hundreds of times slower. It does
    // so only once the movement tables are large enough, hence a larger database here.
    const auto large = demoDatabase(1, 60000);
    // EXPLAIN QUERY PLAN does not run the query; it returns one row per step of the plan, with the
    // description in the fourth column. The first row is the outermost loop.
    erp::Statement plan(
        large->handle(),
        "EXPLAIN QUERY PLAN SELECT count(*) FROM LOTE_ABATE_PRECO LAP "
        "JOIN LOTE_ABATE LA ON LA.ID_LOTE_ABATE = LAP.ID_LOTE_ABATE "
        "JOIN ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE "
        "JOIN ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO AND A.CANCELADO = 0 "
        "JOIN ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO "
        "JOIN EMPRESA EM ON EM.CODIGO_EMPRESA = OC.CODIGO_EMPRESA "
        "JOIN CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = "
        "LAP.ID_CLASSIFICACAO_PESAGEM "
        "JOIN ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO "
        "JOIN PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL "
        "JOIN CEP ON CEP.CEP = P.CEP JOIN CIDADE CID ON CID.CODIGO = CEP.CODIGO_CIDADE "
        "JOIN ESTADO EST ON EST.UF = CID.UF "
        "WHERE LA.DATA BETWEEN '2026-01-01' AND '2026-01-31'");
    QVERIFY(plan.step());
    // SEARCH stands for a lookup through an index, SCAN for reading a whole table. The text
    // includes the alias LA and the index name, so renaming either one means changing this check.
    QVERIFY2(plan.columnText(3).startsWith("SEARCH LA USING INDEX LOTE_ABATE_DATA"),
             qPrintable(plan.columnText(3)));
}

void DemoDataTest::badOptionsAreRefused()
{
    // Both refused calls use this one database, so the count at the end covers them together.
    const StandInDatabase db;
    erp::DemoOptions negative;
    negative.lines = -1;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, erp::fillDemo(db.handle(), negative));
    erp::DemoOptions backwards;
    // The period starts one day after it ends, the smallest step that is backwards.
    backwards.from = QDate(2026, 6, 1);
    backwards.to = QDate(2026, 5, 31);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, erp::fillDemo(db.handle(), backwards));
    // The options have to be checked before anything is written: a refusal halfway through could
    // leave companies behind.
    QCOMPARE(scalar(db.handle(), "SELECT count(*) FROM EMPRESA").toInt(), 0);
}

// No GUI application is created. QImage works without one, whereas QPixmap would not.
QTEST_GUILESS_MAIN(DemoDataTest)
#include "DemoDataTest.moc"
