#pragma once

#include <QString>
#include <QStringList>

namespace db {

// The pieces of a statement in which database engines differ. A statement is
// written once and asks its connection's dialect for these fragments; the
// Oracle dialect renders them as the ERP's database expects them, the SQLite
// dialect as the embedded stand-in runs them.
class Dialect
{
public:
    virtual ~Dialect() = default;

    virtual QString name() const = 0;

    // The one-row table. `spelling` is how the ERP's statements write it.
    virtual QString oneRowTable(const QString& spelling = QStringLiteral("dual")) const = 0;
    // A packaged function used as an expression, e.g. "SCHEMA.PACKAGE.FUNCTION".
    virtual QString function(const QString& qualifiedName, const QStringList& args = {}) const = 0;
    // A procedure call as one statement of a block().
    virtual QString procedure(const QString& qualifiedName, const QStringList& args = {}) const = 0;
    // "DELETE" as the ERP writes it (without FROM); `spelling` keeps its case.
    virtual QString deleteFrom(const QString& spelling = QStringLiteral("DELETE")) const = 0;
    // A procedural block of statements. Oracle: "BEGIN" + each statement
    // preceded by `indent` and followed by ";" + `beforeEnd` + "END;", on one
    // line. Engines without blocks get one statement per line, each ended by
    // ";", to be run as a script (Query::setBlockSql).
    virtual QStringList block(const QStringList& statements, const QString& indent = QStringLiteral(" "),
                              const QString& beforeEnd = QStringLiteral(" ")) const = 0;
    // Statement that enables a password-protected role; the password is bound
    // as the named parameter, never written into the text.
    virtual QString setRole(const QString& role, const QString& passwordParam) const = 0;

    virtual QString serverClock() const = 0;
    virtual QString userName() const = 0;
    virtual QString rowNumber() const = 0;
    // Left padding to `width` characters; longer texts are cut to `width`.
    virtual QString leftPad(const QString& expr, int width, QChar pad) const = 0;
    // The last moment of the day of a date expression (the ERP adds 0.99999 day).
    virtual QString endOfDay(const QString& dateExpr) const = 0;
    // Rounding to `places` decimals, halves away from zero on the decimal value.
    virtual QString roundDecimal(const QString& expr, int places) const = 0;
    // Division that never truncates to a whole number.
    virtual QString divide(const QString& dividend, const QString& divisor) const = 0;
    // A date as "DD/MM/YYYY" text.
    virtual QString dateText(const QString& dateExpr) const = 0;
    // A number as text, without trailing decimals for whole numbers.
    virtual QString numberText(const QString& expr) const = 0;
    // A sub-select that yields only the first row it finds, for the ERP's "first row found"
    // look-ups. `select` ends with its WHERE clause.
    virtual QString firstRowOnly(const QString& select) const = 0;
    // The statement that closes a block() by making its work permanent, as the ERP's blocks
    // end with COMMIT. Empty where a block already ends as a kept unit of work.
    virtual QString commit() const = 0;
    // An inner join that the engine takes in the order the statement writes it ("A x B ON
    // ..." with A in the outer loop), for statements that must start from their filtered
    // table where a planner could start from a small lookup table instead.
    virtual QString joinInOrder() const = 0;
};

} // namespace db
