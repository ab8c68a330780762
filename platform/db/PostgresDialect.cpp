#include "platform/db/PostgresDialect.h"

namespace db {

QString PostgresDialect::routineName(const QString& qualifiedName)
{
    // The schema stays a schema; the package goes into the routine's name.
    const qsizetype dot = qualifiedName.indexOf(u'.');
    if (dot < 0 || qualifiedName.indexOf(u'.', dot + 1) < 0)
        return qualifiedName;
    QString rest = qualifiedName.mid(dot + 1);
    rest.replace(u'.', u'_');
    return qualifiedName.left(dot + 1) + rest;
}

QString PostgresDialect::oneRowTable(const QString& spelling) const
{
    // A sub-select in FROM needs a name; the ERP's spelling of the table gives it one.
    return QStringLiteral("(SELECT 'X' AS DUMMY) ") + spelling;
}

QString PostgresDialect::function(const QString& qualifiedName, const QStringList& args) const
{
    return routineName(qualifiedName) + u'(' + args.join(QStringLiteral(", ")) + u')';
}

QString PostgresDialect::procedure(const QString& qualifiedName, const QStringList& args) const
{
    return QStringLiteral("SELECT ") + function(qualifiedName, args);
}

QString PostgresDialect::deleteFrom(const QString& spelling) const
{
    return spelling + QStringLiteral(" FROM");
}

QStringList PostgresDialect::block(const QStringList& statements, const QString&,
                                   const QString&) const
{
    // Bound parameters do not reach into a DO block: the statements run as a script, one unit.
    QStringList lines;
    for (const QString& s : statements)
        lines.append(s + u';');
    return lines;
}

QString PostgresDialect::setRole(const QString& role, const QString& passwordParam) const
{
    return QStringLiteral("SELECT set_role('%1', :%2)").arg(role, passwordParam);
}

QString PostgresDialect::serverClock() const
{
    // The server's wall clock in its own time zone, to the second, as a date of the ERP.
    return QStringLiteral("LOCALTIMESTAMP(0)");
}

QString PostgresDialect::userName() const
{
    // The login, as the ERP's USER names it (a role set later does not change it).
    return QStringLiteral("UPPER(SESSION_USER)");
}

QString PostgresDialect::rowNumber() const
{
    return QStringLiteral("ROW_NUMBER() OVER ()");
}

QString PostgresDialect::leftPad(const QString& expr, int width, QChar pad) const
{
    // LPAD cuts longer texts to the width as the ERP's does; numbers are padded as their text.
    return QStringLiteral("LPAD(CAST(%1 AS TEXT), %2, '%3')").arg(expr).arg(width).arg(pad);
}

QString PostgresDialect::endOfDay(const QString& dateExpr) const
{
    return QStringLiteral("(CAST(%1 AS TIMESTAMP) + INTERVAL '86399 seconds')").arg(dateExpr);
}

QString PostgresDialect::roundDecimal(const QString& expr, int places) const
{
    // ROUND of a numeric rounds the decimal value, halves away from zero.
    return QStringLiteral("ROUND(CAST(%1 AS NUMERIC), %2)").arg(expr).arg(places);
}

QString PostgresDialect::divide(const QString& dividend, const QString& divisor) const
{
    // A decimal division: whole numbers never truncate, and figures stay decimal until rounded.
    return QStringLiteral("(CAST(%1 AS NUMERIC) / (%2))").arg(dividend, divisor);
}

QString PostgresDialect::dateText(const QString& dateExpr) const
{
    return QStringLiteral("TO_CHAR(%1, 'DD/MM/YYYY')").arg(dateExpr);
}

QString PostgresDialect::numberText(const QString& expr) const
{
    return QStringLiteral("CAST(TRIM_SCALE(CAST(%1 AS NUMERIC)) AS TEXT)").arg(expr);
}

QString PostgresDialect::startsWith(const QString& expr, const QString& prefix) const
{
    // Compared as written, whatever collation the column carries.
    return QStringLiteral("substr(%1, 1, %2) = '%3' COLLATE \"C\"")
        .arg(expr)
        .arg(prefix.size())
        .arg(QString(prefix).replace(u'\'', QLatin1String("''")));
}

QString PostgresDialect::holdsText(const QString& expr, const QString& param, TextPlace place) const
{
    // Compared as characters, whatever collation the column carries; LIKE would take "%" and
    // "_" of the value as wildcards.
    switch (place) {
    case TextPlace::Start:
        return QStringLiteral("left(%1, length(:%2)) = :%2 COLLATE \"C\"").arg(expr, param);
    case TextPlace::End:
        return QStringLiteral("right(%1, length(:%2)) = :%2 COLLATE \"C\"").arg(expr, param);
    case TextPlace::Anywhere:
        break;
    }
    return QStringLiteral("strpos(%1 COLLATE \"C\", :%2) > 0").arg(expr, param);
}

QString PostgresDialect::firstRowOnly(const QString& select) const
{
    return select + QStringLiteral(" LIMIT 1");
}

QString PostgresDialect::commit() const
{
    // A script runs in a transaction (or a savepoint) of its own, kept when it ends.
    return {};
}

QString PostgresDialect::joinInOrder() const
{
    // The planner chooses the order of inner joins; there is no join that fixes it.
    return QStringLiteral("JOIN");
}

QString PostgresDialect::lockTableForWrite(const QString& table) const
{
    // Conflicts with itself and with every write, not with reads.
    return QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table);
}

QStringList PostgresDialect::keyedSubSelect(const KeyedSubSelects& set, const QString& name) const
{
    // In place, as written; the planner decides how often it runs.
    return set.subSelect(name);
}

QStringList PostgresDialect::keyedSubSelectsJoin(const KeyedSubSelects&) const
{
    return {};
}

} // namespace db
