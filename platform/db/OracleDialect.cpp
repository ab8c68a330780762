#include "platform/db/OracleDialect.h"

namespace db {

QString OracleDialect::oneRowTable(const QString& spelling) const
{
    return spelling;
}

QString OracleDialect::function(const QString& qualifiedName, const QStringList& args) const
{
    // Oracle calls a function without arguments without parentheses.
    if (args.isEmpty())
        return qualifiedName;
    return qualifiedName + u'(' + args.join(QStringLiteral(", ")) + u')';
}

QString OracleDialect::procedure(const QString& qualifiedName, const QStringList& args) const
{
    return function(qualifiedName, args);
}

QString OracleDialect::deleteFrom(const QString& spelling) const
{
    return spelling;
}

QStringList OracleDialect::block(const QStringList& statements, const QString& indent,
                                 const QString& beforeEnd) const
{
    QString text = QStringLiteral("BEGIN");
    for (const QString& s : statements)
        text += indent + s + u';';
    text += beforeEnd + QStringLiteral("END;");
    return {text};
}

QString OracleDialect::setRole(const QString& role, const QString& passwordParam) const
{
    // SET ROLE takes no bind variables; DBMS_SESSION.SET_ROLE takes the same
    // clause as text, so the password still travels as a bound value.
    return QStringLiteral("BEGIN DBMS_SESSION.SET_ROLE('%1 IDENTIFIED BY \"' || :%2 || '\"'); END;")
        .arg(role, passwordParam);
}

QString OracleDialect::serverClock() const
{
    return QStringLiteral("SYSDATE");
}

QString OracleDialect::userName() const
{
    return QStringLiteral("USER");
}

QString OracleDialect::rowNumber() const
{
    return QStringLiteral("ROWNUM");
}

QString OracleDialect::leftPad(const QString& expr, int width, QChar pad) const
{
    return QStringLiteral("LPAD(%1, %2, '%3')").arg(expr).arg(width).arg(pad);
}

QString OracleDialect::endOfDay(const QString& dateExpr) const
{
    return dateExpr + QStringLiteral(" + 0.99999");
}

QString OracleDialect::roundDecimal(const QString& expr, int places) const
{
    return QStringLiteral("ROUND(%1, %2)").arg(expr).arg(places);
}

QString OracleDialect::divide(const QString& dividend, const QString& divisor) const
{
    return QStringLiteral("(%1) / (%2)").arg(dividend, divisor);
}

QString OracleDialect::dateText(const QString& dateExpr) const
{
    return QStringLiteral("TO_CHAR(%1, 'DD/MM/YYYY')").arg(dateExpr);
}

QString OracleDialect::numberText(const QString& expr) const
{
    return QStringLiteral("TO_CHAR(%1)").arg(expr);
}

QString OracleDialect::startsWith(const QString& expr, const QString& prefix) const
{
    return QStringLiteral("%1 like '%2%'")
        .arg(expr, QString(prefix).replace(u'\'', QLatin1String("''")));
}

QString OracleDialect::holdsText(const QString& expr, const QString& param, TextPlace place) const
{
    // LIKE tells upper from lower case here; the value's own "%" and "_" are escaped. An empty
    // value is NULL to Oracle, and the pattern is then "%" alone.
    const QString value =
        QStringLiteral("REPLACE(REPLACE(REPLACE(:%1, '\\', '\\\\'), '%', '\\%'), '_', '\\_')")
            .arg(param);
    const QString any = QStringLiteral("'%' || ");
    const QString rest = QStringLiteral(" || '%'");
    return QStringLiteral("%1 LIKE %2%3%4 ESCAPE '\\'")
        .arg(expr, place == TextPlace::Start ? QString() : any, value,
             place == TextPlace::End ? QString() : rest);
}

QString OracleDialect::firstRowOnly(const QString& select) const
{
    return select + QStringLiteral(" AND ROWNUM = 1");
}

QString OracleDialect::commit() const
{
    return QStringLiteral("COMMIT");
}

QString OracleDialect::joinInOrder() const
{
    return QStringLiteral("JOIN");
}

QString OracleDialect::lockTableForWrite(const QString& table) const
{
    return QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(table);
}

QStringList OracleDialect::settledOrder(const QStringList&) const
{
    return {};
}

QStringList OracleDialect::keyedSubSelect(const KeyedSubSelects& set, const QString& name) const
{
    // The server's scalar sub-query cache already runs it once per key.
    return set.subSelect(name);
}

QStringList OracleDialect::keyedSubSelectsJoin(const KeyedSubSelects&) const
{
    return {};
}

} // namespace db
