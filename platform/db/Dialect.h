#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace db {

// Scalar sub-selects of a statement that depend on the statement's row only through a few of
// its columns, the key: the totals of a line's order, say. Dialect::keyedSubSelect places them.
struct KeyedSubSelects
{
    // Name of the derived table that holds them where the engine needs one.
    QString alias;
    // Expressions of the statement's row, e.g. "OC.ID_ORDEM_COMPRA_GADO"; the sub-selects
    // read the row through these and nothing else.
    QStringList key;
    // "FROM ... WHERE ..." lines whose rows carry every key the statement meets, under the
    // aliases of the key (keys the statement never meets cost time, nothing else).
    QStringList keyRows;
    // Each sub-select under the name of its column, as lines: the first opens its
    // parenthesis, the last closes it.
    QList<std::pair<QString, QStringList>> subSelects;

    // The lines of the sub-select of that name; none when there is no such name.
    QStringList subSelect(const QString& name) const
    {
        for (const auto& [column, lines] : subSelects)
            if (column == name)
                return lines;
        return {};
    }
};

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
    virtual QStringList block(const QStringList& statements,
                              const QString& indent = QStringLiteral(" "),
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
    // A condition that holds when the text `expr` begins with `prefix`, letter for letter and
    // case for case. `prefix` is a literal of the program's own, without "%" or "_". Oracle's
    // LIKE already tells upper from lower case, so there the condition reads as the ERP writes
    // it; SQLite's LIKE does not (for ASCII letters).
    virtual QString startsWith(const QString& expr, const QString& prefix) const = 0;
    // Where a text is looked for in another.
    enum class TextPlace
    {
        Start,
        End,
        Anywhere
    };
    // A condition that holds when the text `expr` holds the value of the bound text parameter
    // `param` (its name, without the colon) at `place`, letter for letter and case for case:
    // every character of the value stands for itself ("%" and "_" of LIKE, "*", "?" and "[" of
    // GLOB too). An empty value is found in every text, and a NULL text holds nothing, as with
    // LIKE.
    virtual QString holdsText(const QString& expr, const QString& param, TextPlace place) const = 0;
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
    // Whether a window sum (SUM(...) OVER (PARTITION BY ...)) sorts every column of every row
    // by its partition. Where it does, a select better keeps its rows once and joins them to
    // their partitions' sums taken by a GROUP BY, which sorts only the key and the value.
    virtual bool windowSortsWholeRows() const { return false; }
    // A statement of a block() that keeps other sessions from writing `table` until the
    // block's unit of work ends (readers go on), so that a check and the write that depends on
    // it see no other writer in between. Empty where the first write of a unit already takes
    // the whole database's write lock before it reads.
    virtual QString lockTableForWrite(const QString& table) const = 0;
    // Sort keys to put after a statement's own, so that rows it leaves in no particular order
    // (ties of its sort, groups it does not sort) come in the same order on every run and on
    // every engine: the figures of a printed report must not move between runs. `keys` are
    // expressions; each comes back sorted ascending with NULLS LAST. Oracle gets none: its
    // statements stay as the ERP writes them.
    virtual QStringList settledOrder(const QStringList& keys) const
    {
        QStringList out;
        for (const QString& key : keys)
            out += key + QStringLiteral(" NULLS LAST");
        return out;
    }
    // The sub-select `name` of `set` as the statement's select list takes it, and the lines
    // that join what the sub-selects need at the end of the statement's FROM clause. Oracle
    // keeps the value of a scalar sub-select for the correlation values it has already met,
    // so there every sub-select stays in place as written and nothing is joined. SQLite runs
    // a correlated sub-select again for every row: there they are taken once per key, as
    // columns of a derived table built from the key rows and joined on the key, and a key
    // that table lacks gives NULL, as a sub-select that finds no row does.
    virtual QStringList keyedSubSelect(const KeyedSubSelects& set, const QString& name) const = 0;
    virtual QStringList keyedSubSelectsJoin(const KeyedSubSelects& set) const = 0;
};

} // namespace db
