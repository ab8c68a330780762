#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace erp {

/// One prepared statement of the stand-in database, finalized when it goes out of scope.
///
/// Every failure throws std::runtime_error carrying sqlite's own message, so callers report
/// the engine's text unchanged. Parameters are numbered from 1, as in sqlite. A statement
/// belongs to the thread that uses its connection.
class Statement
{
public:
    /// A value bound as a BLOB rather than as text.
    struct Blob
    {
        QByteArray bytes;
    };

    /// Prepares `sql` (one statement; a trailing second statement is refused) on `db`,
    /// which must outlive the statement.
    Statement(sqlite3* db, const char* sql);
    ~Statement();

    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, std::nullptr_t);
    void bind(int index, double value);
    void bind(int index, int value);
    void bind(int index, qint64 value);
    /// `utf8` is copied; a null pointer binds NULL.
    void bind(int index, const char* utf8);
    /// UTF-8 text; a null QByteArray binds NULL.
    void bind(int index, const QByteArray& utf8);
    /// A null QString binds NULL.
    void bind(int index, const QString& text);
    void bind(int index, const Blob& blob);
    template <typename T> void bind(int index, const std::optional<T>& value)
    {
        if (value)
            bind(index, *value);
        else
            bind(index, nullptr);
    }

    /// Runs one step: true while a row is available, false when the statement is done.
    bool step();
    /// Makes the statement ready to run again and clears its parameters.
    void reset();

    /// Binds `values` to the parameters 1..n, runs the statement to its end and resets it:
    /// the way bulk inserts reuse one prepared statement.
    template <typename... Values> void execute(const Values&... values)
    {
        int index = 0;
        (bind(++index, values), ...);
        while (step()) {
        }
        reset();
    }

    int columnCount() const;
    /// sqlite's storage class of the column in the current row (SQLITE_NULL, SQLITE_TEXT...).
    int columnType(int column) const;
    bool isNull(int column) const;
    double columnDouble(int column) const;
    qint64 columnInt64(int column) const;
    QString columnText(int column) const;
    QByteArray columnBlob(int column) const;
    /// The declared type of the table column behind a result column; empty for expressions.
    QString columnDeclaredType(int column) const;
    QString columnName(int column) const;

    sqlite3_stmt* handle() const { return m_statement; }

private:
    [[noreturn]] void fail() const;
    void check(int resultCode) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace erp
