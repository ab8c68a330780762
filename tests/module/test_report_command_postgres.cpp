// erp-host on a PostgreSQL database: the same demo as on a file, and the same report of it.
#include "tests/platform/db/PostgresFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cmath>

class TestReportCommandPostgres : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString file;
    QString server;
    QByteArray database;

    int host(const QStringList& args, QString* err = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("MATERIAPRIMA_ROLE_PASSWORD"), QStringLiteral("S3nhaDoPapelNoServidor"));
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

    QJsonObject report(const QString& database, const QString& style)
    {
        const QString out = dir.filePath(style + QStringLiteral(".json"));
        QFile::remove(out);
        QString err;
        if (host({"report", database, "--style", style, "--from", "01/02/2026", "--to", "28/02/2026",
                  "--json", out}, &err) != 0)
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

    // Column names in any case (the engines fold them differently); figures summed by the
    // engines in their own order may differ in their last bits, nothing more.
    static bool sameRow(const QJsonObject& got, const QJsonObject& want)
    {
        if (got.size() != want.size())
            return false;
        for (auto cell = want.begin(); cell != want.end(); ++cell) {
            const QJsonValue other =
                got.contains(cell.key()) ? got.value(cell.key()) : got.value(cell.key().toLower());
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
        QCOMPARE(host({"init-db", file, "--demo", "--lines", "2000", "--seed", "3"}, &err), 0);
        QVERIFY2(host({"init-db", server, "--demo", "--lines", "2000", "--seed", "3"}, &err) == 0,
                 qPrintable(err));
    }

    void cleanupTestCase()
    {
        if (!database.isEmpty())
            admin("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    }

    void initDbKeepsAnExistingSchemaUnlessForced()
    {
        QString err;
        QCOMPARE(host({"init-db", server}, &err), 2);
        QVERIFY2(err.contains(QStringLiteral("--force")), qPrintable(err));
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
