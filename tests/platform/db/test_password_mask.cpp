#include "platform/db/DatabaseError.h"
#include "platform/db/PasswordMask.h"
#include "platform/db/PostgresConnection.h"

#include <QTest>

class TestPasswordMask : public QObject
{
    Q_OBJECT

private slots:
    void passwordsAreMasked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        const QString none;
        QTest::newRow("URI") << "postgresql://ana:s3cret@db.example:5432/erp" << none
                             << "postgresql://ana:***@db.example:5432/erp";
        QTest::newRow("short scheme, no path")
            << "postgres://ana:s3cret@db" << none << "postgres://ana:***@db";
        QTest::newRow("inside a message")
            << "erp-host report: postgresql://ana:s3cret@db/x holds no ERP database; create one "
               "with erp-host init-db postgresql://ana:s3cret@db/x [--demo]"
            << none
            << "erp-host report: postgresql://ana:***@db/x holds no ERP database; create one "
               "with erp-host init-db postgresql://ana:***@db/x [--demo]";
        QTest::newRow("at sign in the password")
            << "postgresql://ana:s3@cret@db/erp" << none << "postgresql://ana:***@db/erp";
        QTest::newRow("quoted by libpq")
            << "unexpected character \"x\" in URI: \"postgresql://ana:s3cret@[::1/erp\"" << none
            << "unexpected character \"x\" in URI: \"postgresql://ana:***@[::1/erp\"";
        QTest::newRow("no password")
            << "postgresql://ana@db:5432/erp" << none << "postgresql://ana@db:5432/erp";
        QTest::newRow("port, no user") << "postgresql://db:5432/erp?sslmode=require" << none
                                       << "postgresql://db:5432/erp?sslmode=require";
        QTest::newRow("query parameter")
            << "postgresql://db/erp?user=ana&password=s3cret&sslmode=require" << none
            << "postgresql://db/erp?user=ana&password=***&sslmode=require";
        QTest::newRow("key=value")
            << "host=db password=s3cret dbname=erp" << none << "host=db password=*** dbname=erp";
        QTest::newRow("key=value, quoted") << "host=db PASSWORD = 'se cr\\'et' dbname=erp" << none
                                           << "host=db PASSWORD = *** dbname=erp";
        QTest::newRow("password quoted alone") << "invalid percent-encoded token: \"s3%zzcret\""
                                               << "postgresql://ana:s3%zzcret@db/erp"
                                               << "invalid percent-encoded token: \"***\"";
        QTest::newRow("words about passwords")
            << "password authentication failed for user \"ana\"" << none
            << "password authentication failed for user \"ana\"";
    }

    void passwordsAreMasked()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(db::maskPasswords(text, address), expected);
    }

    // libpq's own messages about an address it cannot use quote it, whole or in parts.
    void connectionFailuresShowNoPassword_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("password");
        QTest::newRow("unclosed IPv6 address") << "postgresql://ana:s3cret@[::1/erp"
                                               << "s3cret";
        QTest::newRow("bad percent-encoding") << "postgresql://ana:s3cr%zzet@127.0.0.1/erp"
                                              << "s3cr";
        QTest::newRow("bad port") << "postgresql://ana:s3cret@127.0.0.1:port/erp"
                                  << "s3cret";
        QTest::newRow("unknown query parameter")
            << "postgresql://127.0.0.1/erp?password=s3cret&bogus=1"
            << "s3cret";
        QTest::newRow("key=value, unknown option") << "host=127.0.0.1 password=s3cret bogus=1"
                                                   << "s3cret";
        QTest::newRow("nothing listening") << "postgresql://ana:s3cret@127.0.0.1:1/erp"
                                           << "s3cret";
    }

    void connectionFailuresShowNoPassword()
    {
        QFETCH(QString, address);
        QFETCH(QString, password);
        try {
            db::PostgresConnection::open(address);
            QFAIL("connected");
        } catch (const db::DatabaseError& e) {
            QVERIFY(!e.message().isEmpty());
            QVERIFY2(!e.message().contains(password), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestPasswordMask)
#include "test_password_mask.moc"
