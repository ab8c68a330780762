/*
 * Checks, through plain SQL calls, the functions that erp::installEmulation() adds to a SQLite
 * connection: session values, the role password, the wording of error messages and the record of
 * accounting rejections. Each test works on a StandInDatabase of its own. Statements meant to
 * succeed are mostly read through call(), while StandInDatabase::failureOf() returns the error
 * text, or an empty string when nothing failed. Some tests open a second erp::Connection on the
 * same file, to tell what lives in the database from what belongs to one connection.
 */
#include "StandInDatabase.h"

#include "erp/Connection.h"
#include "erp/Emulation.h"
#include "erp/Statement.h"

#include <QDate>
#include <QTest>

namespace {

// It must contain letters, because one row of rolePassword_data() passes it in lower case and
// expects a refusal.
const QString kPassword = QStringLiteral("K7D8I8I5T4O0B7K9H5B1V4E3U1H7V");
// UTF-8 bytes, so each use decodes them with QString::fromUtf8(). The text serves both as the
// failure expected from set_role and as raw input for userMessage().
const char kRoleError[] = "ORA-01979: senha ausente ou inválida para a atribuição 'ORVEX_USER'";

QVariant call(sqlite3* db, const QString& sql, const QVariantList& parameters = {})
{
    return StandInDatabase::scalar(db, sql, parameters);
}

// Reads the expected text from the table itself, so the tests hold only when the function and the
// table agree, whatever the wording is.
QString messageOfPattern(sqlite3* db, const QString& pattern)
{
    return call(db, "SELECT MENSAGEM FROM ERRO_MENSAGEM WHERE PADRAO = ?", {pattern}).toString();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// supplies the rows for the slot of the same name without that ending, which then runs once per
// row.
class EmulationTest : public QObject
{
    Q_OBJECT

private slots:
    void sessionStateBelongsToEachConnection();
    void rolePassword_data();
    void rolePassword();
    void rolePasswordIsNotStoredInClear();
    void userMessage_data();
    void userMessage();
    void userMessageOfAnEngineFailure();
    void accountingRejectionIsRecordedUntilCleared();
    void pendingInconsistenciesOutliveARollback();
    void connectionsOpenedLaterGetTheEmulation();
};

void EmulationTest::sessionStateBelongsToEachConnection()
{
    // Both connections use the same file, so a value kept in the database instead of in the
    // session would show up on the other side.
    const StandInDatabase db;
    const erp::Connection other(db.path());
    erp::installEmulation(db.handle());
    erp::installEmulation(other.handle());

    // Before the first set the getter gives NULL, not zero.
    QVERIFY(call(db.handle(), "SELECT orvex_pkg_orvex_get_empresa()").isNull());
    call(db.handle(), "SELECT orvex_pkg_orvex_set_empresa(?)", {7.0});
    // The number arrives as text here and must come back as the real 3.0, while the first
    // connection keeps its 7.0.
    call(other.handle(), "SELECT orvex_pkg_orvex_set_empresa('3')");
    QCOMPARE(call(db.handle(), "SELECT orvex_pkg_orvex_get_empresa()"), QVariant(7.0));
    QCOMPARE(call(other.handle(), "SELECT orvex_pkg_orvex_get_empresa()"), QVariant(3.0));
    // Text that is not a number raises an error, and the failed call must leave the earlier 7.0 in
    // place.
    QVERIFY(StandInDatabase::failureOf(db.handle(), "SELECT orvex_pkg_orvex_set_empresa('X')")
                .startsWith("ORA-06502"));
    QCOMPARE(call(db.handle(), "SELECT orvex_pkg_orvex_get_empresa()"), QVariant(7.0));

    // The flag starts at 0 and turns to 1 only on the connection that made the call; the setter
    // itself returns NULL.
    QCOMPARE(call(db.handle(), "SELECT orvex_nls_parameters_set()").toInt(), 0);
    QVERIFY(call(db.handle(), "SELECT orvex_set_nls_parameters()").isNull());
    QCOMPARE(call(db.handle(), "SELECT orvex_nls_parameters_set()").toInt(), 1);
    QCOMPARE(call(other.handle(), "SELECT orvex_nls_parameters_set()").toInt(), 0);
}

// An empty failure means that the role must be granted. The role name is accepted in either case,
// the password only exactly as it was set.
void EmulationTest::rolePassword_data()
{
    QTest::addColumn<QVariant>("role");
    QTest::addColumn<QVariant>("password");
    QTest::addColumn<QString>("failure");

    QTest::newRow("right password") << QVariant("ORVEX_USER") << QVariant(kPassword) << "";
    QTest::newRow("role in lower case") << QVariant("orvex_user") << QVariant(kPassword) << "";
    QTest::newRow("wrong password")
        << QVariant("ORVEX_USER") << QVariant("SENHAERRADA") << QString::fromUtf8(kRoleError);
    QTest::newRow("password in another case")
        << QVariant("ORVEX_USER") << QVariant(kPassword.toLower()) << QString::fromUtf8(kRoleError);
    // A missing password gives the same error as a wrong one.
    QTest::newRow("no password") << QVariant("ORVEX_USER") << QVariant()
                                 << QString::fromUtf8(kRoleError);
    // The password is right, so the refusal comes from the role alone. The message shows the name
    // in upper case: "dba" goes in, 'DBA' comes out.
    QTest::newRow("unknown role") << QVariant("dba") << QVariant(kPassword)
                                  << QString::fromUtf8(
                                         "ORA-01924: atribuição 'DBA' não concedida ou não existe");
}

void EmulationTest::rolePassword()
{
    QFETCH(QVariant, role);
    QFETCH(QVariant, password);
    QFETCH(QString, failure);
    const StandInDatabase db;
    erp::installEmulation(db.handle());
    // Set twice on purpose: the second call must replace the first, otherwise the right password
    // would be refused.
    erp::setRolePassword(db.handle(), "an earlier password");
    erp::setRolePassword(db.handle(), kPassword);

    QCOMPARE(StandInDatabase::failureOf(db.handle(), "SELECT set_role(?, ?)", {role, password}),
             failure);
    // A refused set_role must also leave the role disabled, so the flag is 1 only in the rows that
    // expect no failure.
    QCOMPARE(call(db.handle(), "SELECT orvex_role_enabled()").toInt(), failure.isEmpty() ? 1 : 0);
}

void EmulationTest::rolePasswordIsNotStoredInClear()
{
    const StandInDatabase db;
    erp::setRolePassword(db.handle(), kPassword);
    // Joins the three columns of every row into one text, so one search covers them all. In SQL a
    // NULL column makes the whole concatenation NULL; the check on the first characters then
    // fails, so the search cannot pass on an empty text.
    const QVariant stored = call(db.handle(), "SELECT group_concat(NOME_ROLE || SAL || HASH_SENHA) "
                                              "FROM ROLE_SENHA");
    QVERIFY(stored.toString().startsWith("ORVEX_USER"));
    // Ignoring case also catches a copy stored in lower case.
    QVERIFY(!stored.toString().contains(kPassword, Qt::CaseInsensitive));
}

void EmulationTest::userMessage_data()
{
    QTest::addColumn<QVariant>("raw");
    // The pattern whose message is expected; empty when the raw text must come back as it is.
    QTest::addColumn<QString>("pattern");

    QTest::newRow("duplicate key") << QVariant("UNIQUE constraint failed: EMPRESA.CODIGO_EMPRESA")
                                   << "%UNIQUE constraint failed%";
    QTest::newRow("duplicate key on the ERP")
        << QVariant("ORA-00001: restrição exclusiva (ORVEX_FIS.PK_EMPRESA) violada")
        << "%ORA-00001%";
    QTest::newRow("locked database") << QVariant("database is locked") << "%database is locked%";
    // The pattern is in lower case and the raw text is not: matching must ignore case.
    QTest::newRow("letters in another case")
        << QVariant("No Such Table: PRODUTOS") << "%no such table%";
    QTest::newRow("role password") << QVariant(QString::fromUtf8(kRoleError)) << "%ORA-01979%";
    // This text fits both the ORA-01979 and the UNIQUE pattern, and only the message of the first
    // may be returned.
    QTest::newRow("first pattern by priority")
        << QVariant(QString::fromUtf8(kRoleError) + "\nUNIQUE constraint failed: X.Y")
        << "%ORA-01979%";
    QTest::newRow("unknown text") << QVariant("Falha inesperada no servidor") << "";
    QTest::newRow("null") << QVariant() << "";
}

void EmulationTest::userMessage()
{
    QFETCH(QVariant, raw);
    QFETCH(QString, pattern);
    const StandInDatabase db;
    erp::installEmulation(db.handle());

    const QVariant shown = call(db.handle(), "SELECT orvex_pkg_erro_mensagem_erro(?)", {raw});
    if (pattern.isEmpty()) {
        QCOMPARE(shown, raw);
    } else {
        const QString message = messageOfPattern(db.handle(), pattern);
        // Without this check a pattern missing from the table could compare an empty text with
        // another empty text.
        QVERIFY(!message.isEmpty());
        QCOMPARE(shown.toString(), message);
    }
}

// Feeds the translation with errors that the database really raises, instead of texts written by
// hand.
void EmulationTest::userMessageOfAnEngineFailure()
{
    const StandInDatabase db;
    erp::installEmulation(db.handle());
    const QString failure = StandInDatabase::failureOf(
        db.handle(), "INSERT INTO PARAM_REPORTING_MATERIAPRIMA VALUES ('5 Dias', 1, 5, 0)");
    QVERIFY(!failure.isEmpty());
    // No pattern covers this failure, so its text must come back unchanged.
    QCOMPARE(call(db.handle(), "SELECT orvex_pkg_erro_mensagem_erro(?)", {failure}).toString(),
             failure);

    // Only two columns are given, so a required one stays empty and SQLite reports a NOT NULL
    // failure, for which the table does have a message.
    const QString missing = StandInDatabase::failureOf(
        db.handle(), "INSERT INTO ERRO_MENSAGEM (PRIORIDADE, PADRAO) VALUES (1, '%x%')");
    QCOMPARE(call(db.handle(), "SELECT orvex_pkg_erro_mensagem_erro(?)", {missing}).toString(),
             messageOfPattern(db.handle(), "%NOT NULL constraint failed%"));
}

void EmulationTest::accountingRejectionIsRecordedUntilCleared()
{
    const StandInDatabase db;
    erp::installEmulation(db.handle());
    // The call fails by design: it raises the rejection as an SQL error and remembers it on the
    // connection. Its five values end up, in order, in CODIGO_EMPRESA, CHAVE, ESPECIE, DOCUMENTO
    // and DESCRICAO_ERRO.
    const QString contabiliza = "SELECT orvex_fis_pkg_ctb_online_contabiliza(?, ?, ?, ?, ?)";
    const QString grava = "SELECT orvex_fis_pkg_inconsistencia_contabil_grava_inconsistencia()";
    const QString zera = "SELECT orvex_fis_pkg_inconsistencia_contabil_zera_inconsistencia()";

    const QString failure = StandInDatabase::failureOf(
        db.handle(), contabiliza, {1.0, 42.0, "NFE", "000123", "Conta contábil não encontrada"});
    QVERIFY2(failure.contains("CTB_ONLINE") && failure.contains("Conta contábil não encontrada"),
             qPrintable(failure));
    QVERIFY(!StandInDatabase::failureOf(db.handle(), contabiliza,
                                        {2.0, 43.0, "NFS", "77", "Centro de custo inativo"})
                 .isEmpty());
    // Both rejections are still only pending; nothing reaches the table before the grava call.
    QCOMPARE(call(db.handle(), "SELECT count(*) FROM INCONSISTENCIA_CONTABILIZACAO").toInt(), 0);

    QCOMPARE(StandInDatabase::failureOf(db.handle(), grava), QString());
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The inner query sorts by CHAVE so that 42 comes before 43 in the joined text. Company and
    // key were passed as reals, hence 1.0 and 42.0 in the result, and DATA is the current day.
    QCOMPARE(call(db.handle(),
                  "SELECT group_concat(CODIGO_EMPRESA || '|' || DATA || '|' || CHAVE || '|' || "
                  "ESPECIE || '|' || DOCUMENTO || '|' || DESCRICAO_ERRO, ';') FROM "
                  "(SELECT * FROM INCONSISTENCIA_CONTABILIZACAO ORDER BY CHAVE)")
                 .toString(),
             QString("1.0|%1|42.0|NFE|000123|Conta contábil não encontrada;"
                     "2.0|%1|43.0|NFS|77|Centro de custo inativo")
                 .arg(today));

    // After the pending list is cleared and the written rows are deleted, another grava call must
    // add nothing. Had the list survived, the two rows would be back and the count would be 2.
    QCOMPARE(StandInDatabase::failureOf(db.handle(), zera), QString());
    QCOMPARE(StandInDatabase::failureOf(db.handle(), "DELETE FROM INCONSISTENCIA_CONTABILIZACAO"),
             QString());
    QCOMPARE(StandInDatabase::failureOf(db.handle(), grava), QString());
    QCOMPARE(call(db.handle(), "SELECT count(*) FROM INCONSISTENCIA_CONTABILIZACAO").toInt(), 0);
}

void EmulationTest::pendingInconsistenciesOutliveARollback()
{
    const StandInDatabase db;
    const erp::Connection other(db.path());
    erp::installEmulation(db.handle());
    erp::installEmulation(other.handle());

    erp::execute(db.handle(), "BEGIN");
    QVERIFY(!StandInDatabase::failureOf(db.handle(),
                                        "SELECT orvex_fis_pkg_ctb_online_contabiliza(1, 9, 'NFE', "
                                        "'5', 'Histórico padrão inexistente')")
                 .isEmpty());
    // The rollback undoes changes to tables, but the pending rejection must survive it, since it
    // is written afterwards.
    erp::execute(db.handle(), "ROLLBACK");

    // The other connection has rejected nothing, so its grava call writes no row. Only the
    // connection that met the rejection can record it.
    erp::execute(other.handle(),
                 "SELECT orvex_fis_pkg_inconsistencia_contabil_grava_inconsistencia()");
    QCOMPARE(call(db.handle(), "SELECT count(*) FROM INCONSISTENCIA_CONTABILIZACAO").toInt(), 0);
    erp::execute(db.handle(),
                 "SELECT orvex_fis_pkg_inconsistencia_contabil_grava_inconsistencia()");
    QCOMPARE(
        call(db.handle(), "SELECT DESCRICAO_ERRO FROM INCONSISTENCIA_CONTABILIZACAO").toString(),
        QString("Histórico padrão inexistente"));
}

void EmulationTest::connectionsOpenedLaterGetTheEmulation()
{
    const StandInDatabase db;
    erp::installEmulationForEveryConnection();
    // The second call checks that registering twice does no harm.
    erp::installEmulationForEveryConnection();

    // Opened after the registration, so the functions must be there without a call to
    // installEmulation().
    const erp::Connection later(db.path());
    QCOMPARE(StandInDatabase::failureOf(later.handle(), "SELECT orvex_pkg_orvex_set_empresa(5)"),
             QString());
    // Installing again by hand keeps the session the connection already has.
    erp::installEmulation(later.handle());
    QCOMPARE(call(later.handle(), "SELECT orvex_pkg_orvex_get_empresa()"), QVariant(5.0));
}

// Supplies a main() that needs no display. The moc file is included below because the class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(EmulationTest)
#include "EmulationTest.moc"
