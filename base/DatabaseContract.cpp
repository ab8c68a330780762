/*
 * Builds the SQL the module sends, as lists of text lines, together with the options of its
 * connection. The builders run nothing: they join fixed object names with the pieces a Dialect
 * renders, such as procedure calls, blocks and the one-row table. The caller puts the lines into a
 * query, binds the parameters and reads the columns by the aliases chosen here, so renaming a
 * parameter or an alias means changing its callers as well. openDatabaseFile() is the exception,
 * since it acts on a database.
 */
#include "base/DatabaseContract.h"

#include "base/ShortQuery.h"
#include "platform/db/ConnectionOptions.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"

namespace contract {

// Alias, options and parameters are set before open(), so the connection starts with them. The
// alias is also the name under which ShortQuery and moduleDialect() look for the database.
void openDatabaseFile(db::Database& database, const QString& file)
{
    database.setDatabaseName(dataBaseAlias());
    database.setConnectionOptions(connectionOptions());
    database.setParams({QStringLiteral("SERVER NAME=") + file});
    database.open();
}

db::ConnectionOptions connectionOptions()
{
    db::ConnectionOptions o;
    o.schemaQualifiers = {QStringLiteral("ORVEX"),     QStringLiteral("ORVEX_FIS"),
                          QStringLiteral("ORVEX_PEC"), QStringLiteral("ORVEX_MAT"),
                          QStringLiteral("ORVEX_FIN"), QStringLiteral("ORVEX_VEN")};
    // An unset USER and an empty one both read as an empty string, so either leads to the ERP's
    // account name.
    const QString login = qEnvironmentVariable("USER");
    o.fallbackUserName = login.isEmpty() ? QStringLiteral("ORVEX") : login;
    return o;
}

namespace {

// The rows of the session meant for the module: their names begin with "*BDE*", in capitals
// (the asterisks are plain characters of the names).
QString sessionRowsCondition(const db::Dialect& d)
{
    // Reading and deleting share this condition. If the two drifted apart, rows that were read,
    // the account's password among them, could stay in the table.
    return QStringLiteral(" where ") +
           d.startsWith(QStringLiteral("name"), QStringLiteral("*BDE*"));
}

} // namespace

QStringList sessionRows(const db::Dialect& d)
{
    // The sorting fixes the order of the parameter lines that LeParametrosSessao() builds from
    // these rows.
    return {QStringLiteral("select * from orvex.orvex_session") + sessionRowsCondition(d) +
            QStringLiteral(" order by n_value")};
}

QStringList deleteSessionRows(const db::Dialect& d)
{
    return {d.deleteFrom(QStringLiteral("delete")) + QStringLiteral(" orvex.orvex_session") +
            sessionRowsCondition(d)};
}

QStringList setCompany(const db::Dialect& d)
{
    // The result is a block, so the caller creates its ShortQuery with `block` set to true, as
    // SetEmpresa() does.
    return d.block(
        {d.procedure(QStringLiteral("ORVEX.PKG_ORVEX.SET_EMPRESA"), {QStringLiteral(":empresa")})},
        QStringLiteral(" "), QStringLiteral(" "));
}

QStringList setNlsParameters(const db::Dialect& d)
{
    return d.block({d.procedure(QStringLiteral("ORVEX.SET_NLS_PARAMETERS"))}, QStringLiteral(" "),
                   QStringLiteral(" "));
}

QStringList setRole(const db::Dialect& d)
{
    // Hands over the name of the parameter, not the password itself; Database1AfterConnect() binds
    // the value right before running the statement.
    return {d.setRole(QString::fromLatin1(roleName), QStringLiteral("SENHA_PAPEL"))};
}

QStringList companyName(const db::Dialect&)
{
    // The text is the same for every dialect, which is why the argument has no name.
    return {QStringLiteral(
        "select RAZAO_SOCIAL NOME from ORVEX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")};
}

QStringList companyLogo(const db::Dialect& d)
{
    // The company code comes from a database function, so there is no parameter to bind. The
    // second line starts with a blank that keeps WHERE apart from the table name however the lines
    // are joined.
    return {QStringLiteral("SELECT LOGOTIPO FROM ORVEX_FIS.EMPRESA"),
            QStringLiteral(" WHERE CODIGO_EMPRESA = ") +
                d.function(QStringLiteral("ORVEX.PKG_ORVEX.GET_EMPRESA"))};
}

QStringList currentCompany(const db::Dialect& d)
{
    return {QStringLiteral("select ") + d.function(QStringLiteral("ORVEX.PKG_ORVEX.Get_Empresa")) +
            QStringLiteral(" EMPRESA from ") + d.oneRowTable(QStringLiteral("dual"))};
}

QStringList serverClock(const db::Dialect& d)
{
    // The quotes keep the mixed case of the alias; Oracle turns unquoted names into capitals.
    return {QStringLiteral("select ") + d.serverClock() + QStringLiteral(" \"Data\" from ") +
            d.oneRowTable(QStringLiteral("DUAL"))};
}

QStringList describe(const QString& table, const QString& column, const QString& key,
                     const QString& condition)
{
    // The names go into the text unchanged, so the caller checks them first, as BuscaDescricao()
    // does; the key's value is left to parameter :1.
    QStringList lines{QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                      QStringLiteral(" WHERE ") + key + QStringLiteral(" = :1")};
    // Without the parentheses, a condition such as "A = 1 OR B = 2" would also find rows with
    // another key, because AND binds tighter than OR.
    if (!condition.isEmpty())
        lines.append(QStringLiteral("AND (") + condition + u')');
    return lines;
}

QStringList errorMessage(const db::Dialect& d)
{
    return {QStringLiteral("select ") +
            d.function(QStringLiteral("orvex.pkg_erro.mensagem_erro"), {QStringLiteral(":1")}) +
            QStringLiteral(" mensagem from ") + d.oneRowTable(QStringLiteral("dual"))};
}

QStringList recordInconsistencies(const db::Dialect& d)
{
    return d.block(
        {d.procedure(QStringLiteral("ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia"))},
        QStringLiteral("  "), QString());
}

QStringList resetInconsistencies(const db::Dialect& d)
{
    // Both steps travel in one block, the procedure ahead of the delete.
    return d.block(
        {d.procedure(QStringLiteral("ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia")),
         d.deleteFrom(QStringLiteral("DELETE")) +
             QStringLiteral(" ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO")},
        QStringLiteral("  "), QString());
}

QStringList inconsistencies()
{
    // `descricao` is an extra column with the first 250 characters of the error text; i.* still
    // delivers the full one.
    return {QStringLiteral("select i.*,"),
            QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
            QStringLiteral("  from orvex_fis.inconsistencia_contabilizacao i"),
            QStringLiteral("order by i.data,"), QStringLiteral("         i.especie")};
}

} // namespace contract
