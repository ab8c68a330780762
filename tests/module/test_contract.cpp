/*
 * Renders the module's SQL statements for Oracle and compares them with the literal text the ERP
 * expects; no database is opened. Each data row pairs the lines a contract function returns with
 * the expected lines, and Qt Test runs the comparison once per row. The role statement is checked
 * apart, by its parts, because what matters there is that the password stays a bind variable.
 */
#include "base/DatabaseContract.h"
#include "platform/db/OracleDialect.h"

#include <QTest>

// On the ERP's database the module's statements must read exactly as the ERP
// expects them.
class TestContract : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds this by its name, the test's name plus _data. The columns are fetched by these
    // same strings, so a rename must be made in both places.
    void oracleRendering_data()
    {
        const db::OracleDialect o;
        QTest::addColumn<QStringList>("rendered");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("session rows")
            << contract::sessionRows(o)
            << QStringList{
                   "select * from orvex.orvex_session where name like '*BDE*%' order by n_value"};
        QTest::newRow("session delete")
            << contract::deleteSessionRows(o)
            << QStringList{"delete orvex.orvex_session where name like '*BDE*%'"};
        QTest::newRow("set company")
            << contract::setCompany(o)
            << QStringList{"BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;"};
        QTest::newRow("nls") << contract::setNlsParameters(o)
                             << QStringList{"BEGIN ORVEX.SET_NLS_PARAMETERS; END;"};
        QTest::newRow("company name")
            << contract::companyName(o)
            << QStringList{
                   "select RAZAO_SOCIAL NOME from ORVEX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"};
        // Each list element is one line of the statement, and spaces count: the blank before WHERE
        // is part of the expected text.
        QTest::newRow("company logo")
            << contract::companyLogo(o)
            << QStringList{"SELECT LOGOTIPO FROM ORVEX_FIS.EMPRESA",
                           " WHERE CODIGO_EMPRESA = ORVEX.PKG_ORVEX.GET_EMPRESA"};
        QTest::newRow("describe")
            << contract::describe("ORVEX_PEC.ESPECIE_GADO", "DESCRICAO", "ID_ESPECIE_GADO", "")
            << QStringList{
                   "SELECT DESCRICAO FROM ORVEX_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :1"};
        // An empty condition, as in the row above, adds nothing; a given one becomes a second
        // line. The parentheses keep a condition with an OR in it from widening the match on the
        // code.
        QTest::newRow("describe with condition")
            << contract::describe("orvex_fin.cidade", "DESCRICAO", "codigo", "UF = 'MS'")
            << QStringList{"SELECT DESCRICAO FROM orvex_fin.cidade WHERE codigo = :1",
                           "AND (UF = 'MS')"};
        QTest::newRow("current company")
            << contract::currentCompany(o)
            << QStringList{"select ORVEX.PKG_ORVEX.Get_Empresa EMPRESA from dual"};
        QTest::newRow("server clock")
            << contract::serverClock(o) << QStringList{"select SYSDATE \"Data\" from DUAL"};
        QTest::newRow("error message")
            << contract::errorMessage(o)
            << QStringList{"select orvex.pkg_erro.mensagem_erro(:1) mensagem from dual"};
        QTest::newRow("record inconsistencies")
            << contract::recordInconsistencies(o)
            << QStringList{
                   "BEGIN  ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"};
        QTest::newRow("reset inconsistencies")
            << contract::resetInconsistencies(o)
            << QStringList{"BEGIN  ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                           "  DELETE ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"};
        QTest::newRow("inconsistency list")
            << contract::inconsistencies()
            << QStringList{"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao",
                           "  from orvex_fis.inconsistencia_contabilizacao i", "order by i.data,",
                           "         i.especie"};
    }

    void oracleRendering()
    {
        QFETCH(QStringList, rendered);
        QFETCH(QStringList, expected);
        QCOMPARE(rendered, expected);
    }

    // setRole receives only the dialect, so the text can hold just the placeholder, and the value
    // has to be bound when the statement runs.
    void rolePasswordIsBoundNotWritten()
    {
        const QString sql = contract::setRole(db::OracleDialect()).join(u'\n');
        QVERIFY(sql.contains(QStringLiteral("ORVEX_USER IDENTIFIED BY")));
        QVERIFY(sql.contains(QStringLiteral(":SENHA_PAPEL")));
    }
};

// Runs on QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestContract)
#include "test_contract.moc"
