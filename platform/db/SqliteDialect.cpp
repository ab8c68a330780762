#include "platform/db/SqliteDialect.h"

namespace db {

QString SqliteDialect::routineName(const QString& qualifiedName)
{
    QString n = qualifiedName.toLower();
    n.replace(u'.', u'_');
    return n;
}

QString SqliteDialect::oneRowTable(const QString&) const
{
    return QStringLiteral("(SELECT 'X' AS DUMMY)");
}

QString SqliteDialect::function(const QString& qualifiedName, const QStringList& args) const
{
    return routineName(qualifiedName) + u'(' + args.join(QStringLiteral(", ")) + u')';
}

QString SqliteDialect::procedure(const QString& qualifiedName, const QStringList& args) const
{
    return QStringLiteral("SELECT ") + function(qualifiedName, args);
}

QString SqliteDialect::deleteFrom(const QString& spelling) const
{
    return spelling + QStringLiteral(" FROM");
}

QStringList SqliteDialect::block(const QStringList& statements, const QString&,
                                 const QString&) const
{
    QStringList lines;
    for (const QString& s : statements)
        lines.append(s + u';');
    return lines;
}

QString SqliteDialect::setRole(const QString& role, const QString& passwordParam) const
{
    return QStringLiteral("SELECT set_role('%1', :%2)").arg(role, passwordParam);
}

QString SqliteDialect::serverClock() const
{
    return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
}

QString SqliteDialect::userName() const
{
    return QStringLiteral("mp_user()");
}

QString SqliteDialect::rowNumber() const
{
    return QStringLiteral("ROW_NUMBER() OVER ()");
}

QString SqliteDialect::leftPad(const QString& expr, int width, QChar pad) const
{
    return QStringLiteral("mp_lpad(%1, %2, '%3')").arg(expr).arg(width).arg(pad);
}

QString SqliteDialect::endOfDay(const QString& dateExpr) const
{
    return QStringLiteral("datetime(%1, '+86399 seconds')").arg(dateExpr);
}

QString SqliteDialect::roundDecimal(const QString& expr, int places) const
{
    return QStringLiteral("mp_round(%1, %2)").arg(expr).arg(places);
}

QString SqliteDialect::divide(const QString& dividend, const QString& divisor) const
{
    return QStringLiteral("(CAST(%1 AS REAL) / (%2))").arg(dividend, divisor);
}

QString SqliteDialect::dateText(const QString& dateExpr) const
{
    return QStringLiteral("strftime('%d/%m/%Y', %1)").arg(dateExpr);
}

QString SqliteDialect::numberText(const QString& expr) const
{
    return QStringLiteral("mp_number_text(%1)").arg(expr);
}

QString SqliteDialect::startsWith(const QString& expr, const QString& prefix) const
{
    // Compared as written: LIKE would take "*bde*" for "*BDE*".
    return QStringLiteral("substr(%1, 1, %2) = '%3'")
        .arg(expr)
        .arg(prefix.size())
        .arg(QString(prefix).replace(u'\'', QLatin1String("''")));
}

QString SqliteDialect::holdsText(const QString& expr, const QString& param, TextPlace place) const
{
    // LIKE takes "B" for "b" and GLOB has wildcards of its own: the value is compared as
    // characters. A value longer than the text gives a shorter piece of it, never equal.
    switch (place) {
    case TextPlace::Start:
        return QStringLiteral("substr(%1, 1, length(:%2)) = :%2").arg(expr, param);
    case TextPlace::End:
        return QStringLiteral("substr(%1, length(%1) - length(:%2) + 1) = :%2").arg(expr, param);
    case TextPlace::Anywhere:
        break;
    }
    return QStringLiteral("instr(%1, :%2) > 0").arg(expr, param);
}

QString SqliteDialect::firstRowOnly(const QString& select) const
{
    return select + QStringLiteral(" LIMIT 1");
}

QString SqliteDialect::commit() const
{
    // A block runs in a savepoint of its own, released (and so kept) when it ends.
    return {};
}

QString SqliteDialect::joinInOrder() const
{
    // SQLite never moves the right table of a CROSS JOIN into an outer loop.
    return QStringLiteral("CROSS JOIN");
}

namespace {

QString keyColumn(qsizetype i)
{
    return QStringLiteral("KEY_%1").arg(i + 1);
}

} // namespace

QString SqliteDialect::lockTableForWrite(const QString&) const
{
    // A unit of work whose first statement writes takes the write lock before that
    // statement reads, and SQLite has one writer at a time.
    return {};
}

QStringList SqliteDialect::keyedSubSelect(const KeyedSubSelects& set, const QString& name) const
{
    return {set.alias + u'.' + name};
}

QStringList SqliteDialect::keyedSubSelectsJoin(const KeyedSubSelects& set) const
{
    // Grouped by the key, the table holds one row per key and stays a table of its own, built
    // once before the statement's rows are read: without the GROUP BY the engine would merge
    // it into the statement and bring every sub-select back to every row. The LEFT JOIN keeps
    // it in the innermost loop, found through an index the engine builds on the key, and
    // loses no row of the statement. IS matches an empty key as the sub-selects see it.
    QStringList columns;
    QStringList conditions;
    for (qsizetype i = 0; i < set.key.size(); ++i) {
        columns += QStringLiteral("%1 AS %2").arg(set.key[i], keyColumn(i));
        conditions += QStringLiteral("%1.%2 IS %3").arg(set.alias, keyColumn(i), set.key[i]);
    }
    for (const auto& [column, lines] : set.subSelects)
        columns += QStringLiteral("%1 AS %2").arg(lines.join(u' '), column);

    QStringList out{QStringLiteral("  LEFT JOIN (SELECT ") + columns.join(QStringLiteral(", "))};
    for (const QString& line : set.keyRows)
        out += QStringLiteral("             ") + line;
    out += QStringLiteral("              GROUP BY %1) %2")
               .arg(set.key.join(QStringLiteral(", ")), set.alias);
    out += QStringLiteral("    ON ") + conditions.join(QStringLiteral(" AND "));
    return out;
}

} // namespace db
