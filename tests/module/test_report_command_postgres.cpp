// erp-host on a PostgreSQL database: the same demo as on a file, and the same report of it.
#include "tests/platform/db/PostgresFixture.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

class TestReportCommandPostgres : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString file;
    QString server;
    QByteArray database;
    QList<QByteArray> databases; // made by the tests, dropped at the end

    int host(const QStringList& args, QString* err = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("MATERIAPRIMA_ROLE_PASSWORD"),
                   QStringLiteral("S3nhaDoPapelNoServidor"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The login the report names: on the server its account, on a file this one.
        env.insert(QStringLiteral("USER"), QUrl(PostgresFixture::uri()).userName());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ERP_HOST_PATH), args);
        if (!p.waitForFinished(600000))
            return -1;
        const QString stderrText = QString::fromUtf8(p.readAllStandardError());
        if (err)
            *err = stderrText;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    static void admin(const QByteArray& sql)
    {
        PGconn* c = PostgresFixture::connect();
        PQclear(PQexec(c, sql.constData()));
        PQfinish(c);
    }

    // A new database on the test server, made with `options`; its address.
    QString newDatabase(const QByteArray& suffix, const QByteArray& options = {})
    {
        const QByteArray name = database + '_' + suffix;
        admin("CREATE DATABASE " + name + ' ' + options);
        databases.append(name);
        QUrl url(PostgresFixture::uri());
        url.setPath(u'/' + QString::fromLatin1(name));
        return url.toString();
    }

    // The first cell of a statement on the database `uri`, read as UTF-8.
    static QString cell(const QString& uri, const char* sql)
    {
        const QByteArray address = uri.toUtf8();
        const char* const keys[] = {"dbname", "client_encoding", nullptr};
        const char* const values[] = {address.constData(), "UTF8", nullptr};
        PGconn* c = PQconnectdbParams(keys, values, 1);
        PGresult* r = PQexec(c, sql);
        const QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1
                              ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                              : QStringLiteral("<failed: %1>").arg(PQresultErrorMessage(r));
        PQclear(r);
        PQfinish(c);
        return v;
    }

    QJsonObject report(const QString& database, const QString& style)
    {
        const QString out = dir.filePath(style + QStringLiteral(".json"));
        QFile::remove(out);
        QString err;
        if (host({"report", database, "--style", style, "--from", "01/02/2026", "--to",
                  "28/02/2026", "--json", out},
                 &err) != 0)
            qWarning("%s", qPrintable(err));
        QFile f(out);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    static QString compact(const QJsonValue& row)
    {
        return QString::fromUtf8(QJsonDocument(row.toObject()).toJson(QJsonDocument::Compact));
    }

    // Figures summed by the engines in their own order may differ in their last bits, nothing
    // more; the names of the columns are the same.
    static bool sameRow(const QJsonObject& got, const QJsonObject& want)
    {
        if (got.size() != want.size())
            return false;
        for (auto cell = want.begin(); cell != want.end(); ++cell) {
            if (!got.contains(cell.key()))
                return false;
            const QJsonValue other = got.value(cell.key());
            if (cell->isDouble() && other.isDouble()) {
                const double a = cell->toDouble(), b = other.toDouble();
                if (std::abs(a - b) > 1e-9 * std::max(1.0, std::abs(a)))
                    return false;
            } else if (*cell != other) {
                return false;
            }
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        MP_REQUIRE_POSTGRES_SERVER();
        database = "mp_report_" + QByteArray::number(QCoreApplication::applicationPid());
        admin("CREATE DATABASE " + database);
        QUrl url(PostgresFixture::uri());
        url.setPath(u'/' + QString::fromLatin1(database));
        server = url.toString();
        file = dir.filePath(QStringLiteral("erp.sqlite"));
        QString err;
        // Enough lines for orders with several lines of the same product, which tie on the
        // analytic report's sort, and for many products bought in the month.
        QCOMPARE(host({"init-db", file, "--demo", "--lines", "20000", "--seed", "3"}, &err), 0);
        QVERIFY2(host({"init-db", server, "--demo", "--lines", "20000", "--seed", "3"}, &err) == 0,
                 qPrintable(err));
    }

    void cleanupTestCase()
    {
        if (!database.isEmpty())
            admin("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
        for (const QByteArray& name : std::as_const(databases))
            admin("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    }

    // No message of erp-host shows the password of the address it was given: neither its own
    // nor libpq's about an address it cannot use, which quote the address or parts of it.
    void passwordsAreNeverShown_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        QUrl empty(newDatabase("empty"));
        empty.setUserName(QStringLiteral("postgres"));
        empty.setPassword(QStringLiteral("s3cret-word"));
        const auto report = [&](const QString& address) {
            return QStringList{
                "report",     address, "--style",    "sintetico", "--from",
                "01/02/2026", "--to",  "28/02/2026", "--json",    dir.filePath("never.json")};
        };
        QTest::newRow("report, database without the ERP")
            << report(empty.toString()) << "holds no ERP database";
        QTest::newRow("report, malformed address")
            << report("postgresql://postgres:s3cret-word@[::1/x") << "IPv6";
        QTest::newRow("init-db, malformed address")
            << QStringList{"init-db", "postgresql://postgres:s3cret-word@[::1/x"} << "IPv6";
        QTest::newRow("open, bad percent-encoding")
            << QStringList{"open", "postgresql://postgres:s3cret-word%zz@127.0.0.1/x"}
            << "percent-encoded";
    }

    void passwordsAreNeverShown()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        QString err;
        QCOMPARE(host(arguments, &err), 1);
        QVERIFY2(err.contains(said), qPrintable(err));
        QVERIFY2(!err.contains(QStringLiteral("s3cret")), qPrintable(err));
    }

    // The look whether the database holds the ERP, cancelled by the server's statement_timeout
    // (it waits while an init-db builds the schema), is told as it is: not as a database
    // without the ERP.
    void cancelledLookIsToldAsItIs()
    {
        PGconn* builder = PQconnectdb(server.toUtf8().constData());
        PQclear(PQexec(builder, "BEGIN; SELECT pg_advisory_xact_lock(hashtext('orvex.schema'))"));
        QString err;
        const int status =
            host({"report", server + QStringLiteral("?options=-c%20statement_timeout%3D300"),
                  "--style", "sintetico", "--from", "01/02/2026", "--to", "28/02/2026", "--json",
                  dir.filePath(QStringLiteral("cancelled.json"))},
                 &err);
        PQclear(PQexec(builder, "ROLLBACK"));
        PQfinish(builder);
        QCOMPARE(status, 1);
        QVERIFY2(err.contains(QStringLiteral("canceling statement due to statement timeout")),
                 qPrintable(err));
        QVERIFY2(!err.contains(QStringLiteral("holds no ERP database")), qPrintable(err));
    }

    // A database in LATIN1 holds the demo's texts as one in UTF8 does, and reports the same.
    void latin1DatabaseWorksEndToEnd()
    {
        const QString latin1 = newDatabase(
            "latin1", "ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0");
        QString err;
        QVERIFY2(host({"init-db", latin1, "--demo", "--lines", "20000", "--seed", "3"}, &err) == 0,
                 qPrintable(err));
        for (const char* sql :
             {"SELECT string_agg(DESCRICAO, '|' ORDER BY ID_ESPECIE_GADO) FROM "
              "ORVEX_PEC.ESPECIE_GADO",
              "SELECT string_agg(RAZAO_SOCIAL, '|' ORDER BY CODIGO_FORNECEDOR) FROM "
              "ORVEX_MAT.FORNECEDOR",
              "SELECT string_agg(MENSAGEM, '|' ORDER BY ORDEM) FROM ORVEX.ERRO_MENSAGEM"})
            QCOMPARE(cell(latin1, sql), cell(server, sql));
        QVERIFY(cell(latin1,
                     "SELECT DESCRICAO FROM ORVEX_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = 6") ==
                QStringLiteral("Búfala"));
        const QJsonObject want = report(server, QStringLiteral("analitico"));
        QVERIFY(!want.isEmpty());
        QCOMPARE(report(latin1, QStringLiteral("analitico")), want);
    }

    void initDbKeepsAnExistingSchemaUnlessForced()
    {
        QString err;
        QCOMPARE(host({"init-db", server}, &err), 2);
        QVERIFY2(err.contains(QStringLiteral("--force")), qPrintable(err));

        // A password in the address is never shown (the private server trusts its users, so
        // any password connects).
        QUrl withPassword(server);
        withPassword.setPassword(QStringLiteral("s3cret-word"));
        QCOMPARE(host({"init-db", withPassword.toString()}, &err), 2);
        QVERIFY2(!err.contains(QStringLiteral("s3cret-word")), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("already holds")), qPrintable(err));
    }

    // Rows of a few tables, in their key's order, column by column: numbers as their exact
    // double, dates as date and time, texts as they are.
    void demoRowsEqualTheFiles_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("priced lines")
            << "ORVEX_PEC.LOTE_ABATE_PRECO"
            << "ID_LOTE_ABATE_PRECO"
            << QStringList{"ID_LOTE_ABATE",       "ID_CLASSIFICACAO_PESAGEM",
                           "ID_TIPIFICACAO_GADO", "QUANTIDADE",
                           "PESO_LIQUIDO",        "VALOR_UNITARIO"}
            << QStringList{} << QStringList{"TIPO_PESO"};
        QTest::newRow("receptions")
            << "ORVEX_PEC.RECEPCAO_MATERIA_PRIMA"
            << "ID_RECEPCAO_MATERIA_PRIMA"
            << QStringList{"CODIGO_EMPRESA", "CODIGO_FORNECEDOR", "CODIGO_PRODUTO",
                           "QTDE_NOTA",      "PESO_NOTA",         "PESO_RECEPCAO",
                           "VALOR_UNITARIO", "VALOR_TOTAL",       "PRAZO_MEDIO"}
            << QStringList{"DATA_RECEPCAO"} << QStringList{"TIPO_RECEPCAO", "DESCRICAO_PRODUTO"};
        QTest::newRow("settlements") << "ORVEX_PEC.ACERTO"
                                     << "ID_ACERTO"
                                     << QStringList{"ID_ORDEM_COMPRA_GADO", "ID_PROPRIEDADE_RURAL",
                                                    "ALIQUOTA_FUNRURAL", "CANCELADO"}
                                     << QStringList{"DATA_ACERTO"} << QStringList{};
        QTest::newRow("suppliers")
            << "ORVEX_MAT.FORNECEDOR"
            << "CODIGO_FORNECEDOR" << QStringList{"CODIGO_FORNECEDOR"} << QStringList{}
            << QStringList{"RAZAO_SOCIAL", "CEP", "CIDADE", "UF"};
        QTest::newRow("company") << "ORVEX_FIS.EMPRESA"
                                 << "CODIGO_EMPRESA" << QStringList{"CODIGO_EMPRESA"}
                                 << QStringList{} << QStringList{"RAZAO_SOCIAL"};
    }

    void demoRowsEqualTheFiles()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, dates);
        QFETCH(QStringList, texts);
        const auto select = [&](bool onServer) {
            QStringList columns = numbers + texts;
            for (const QString& d : dates)
                columns += onServer ? QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS')").arg(d)
                                    : QStringLiteral("datetime(%1)").arg(d);
            const QString from = onServer ? table : table.section(u'.', 1);
            return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                .arg(columns.join(QStringLiteral(", ")), from, key)
                .toUtf8();
        };
        const qsizetype numeric = numbers.size();

        QList<QVariantList> fromFile;
        sqlite3* lite = nullptr;
        QCOMPARE(sqlite3_open_v2(file.toUtf8().constData(), &lite, SQLITE_OPEN_READONLY, nullptr),
                 SQLITE_OK);
        sqlite3_stmt* rows = nullptr;
        QCOMPARE(sqlite3_prepare_v2(lite, select(false).constData(), -1, &rows, nullptr),
                 SQLITE_OK);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(rows); ++c) {
                if (sqlite3_column_type(rows, c) == SQLITE_NULL)
                    row.append(QVariant());
                else if (c < numeric)
                    row.append(sqlite3_column_double(rows, c));
                else
                    row.append(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(rows, c))));
            }
            fromFile.append(row);
        }
        sqlite3_finalize(rows);
        sqlite3_close(lite);

        QList<QVariantList> fromServer;
        PGconn* c = PQconnectdb(server.toUtf8().constData());
        PGresult* r = PQexec(c, select(true).constData());
        QVERIFY2(PQresultStatus(r) == PGRES_TUPLES_OK, PQresultErrorMessage(r));
        for (int i = 0; i < PQntuples(r); ++i) {
            QVariantList row;
            for (int j = 0; j < PQnfields(r); ++j) {
                if (PQgetisnull(r, i, j))
                    row.append(QVariant());
                else if (j < numeric)
                    row.append(std::strtod(PQgetvalue(r, i, j), nullptr));
                else
                    row.append(QString::fromUtf8(PQgetvalue(r, i, j)));
            }
            fromServer.append(row);
        }
        PQclear(r);
        PQfinish(c);

        QVERIFY(!fromFile.isEmpty());
        QCOMPARE(fromServer.size(), fromFile.size());
        for (qsizetype i = 0; i < fromFile.size(); ++i)
            QCOMPARE(fromServer[i], fromFile[i]);
    }

    void eightReportsAtOnceAllSucceed()
    {
        // Eight workstations asking the same server at the same time, both styles, on a
        // database without payment-term ranges: every one of them finds the table empty, and
        // the default ranges must still be written once.
        const auto onServer = [&](const char* sql) {
            PGconn* c = PQconnectdb(server.toUtf8().constData());
            PGresult* r = PQexec(c, sql);
            const QByteArray value = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1
                                         ? QByteArray(PQgetvalue(r, 0, 0))
                                         : QByteArray(PQresultErrorMessage(r));
            PQclear(r);
            PQfinish(c);
            return value;
        };
        onServer("DELETE FROM ORVEX_PEC.PARAM_REPORTING_MATERIAPRIMA");
        QCOMPARE(onServer("SELECT COUNT(*) FROM ORVEX_PEC.PARAM_REPORTING_MATERIAPRIMA"), "0");
        std::vector<std::unique_ptr<QProcess>> runs;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("MATERIAPRIMA_ROLE_PASSWORD"),
                   QStringLiteral("S3nhaDoPapelNoServidor"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (int i = 0; i < 8; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env);
            const QString style = i % 2 ? QStringLiteral("analitico") : QStringLiteral("sintetico");
            p->start(QStringLiteral(ERP_HOST_PATH),
                     {QStringLiteral("report"), server, QStringLiteral("--style"), style,
                      QStringLiteral("--from"), QStringLiteral("01/02/2026"),
                      QStringLiteral("--to"), QStringLiteral("28/02/2026"),
                      QStringLiteral("--company"), QStringLiteral("0"), QStringLiteral("--json"),
                      dir.filePath(QStringLiteral("at-once-%1.json").arg(i))});
            runs.push_back(std::move(p));
        }
        for (const auto& p : runs) {
            QVERIFY(p->waitForFinished(600000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     p->readAllStandardError().constData());
        }
        for (int i = 0; i < 8; ++i)
            QVERIFY(QFileInfo(dir.filePath(QStringLiteral("at-once-%1.json").arg(i))).size() > 0);
        QCOMPARE(
            onServer("SELECT STRING_AGG(DESCRICAO || ' ' || VALOR_INICIAL || '-' || VALOR_FINAL,"
                     " ', ' ORDER BY VALOR_INICIAL) FROM ORVEX_PEC.PARAM_REPORTING_MATERIAPRIMA"),
            "À Vista 0-0, 5 Dias 1-5, 10 Dias 6-10, 28 Dias 11-28, Acima de 28 Dias 29-9999");
    }

    void reportEqualsTheFilesCellByCell_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("synthetic") << QStringLiteral("sintetico");
        QTest::newRow("analytic") << QStringLiteral("analitico");
    }

    void reportEqualsTheFilesCellByCell()
    {
        QFETCH(QString, style);
        const QJsonObject expected = report(file, style);
        const QJsonObject actual = report(server, style);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(actual.keys(), expected.keys());
        for (const QString& dataset : expected.keys()) {
            const QJsonArray want = expected.value(dataset).toArray();
            const QJsonArray got = actual.value(dataset).toArray();
            QVERIFY2(got.size() == want.size(), qPrintable(dataset));
            for (qsizetype row = 0; row < want.size(); ++row)
                QVERIFY2(sameRow(got.at(row).toObject(), want.at(row).toObject()),
                         qPrintable(QStringLiteral("%1 row %2: %3 / %4")
                                        .arg(dataset)
                                        .arg(row)
                                        .arg(compact(got.at(row)), compact(want.at(row)))));
        }
    }
};

QTEST_GUILESS_MAIN(TestReportCommandPostgres)
#include "test_report_command_postgres.moc"
