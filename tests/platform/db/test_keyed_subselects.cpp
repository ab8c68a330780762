// Sub-selects that depend on a row only through a key: taken once per key on SQLite, with the
// same values the sub-selects give in place.

#include "SqliteFixture.h"

#include "platform/db/Database.h"
#include "platform/db/OracleDialect.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteDialect.h"

#include <QTest>

namespace {

// Passes its argument through, counting the calls: how many times the sub-select of the
// order's heads ran.
int chamadas = 0;

void contaFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    ++chamadas;
    sqlite3_result_value(ctx, argv[0]);
}

// Lines of orders, each order of one farm (or of none): the heads of the order, the number of
// its receipts, the first receipt's distance and the heads of the farm's receipts of that
// order. Orders 1 and 2 have two lines in March, order 3 one line in March and one in April;
// order 2 has no receipt and order 3 no farm.
const char kDados[] =
    "CREATE TABLE ORDEM (ID REAL, FAZENDA REAL);"
    "INSERT INTO ORDEM VALUES (1, 10), (2, 20), (3, NULL);"
    "CREATE TABLE RECEBIMENTO (ID INTEGER PRIMARY KEY, ORDEM REAL, FAZENDA REAL, KM REAL,"
    " CABECAS REAL);"
    "INSERT INTO RECEBIMENTO (ORDEM, FAZENDA, KM, CABECAS) VALUES"
    " (1, 10, 120, 5), (1, 10, 80, 7), (1, 11, 300, 2), (3, NULL, 40, 9), (3, 30, 55, 1);"
    "CREATE TABLE LINHA (ID REAL, ORDEM REAL, DATA DATE);"
    "INSERT INTO LINHA VALUES (1, 1, '2024-03-01'), (2, 1, '2024-03-02'), (3, 2, '2024-03-05'),"
    " (4, 2, '2024-03-06'), (5, 3, '2024-03-07'), (6, 3, '2024-04-01');";

db::KeyedSubSelects daOrdem()
{
    db::KeyedSubSelects s;
    s.alias = QStringLiteral("DA_ORDEM");
    s.key = QStringList{QStringLiteral("O.ID"), QStringLiteral("O.FAZENDA")};
    s.keyRows = QStringList{QStringLiteral("FROM LINHA L JOIN ORDEM O ON O.ID = L.ORDEM"),
                            QStringLiteral("WHERE L.DATA BETWEEN :DE AND :ATE")};
    s.subSelects = {
        {QStringLiteral("CABECAS"),
         {QStringLiteral("(SELECT conta(SUM(R.CABECAS))"),
          QStringLiteral("   FROM RECEBIMENTO R WHERE R.ORDEM = O.ID)")}},
        {QStringLiteral("RECEBIMENTOS"),
         {QStringLiteral("(SELECT COUNT(*) FROM RECEBIMENTO R WHERE R.ORDEM = O.ID)")}},
        {QStringLiteral("KM"),
         {QStringLiteral("(SELECT R.KM FROM RECEBIMENTO R"),
          QStringLiteral("  WHERE R.ORDEM = O.ID AND R.FAZENDA = O.FAZENDA LIMIT 1)")}},
        // Compared with IS, as the farm's key is: an order without farm counts its receipts
        // without farm.
        {QStringLiteral("CABECAS_FAZENDA"),
         {QStringLiteral("(SELECT COALESCE(SUM(R.CABECAS), 0) FROM RECEBIMENTO R"),
          QStringLiteral("  WHERE R.ORDEM = O.ID AND R.FAZENDA IS O.FAZENDA)")}},
    };
    return s;
}

// The lines of the period with what their order gives them, written once for any dialect.
QStringList linhas(const db::Dialect& d)
{
    const db::KeyedSubSelects s = daOrdem();
    QStringList sql{QStringLiteral("SELECT L.ID,")};
    for (const auto& [nome, linhasDaSubSelect] : s.subSelects) {
        QStringList valor = d.keyedSubSelect(s, nome);
        valor.first().prepend(QStringLiteral("       "));
        valor.last().append(QStringLiteral(" AS %1,").arg(nome));
        sql += valor;
    }
    sql.last().chop(1);
    sql += QStringLiteral("  FROM LINHA L JOIN ORDEM O ON O.ID = L.ORDEM");
    sql += d.keyedSubSelectsJoin(s);
    sql += QStringLiteral(" WHERE L.DATA BETWEEN :DE AND :ATE ORDER BY L.ID");
    return sql;
}

} // namespace

class TestKeyedSubSelects : public QObject
{
    Q_OBJECT

    std::unique_ptr<SqliteFixture> f;
    std::unique_ptr<db::Database> d;

    // Each line of March as "ID: CABECAS RECEBIMENTOS KM CABECAS_FAZENDA", and how many
    // times the sub-select of the order's heads ran.
    std::pair<QStringList, int> marco(const db::Dialect& dialect)
    {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(linhas(dialect));
        q.paramByName(QStringLiteral("DE")).setDate(QDate(2024, 3, 1));
        q.paramByName(QStringLiteral("ATE")).setDate(QDate(2024, 3, 31));
        chamadas = 0;
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList valores;
            for (const char* c : {"CABECAS", "RECEBIMENTOS", "KM", "CABECAS_FAZENDA"}) {
                const db::Field campo = q.fieldByName(QLatin1String(c));
                valores << (campo.isNull() ? QStringLiteral("-") : campo.asString());
            }
            out << QStringLiteral("%1: %2").arg(q.fieldByName(QStringLiteral("ID")).asString(),
                                                valores.join(u' '));
        }
        return {out, chamadas};
    }

private slots:
    void init()
    {
        f = std::make_unique<SqliteFixture>();
        f->exec(kDados);
        QCOMPARE(sqlite3_create_function(f->host, "conta", 1, SQLITE_UTF8, nullptr, contaFn,
                                         nullptr, nullptr),
                 SQLITE_OK);
        d = std::make_unique<db::Database>();
        d->setDatabaseName(QStringLiteral("Data_Base"));
        d->adoptHandle(&f->handle);
    }

    void cleanup()
    {
        d.reset();
        f.reset();
    }

    // The values in place (Oracle's spelling, which SQLite runs as well) and once per key
    // agree line by line, empty keys and keys without rows included.
    void sameValuesAsInPlace()
    {
        const QStringList esperadas{
            QStringLiteral("1: 14 3 120 12"), QStringLiteral("2: 14 3 120 12"),
            QStringLiteral("3: - 0 - 0"),     QStringLiteral("4: - 0 - 0"),
            QStringLiteral("5: 10 2 - 9"),
        };
        QCOMPARE(marco(db::OracleDialect()).first, esperadas);
        QCOMPARE(marco(db::SqliteDialect()).first, esperadas);
    }

    // In place a sub-select runs for every line of the period; on SQLite once for each of
    // its three orders.
    void sqliteRunsThemOncePerKey()
    {
        QCOMPARE(marco(db::OracleDialect()).second, 5);
        QCOMPARE(marco(db::SqliteDialect()).second, 3);
    }
};

QTEST_GUILESS_MAIN(TestKeyedSubSelects)
#include "test_keyed_subselects.moc"
