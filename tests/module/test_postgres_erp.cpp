// The stand-in ERP on PostgreSQL, reached through the module's own statements and compared
// with the same statements on the SQLite stand-in.
#include "ErpFixture.h"
#include "base/DatabaseContract.h"
#include "erp/PostgresSchema.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/PostgresConnection.h"
#include "platform/db/Query.h"
#include "reports/materia_prima/DatasetSql.h"
#include "tests/platform/db/PostgresFixture.h"

#include <QUrl>

#include <functional>
#include <memory>

namespace {

// The name throughModule registers its database under. Queries and Database::find look the
// connection up by it, so they find it only while a throughModule call is running.
const QString kAlias = QStringLiteral("Data_Base");

// A database of its own on the test server holding the ERP's schema, with the host's
// connection to it; dropped at the end.
struct ErpServer
{
    // Goes unquoted into CREATE and DROP DATABASE, so it must stay lower-case letters, digits and
    // underscores.
    QByteArray name;
    QString uri;
    // Owned here and finished by the destructor. handle.connection holds the same pointer, so a
    // test that replaces host must not use handle afterwards unless it sets the new pointer there
    // too.
    PGconn* host = nullptr;
    mp_db_handle handle{};

    // `options` of CREATE DATABASE (an encoding...).
    explicit ErpServer(const QByteArray& options = {})
    {
        // The process id keeps test programs running at the same time apart, and the counter keeps
        // the servers of one program apart: process 4242 makes mp_erp_4242_1, then mp_erp_4242_2.
        static int made = 0;
        name = "mp_erp_" + QByteArray::number(QCoreApplication::applicationPid()) + '_' +
               QByteArray::number(++made);
        admin("CREATE DATABASE " + name + ' ' + options);
        QUrl url(PostgresFixture::uri());
        // The path of a PostgreSQL URI is the database name, so only that part changes. Server,
        // user and options stay those of the test server.
        url.setPath(u'/' + QString::fromLatin1(name));
        uri = url.toString();
        erp::createPostgresSchema(uri);
        host = open();
        erp::createPostgresSessionTable(host);
        // The same constant is the "right" row of roleNeedsItsPassword; the two have to agree.
        erp::setPostgresRolePassword(host, QString::fromLatin1(ErpFixture::rolePassword));
        handle.marker = MP_DB_HANDLE_MARKER;
        handle.size = sizeof(mp_db_handle);
        handle.engine = MP_DB_ENGINE_POSTGRESQL;
        // The module gets this very connection, not a new one to the same database. What it sets
        // in the session can therefore be read afterwards through value(), and temporary or
        // session data written by exec() is visible to it.
        handle.connection = host;
    }

    ~ErpServer()
    {
        // PostgreSQL won't drop a database that has sessions, so the fixture's own goes first.
        // FORCE ends any other, such as the second connection of a test that failed and returned
        // before closing it.
        PQfinish(host);
        admin("DROP DATABASE " + name + " WITH (FORCE)");
    }

    // A connection as erp-host makes it.
    PGconn* open() const
    {
        PGconn* c = erp::connectPostgres(uri);
        // libpq prints notices to stderr by default; this drops them, so test output holds only
        // what the tests report.
        PQsetNoticeProcessor(
            c, [](void*, const char*) {}, nullptr);
        return c;
    }

    // Works from the test server's own database, because a session can neither create the database
    // it connects to nor drop the one it is in. A failure is only a warning, which lets the
    // destructor call this without throwing.
    static void admin(const QByteArray& sql)
    {
        PGconn* c = PostgresFixture::connect();
        PGresult* r = PQexec(c, sql.constData());
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            qWarning("%s", PQresultErrorMessage(r));
        PQclear(r);
        PQfinish(c);
    }

    // A refused statement throws; textsTheDatabaseCannotHoldAreRefused catches it as
    // std::runtime_error and reads the server's message from it.
    void exec(const QByteArray& sql) { erp::executePostgres(host, sql); }

    // The text of the first cell, on `c` or the host's connection.
    QString value(const QByteArray& sql, PGconn* c = nullptr)
    {
        PGresult* r = PQexec(c ? c : host, sql.constData());
        // A failure becomes text rather than an exception, so a comparison that goes wrong shows
        // the server's message, and postingRejectedWithTheErpsText can search it. A query without
        // rows also lands here. SQL NULL reads as an empty string in libpq, which is why tests
        // that expect NULL ask for IS NULL and compare with "t".
        const QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0
                              ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                              : QStringLiteral("<failed: %1>").arg(PQresultErrorMessage(r));
        // The cell's text belongs to the result, so it is copied into v before this.
        PQclear(r);
        return v;
    }
};

// Runs `work` with the module's database adopting `handle`, as the module does inside a host.
void throughModule(mp_db_handle* handle, const std::function<void()>& work)
{
    // Lives only for this call. The handle names the engine, so the same function serves ErpServer
    // and ErpFixture, and work asks the database for the dialect that fits. A QCOMPARE failing
    // inside work returns from the lambda alone: the failure is recorded, but the calling test
    // goes on after throughModule.
    db::Database d;
    d.setDatabaseName(kAlias);
    d.setConnectionOptions(contract::connectionOptions());
    d.adoptHandle(handle);
    work();
    d.closeDataSets();
}

// Every row of a statement, each cell as its text.
QList<QStringList> rowsOf(const QStringList& sql, const std::function<void(db::Query&)>& bind = {})
{
    db::Query q;
    q.setDatabaseName(kAlias);
    // Comes before bind, which looks the parameters up by name in the statement.
    q.setSql(sql);
    if (bind)
        bind(q);
    q.open();
    QList<QStringList> rows;
    for (; !q.eof(); q.next()) {
        QStringList row;
        // Null gets a mark of its own, so an engine returning null where the other returns an
        // empty text counts as a difference.
        for (int i = 0; i < q.fieldCount(); ++i)
            row.append(q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString());
        rows.append(row);
    }
    return rows;
}

// For statements that return no rows: the text is set as a block and run with execSql, where
// rowsOf opens a cursor and reads it.
void runBlock(const QStringList& sql, const std::function<void(db::Query&)>& bind = {})
{
    db::Query q;
    q.setDatabaseName(kAlias);
    q.setBlockSql(sql);
    if (bind)
        bind(q);
    q.execSql();
}

// The failure text of a block, empty when it runs.
QString failureOf(const QStringList& sql, const std::function<void(db::Query&)>& bind)
{
    // Only database errors become text. Any other exception leaves through the test, so a fault of
    // another kind can't pass for the refusal being looked for.
    try {
        runBlock(sql, bind);
        return {};
    } catch (const db::DatabaseError& e) {
        return e.message();
    }
}

// The same receptions on both engines; QUALIFIER names the schema where tables carry one.
QByteArray receptions(const QByteArray& qualifier)
{
    // The qualifier brings its own dot: "ORVEX_PEC." for PostgreSQL, an empty text for SQLite. The
    // dates surround the period of purchasesMatchSqlite, 2024-03-01 to 2024-03-31: one on its
    // first day, one at 23:30 on its last, one a second before it begins and one the day after it
    // ends. The rows belong to companies 1 and 2 and use reception types R, C, M and D, so a
    // filter that works differently on one engine changes the result.
    return "INSERT INTO " + qualifier +
           "RECEPCAO_MATERIA_PRIMA (CODIGO_EMPRESA, DATA_RECEPCAO,"
           " TIPO_RECEPCAO, CODIGO_FORNECEDOR, CODIGO_PRODUTO, SEQUENCIAL_PRODUTO,"
           " DESCRICAO_PRODUTO, QTDE_NOTA, PESO_NOTA, QTDE_RECEPCAO, PESO_RECEPCAO, VALOR_UNITARIO,"
           " PRAZO_MEDIO) VALUES"
           " (1, '2024-03-01', 'R', 10, 500, 1, 'Sebo bovino', 2, 1000.5, 2, 998.25, 3.5, 30),"
           " (1, '2024-03-31 23:30:00', 'C', 11, 500, 1, 'Sebo bovino', 1, 200, 1, 200, 4, 30),"
           " (2, '2024-03-10', 'M', 12, 600, 2, 'Couro salgado', 40, 800.75, 39, 790, 2.25, 0),"
           " (1, '2024-03-12', 'D', 10, 500, 1, 'Sebo bovino', 1, 50, 1, 50, 3.5, 30),"
           " (1, '2024-04-01', 'R', 10, 500, 1, 'Sebo bovino', 1, 70, 1, 70, 3.5, 30),"
           " (1, '2024-02-29 23:59:59', 'R', 10, 700, 3, 'Osso', 1, 10, 1, 10, 1, 0)";
}

} // namespace

// Every test builds its own ErpServer, so no test sees rows, session settings or roles left by
// another. The ones that compare engines also build an ErpFixture and take its SQLite answer as
// the expected one.
class TestPostgresErp : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots, and a skip or failure here keeps them from
    // running.
    void initTestCase() { MP_REQUIRE_POSTGRES_SERVER(); }

    void schemaIsMadeOnceUnlessReplaced()
    {
        ErpServer s;
        // to_regclass gives NULL for a missing table instead of an error, so one table from each
        // of three schemas can be tested in a single boolean.
        QCOMPARE(s.value("SELECT to_regclass('orvex_pec.lote_abate') IS NOT NULL"
                         " AND to_regclass('orvex_mat.nota_entrada') IS NOT NULL"
                         " AND to_regclass('orvex_ven.conta_corrente_entidade') IS NOT NULL"),
                 QStringLiteral("t"));
        // This row is the witness. It must survive the refused second creation (count 1) and be
        // gone after the replacement (count 0).
        s.exec("INSERT INTO ORVEX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A')");
        QVERIFY_THROWS_EXCEPTION(erp::SchemaExists, erp::createPostgresSchema(s.uri));
        QCOMPARE(s.value("SELECT count(*) FROM ORVEX_FIS.EMPRESA"), QStringLiteral("1"));
        // The host's session is closed while the schema is replaced, then opened anew so that the
        // destructor has a live connection to finish. The handle still points to the old one and
        // is not used in this test.
        PQfinish(s.host);
        erp::createPostgresSchema(s.uri, true);
        s.host = s.open();
        QCOMPARE(s.value("SELECT count(*) FROM ORVEX_FIS.EMPRESA"), QStringLiteral("0"));
        // A replaced schema comes with its error messages already filled in, not just with empty
        // tables.
        QVERIFY(s.value("SELECT count(*) FROM ORVEX.ERRO_MENSAGEM").toInt() > 0);
    }

    void companyAndNlsFollowTheModulesCalls()
    {
        ErpServer s;
        throughModule(&s.handle, [&] {
            // Nothing has set a company in this new session yet, so the answer is one row holding
            // null, not an empty result.
            QCOMPARE(rowsOf(contract::currentCompany(db::Database::find(kAlias)->dialect())),
                     QList<QStringList>{{QStringLiteral("<null>")}});
            const db::Dialect& d = db::Database::find(kAlias)->dialect();
            // The company is bound as a floating-point number and must read back as "7", without
            // decimals.
            runBlock(contract::setCompany(d),
                     [](db::Query& q) { q.paramByName(QStringLiteral("empresa")).setFloat(7); });
            runBlock(contract::setNlsParameters(d));
            QCOMPARE(rowsOf(contract::currentCompany(d)),
                     QList<QStringList>{{QStringLiteral("7")}});
        });
        // Read straight through libpq after the module's database is gone: the settings live in
        // the host's session, and the adopted connection must still be open.
        QCOMPARE(s.value("SELECT orvex.nls_parameters_set()"), QStringLiteral("1"));
        QCOMPARE(s.value("SELECT orvex.pkg_orvex_get_empresa()"), QStringLiteral("7"));
        // Another session has its own company and flags.
        PGconn* other = s.open();
        QCOMPARE(s.value("SELECT orvex.pkg_orvex_get_empresa() IS NULL", other),
                 QStringLiteral("t"));
        QCOMPARE(s.value("SELECT orvex.nls_parameters_set()", other), QStringLiteral("0"));
        PQfinish(other);
    }

    void roleNeedsItsPassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("failure");
        // An empty failure column means the role must be granted.
        QTest::newRow("right") << QString::fromLatin1(ErpFixture::rolePassword) << QString();
        QTest::newRow("wrong") << QStringLiteral("K7Q2M9X4B8T1R6W3Z5N0P2L7D9F4B")
                               << QStringLiteral("ORA-01979");
        QTest::newRow("empty") << QString() << QStringLiteral("ORA-01979");
    }

    void roleNeedsItsPassword()
    {
        QFETCH(QString, password);
        QFETCH(QString, failure);
        ErpServer s;
        QString failed;
        throughModule(&s.handle, [&] {
            const db::Dialect& d = db::Database::find(kAlias)->dialect();
            failed = failureOf(contract::setRole(d), [&](db::Query& q) {
                q.paramByName(QStringLiteral("SENHA_PAPEL")).setText(password);
            });
        });
        if (failure.isEmpty())
            QCOMPARE(failed, QString());
        else
            QVERIFY2(failed.contains(failure), qPrintable(failed));
        // The message alone isn't enough: a refused password must also leave the role off in the
        // session.
        QCOMPARE(s.value("SELECT orvex.role_enabled()"),
                 failure.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // On a database whose encoding cannot hold a text, the text is refused with the server's
    // message naming the character, whoever writes it: the stand-in ERP, the module on the
    // host's connection or on one of its own. Nothing garbled is stored; texts the encoding
    // holds read back as they were written.
    void textsTheDatabaseCannotHoldAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("euro sign") << QStringLiteral("Prazo em € 30 dias");
        // LATIN1 has the "à" but not the two ideographs, so a single character outside the
        // encoding must refuse the whole text.
        QTest::newRow("CJK") << QStringLiteral("牛肉 à vista");
    }

    void textsTheDatabaseCannotHoldAreRefused()
    {
        QFETCH(QString, text);
        // PostgreSQL accepts an encoding other than the template's only when copying template0,
        // and the C locale goes with any encoding.
        ErpServer s("ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0");
        // The part of the server's message that is the same for every row; the bytes of the
        // character, which come before it, differ.
        const QString refusal = QStringLiteral("has no equivalent in encoding \"LATIN1\"");
        const QString insert = QStringLiteral(
            "INSERT INTO ORVEX_PEC.PARAM_REPORTING_MATERIAPRIMA (DESCRICAO) VALUES (:DESCRICAO)");
        const auto bind = [](const QString& value) {
            // Captures the text by value, because the returned function is called after the
            // parameter's reference has ended.
            return [value](db::Query& q) {
                q.paramByName(QStringLiteral("DESCRICAO")).setText(value);
            };
        };

        QString failed;
        try {
            s.exec("INSERT INTO ORVEX_PEC.PARAM_REPORTING_MATERIAPRIMA (DESCRICAO) VALUES ('" +
                   text.toUtf8() + "')");
        } catch (const std::runtime_error& e) {
            failed = QString::fromUtf8(e.what());
        }
        QVERIFY2(failed.contains(refusal), qPrintable(failed));

        throughModule(&s.handle, [&] {
            failed = failureOf({insert}, bind(text));
            QVERIFY2(failed.contains(refusal), qPrintable(failed));
            // A text the encoding does hold, written the same way, shows that the refusal concerns
            // the character and not the statement. It is the only row that should exist at the
            // end.
            runBlock({insert}, bind(QStringLiteral("À Vista")));
        });

        // Third writer: a connection the module opens by itself instead of adopting the host's.
        std::unique_ptr<db::Connection> own = db::PostgresConnection::open(s.uri);
        db::Param value(QStringLiteral("DESCRICAO"));
        value.setText(text);
        try {
            own->execute(insert, {value}, false);
            QFAIL("stored");
        } catch (const db::DatabaseError& e) {
            // 22P05 is PostgreSQL's code for an untranslatable character.
            QCOMPARE(e.sqlState(), QStringLiteral("22P05"));
            QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
        }
        // Joins all rows, so a text stored by any of the three refused writes would show beside "À
        // Vista". Reading on another connection than the one that wrote also proves the row was
        // committed.
        QCOMPARE(own->select(QStringLiteral("SELECT string_agg(DESCRICAO, '|') FROM "
                                            "ORVEX_PEC.PARAM_REPORTING_MATERIAPRIMA"),
                             {})
                     .rows.at(0)
                     .at(0),
                 QVariant(QStringLiteral("À Vista")));
    }

    void sessionRowsArePrivateToTheirConnection()
    {
        ErpServer s;
        // PASSWORD is inserted before USER but has the higher n_value, so insertion order would
        // give the wrong sequence. OTHER and the lower-case *bde* row must be neither read nor
        // deleted.
        s.exec("INSERT INTO orvex.orvex_session (name, c_value, n_value) VALUES"
               " ('*BDE*PASSWORD', 'p', 2), ('*BDE*USER', 'u', 1), ('OTHER', 'o', 3),"
               " ('*bde*USER', 'x', 0)");
        PGconn* other = s.open();
        QCOMPARE(s.value("SELECT count(*) FROM orvex.orvex_session", other), QStringLiteral("0"));
        PQfinish(other);
        throughModule(&s.handle, [&] {
            const db::Dialect& d = db::Database::find(kAlias)->dialect();
            const QList<QStringList> rows = rowsOf(contract::sessionRows(d));
            // Stops the test before rows[0] and rows[1] are read from a shorter list.
            QCOMPARE(rows.size(), 2);
            QCOMPARE(rows[0].mid(0, 2),
                     (QStringList{QStringLiteral("*BDE*USER"), QStringLiteral("u")}));
            QCOMPARE(rows[1].mid(0, 2),
                     (QStringList{QStringLiteral("*BDE*PASSWORD"), QStringLiteral("p")}));
            db::Query q;
            q.setDatabaseName(kAlias);
            q.setSql(contract::deleteSessionRows(d));
            q.execSql();
        });
        // Only the two rows the module read are gone; the others come in n_value order, 0 and then
        // 3.
        QCOMPARE(s.value("SELECT string_agg(name, ',' ORDER BY n_value) FROM orvex.orvex_session"),
                 QStringLiteral("*bde*USER,OTHER"));
    }

    // The user's message for a raw failure text: the ERP's own texts give what they give on
    // SQLite, PostgreSQL's give the message of the same failure.
    void errorMessagesMatchSqlite_data()
    {
        QTest::addColumn<QString>("raw");
        // What SQLite says for the same failure; raw goes to the PostgreSQL side. The rows with an
        // ERP text use it for both.
        QTest::addColumn<QString>("sqliteRaw");
        QTest::newRow("oracle role") << "ORA-01979: senha ausente"
                                     << "ORA-01979: senha ausente";
        QTest::newRow("oracle in lower case") << "ora-00942: tabela"
                                              << "ora-00942: tabela";
        QTest::newRow("unknown stays") << "algo inesperado"
                                       << "algo inesperado";
        QTest::newRow("duplicate")
            << "ERROR:  duplicate key value violates unique constraint \"empresa_pkey\""
            << "UNIQUE constraint failed: EMPRESA.CODIGO_EMPRESA";
        QTest::newRow("missing table") << "ERROR:  relation \"orvex_pec.x\" does not exist"
                                       << "no such table: X";
        QTest::newRow("missing column") << "ERROR:  column \"x\" does not exist"
                                        << "no such column: X";
        QTest::newRow("not null")
            << "ERROR:  null value in column \"x\" of relation \"t\" violates not-null constraint"
            << "NOT NULL constraint failed: T.X";
    }

    void errorMessagesMatchSqlite()
    {
        QFETCH(QString, raw);
        QFETCH(QString, sqliteRaw);
        const auto message = [](mp_db_handle* handle, const QString& text) {
            QList<QStringList> rows;
            throughModule(handle, [&] {
                const db::Dialect& d = db::Database::find(kAlias)->dialect();
                rows = rowsOf(contract::errorMessage(d), [&](db::Query& q) {
                    q.paramByName(QStringLiteral("1")).setText(text);
                });
            });
            return rows;
        };
        ErpServer s;
        ErpFixture lite;
        // No message is written out here: whatever the SQLite side answers is what PostgreSQL has
        // to answer, including for a text that matches no known failure.
        QCOMPARE(message(&s.handle, raw), message(&lite.handle, sqliteRaw));
    }

    void postingRejectedWithTheErpsText()
    {
        ErpServer s;
        // The function raises an error instead of returning, so value() hands back its "<failed:
        // ...>" text with the ERP's message inside.
        const QString failure = s.value(
            "SELECT orvex_fis.pkg_ctb_online_contabiliza(1, 5, 'NF', '123', 'conta inexistente')");
        QVERIFY2(failure.contains(QStringLiteral(
                     "ORA-20100: CTB_ONLINE - Lançamento contábil rejeitado: conta inexistente")),
                 qPrintable(failure));
    }

    void purchasesMatchSqlite_data()
    {
        QTest::addColumn<double>("company");
        // Company 0 stands for no company filter.
        QTest::newRow("all companies") << 0.0;
        QTest::newRow("one company") << 1.0;
        QTest::newRow("no rows") << 9.0;
    }

    void purchasesMatchSqlite()
    {
        QFETCH(double, company);
        const auto purchases = [&](mp_db_handle* handle) {
            QList<QStringList> rows;
            throughModule(handle, [&] {
                const db::Dialect& d = db::Database::find(kAlias)->dialect();
                rows = rowsOf(materia_prima::DatasetSql::compras(d), [&](db::Query& q) {
                    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setFloat(company);
                    q.paramByName(QStringLiteral("DATA_INICIAL")).setDate(QDate(2024, 3, 1));
                    q.paramByName(QStringLiteral("DATA_FINAL")).setDate(QDate(2024, 3, 31));
                });
            });
            return rows;
        };
        ErpServer s;
        s.exec(receptions("ORVEX_PEC."));
        ErpFixture lite;
        lite.exec(QString::fromUtf8(receptions("")));
        const QList<QStringList> expected = purchases(&lite.handle);
        // Two empty lists would compare equal, so the reference itself is checked first: it must
        // have rows for companies 0 and 1, and none for 9, which receptions() never uses.
        QCOMPARE(expected.isEmpty(), company == 9.0);
        QCOMPARE(purchases(&s.handle), expected);
    }
};

// Nothing here draws, so a core application is enough. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestPostgresErp)
#include "test_postgres_erp.moc"
