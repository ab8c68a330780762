/*
 * Checks the lookup routines for company name, company logo, descriptions, current company and
 * server time against a small database that is filled anew for every test. The routines take no
 * connection argument: init lends the fixture's handle to a db::Database named "Data_Base", and a
 * test that destroys this object sees how they behave without one. The session's company is set
 * through the fixture, on the same handle the routines query.
 */
#include "ErpFixture.h"
#include "base/DatabaseContract.h"
#include "platform/db/ConnectionOptions.h"

#include "base/CommonRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

class TestRoutines : public QObject
{
    Q_OBJECT

    std::unique_ptr<ErpFixture> f;
    std::unique_ptr<db::Database> d;

    void setCompany(int code)
    {
        f->exec(QStringLiteral("select orvex_pkg_orvex_set_empresa(%1)").arg(code));
    }

private slots:
    void init()
    {
        f = std::make_unique<ErpFixture>();
        // The size matters: logoOfTheSessionCompany expects 24 x 8 back after the trip through BMP
        // bytes and the hex literal.
        QImage logo(24, 8, QImage::Format_RGB888);
        logo.fill(Qt::darkRed);
        QByteArray bmp;
        QBuffer buf(&bmp);
        buf.open(QIODevice::WriteOnly);
        logo.save(&buf, "BMP");
        f->exec(
            QStringLiteral("INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES "
                           "(1, 'Frigorífico São João ltda', X'%1'), (2, 'Sem Logo', NULL), "
                           "(3, 'Logo Estragado', X'00112233')")
                .arg(QString::fromLatin1(bmp.toHex())));
        f->exec(QStringLiteral("INSERT INTO ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO) VALUES "
                               "(10, 'Vaca', 'F'), (11, 'Boi', 'M')"));
        d = std::make_unique<db::Database>();
        d->setDatabaseName(QStringLiteral("Data_Base"));
        d->setConnectionOptions(contract::connectionOptions());
        d->adoptHandle(&f->handle);
    }

    void cleanup()
    {
        // The database object holds a pointer to the fixture's handle, so it has to go before the
        // fixture that owns it.
        d.reset();
        f.reset();
    }

    void companyName_data()
    {
        QTest::addColumn<double>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("all") << 0.0 << "<Todas>";
        QTest::newRow("negative") << -3.0 << "<Todas>";
        // Only the ASCII letters are raised: "Frigorífico" becomes "FRIGORíFICO", with the í left
        // in lower case.
        QTest::newRow("accents stay as stored") << 1.0 << "FRIGORíFICO SãO JOãO LTDA";
        // A code without a row gives an empty name, not an error.
        QTest::newRow("unknown") << 99.0 << "";
    }

    void companyName()
    {
        QFETCH(double, code);
        QFETCH(QString, name);
        QCOMPARE(NomeEmpresa(code), name);
    }

    void allCompaniesNeedNoDatabase()
    {
        // Code 0 is answered before any query is made, so it works with no database object; code 1
        // needs the table and throws.
        d.reset();
        QCOMPARE(NomeEmpresa(0), QStringLiteral("<Todas>"));
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, NomeEmpresa(1));
    }

    void logoOfTheSessionCompany()
    {
        setCompany(1);
        const auto logo = LogotipoEmpresa();
        QVERIFY(logo.has_value());
        QCOMPARE(logo->size(), QSize(24, 8));
        // Three ways to have no logo: company 2 stores NULL, company 3 stores four bytes that are
        // no image, and 99 has no row.
        setCompany(2);
        QVERIFY(!LogotipoEmpresa().has_value());
        setCompany(3);
        QVERIFY(!LogotipoEmpresa().has_value());
        setCompany(99);
        QVERIFY(!LogotipoEmpresa().has_value());
        d.reset(); // a failing database gives no logo either
        QVERIFY(!LogotipoEmpresa().has_value());
    }

    void describeLooksUpOneValue()
    {
        const QString t = QStringLiteral("ORVEX_PEC.ESPECIE_GADO");
        QCOMPARE(BuscaDescricao(t, "DESCRICAO", "ID_ESPECIE_GADO", "", QVariant(10.0)).toString(),
                 QStringLiteral("Vaca"));
        QVERIFY(BuscaDescricao(t, "DESCRICAO", "ID_ESPECIE_GADO", "", QVariant(12.0)).isNull());
        QVERIFY(BuscaDescricao(t, "DESCRICAO", "ID_ESPECIE_GADO", "", QVariant()).isNull());
        // The extra condition narrows the key search: row 10 exists, but its SEXO is 'F', so
        // nothing is found.
        QVERIFY(BuscaDescricao(t, "DESCRICAO", "ID_ESPECIE_GADO", "SEXO = 'M'", QVariant(10.0))
                    .isNull());
        QCOMPARE(BuscaDescricao(t, "DESCRICAO", "ID_ESPECIE_GADO", "SEXO = 'M'", QVariant(11.0))
                     .toString(),
                 QStringLiteral("Boi"));
        // The key value is bound: a quote in it is just a character.
        QVERIFY(BuscaDescricao(t, "DESCRICAO", "ID_ESPECIE_GADO", "", QVariant("10' OR '1'='1"))
                    .isNull());
        // A table name cannot be bound like a value, so text that carries a second statement has
        // to end in an error.
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError,
                                 BuscaDescricao("ESPECIE_GADO; DROP TABLE EMPRESA", "DESCRICAO",
                                                "ID_ESPECIE_GADO", "", 10));
    }

    void currentCompanyAndClock()
    {
        QCOMPARE(EmpresaAtual().toInt(), 0); // nothing set: null gives 0
        setCompany(7);
        QCOMPARE(EmpresaAtual().toInt(), 7);
        const QDateTime server = DataServidor();
        QVERIFY(server.isValid());
        QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 60);
    }
};

QTEST_GUILESS_MAIN(TestRoutines)
#include "test_routines.moc"
