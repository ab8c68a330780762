#pragma once

#include "platform/db/Dialect.h"

namespace db {

// The embedded engine. Packaged procedures and functions are SQL functions
// named after them in lower case with "_" for "." (installed on the connection
// by whoever owns the database); the helpers "mp_*" are installed by the
// connection itself. Schema qualifiers are read away by the connection
// (ConnectionOptions).
class SqliteDialect : public Dialect
{
public:
    QString name() const override { return QStringLiteral("SQLite"); }
    QString oneRowTable(const QString& spelling) const override;
    QString function(const QString& qualifiedName, const QStringList& args) const override;
    QString procedure(const QString& qualifiedName, const QStringList& args) const override;
    QString deleteFrom(const QString& spelling) const override;
    QStringList block(const QStringList& statements, const QString& indent,
                      const QString& beforeEnd) const override;
    QString setRole(const QString& role, const QString& passwordParam) const override;
    QString serverClock() const override;
    QString userName() const override;
    QString rowNumber() const override;
    QString leftPad(const QString& expr, int width, QChar pad) const override;
    QString endOfDay(const QString& dateExpr) const override;
    QString roundDecimal(const QString& expr, int places) const override;
    QString divide(const QString& dividend, const QString& divisor) const override;
    QString dateText(const QString& dateExpr) const override;
    QString numberText(const QString& expr) const override;
    QString startsWith(const QString& expr, const QString& prefix) const override;
    QString holdsText(const QString& expr, const QString& param, TextPlace place) const override;
    QString firstRowOnly(const QString& select) const override;
    QString commit() const override;
    QString joinInOrder() const override;
    bool windowSortsWholeRows() const override { return true; }
    QString lockTableForWrite(const QString& table) const override;
    QStringList keyedSubSelect(const KeyedSubSelects& set, const QString& name) const override;
    QStringList keyedSubSelectsJoin(const KeyedSubSelects& set) const override;

    // Name of the SQL function that stands for a packaged routine.
    static QString routineName(const QString& qualifiedName);
};

} // namespace db
