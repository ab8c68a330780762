/*
 * Wraps a sqlite3_stmt from preparation to finalization and turns sqlite's result codes into
 * exceptions. The binds fill the parameters, step() moves from row to row and the column getters
 * read the row it stopped on. Once a run has begun, reset() must come before the next bind, since
 * sqlite refuses new parameters until then. Error texts come from the connection's latest error,
 * so they are read before another call on it can replace them.
 */
#include "erp/Statement.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace erp {

Statement::Statement(sqlite3* db, const char* sql) : m_db(db)
{
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &m_statement, &tail) != SQLITE_OK)
        fail();
    if (m_statement == nullptr)
        throw std::runtime_error("empty statement");
    // The test for '\0' must come before strchr, which also finds the terminator of its own set
    // and would let the loop run past the end of the text. "SELECT 1; ;" passes; "SELECT 1; SELECT
    // 2" stops at the second S, and a trailing comment is refused the same way.
    while (tail != nullptr && *tail != '\0' && std::strchr(" \t\r\n;", *tail) != nullptr)
        ++tail;
    if (tail != nullptr && *tail != '\0') {
        // The destructor does not run for an object whose constructor throws, so the statement is
        // released by hand.
        sqlite3_finalize(m_statement);
        throw std::runtime_error("a prepared text holds more than one statement");
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

void Statement::fail() const
{
    throw std::runtime_error(sqlite3_errmsg(m_db));
}

void Statement::check(int resultCode) const
{
    if (resultCode != SQLITE_OK)
        fail();
}

void Statement::bind(int index, std::nullptr_t)
{
    check(sqlite3_bind_null(m_statement, index));
}

void Statement::bind(int index, double value)
{
    check(sqlite3_bind_double(m_statement, index, value));
}

void Statement::bind(int index, int value)
{
    check(sqlite3_bind_int(m_statement, index, value));
}

void Statement::bind(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_statement, index, value));
}

void Statement::bind(int index, const char* utf8)
{
    // A literal nullptr picks the std::nullptr_t overload, so this does not call itself again.
    if (utf8 == nullptr)
        bind(index, nullptr);
    else
        check(sqlite3_bind_text(m_statement, index, utf8, -1, SQLITE_TRANSIENT));
}

void Statement::bind(int index, const QByteArray& utf8)
{
    // The length is passed along, so the text does not end at an embedded zero byte.
    // SQLITE_TRANSIENT makes sqlite copy the bytes, which the QString overload needs: its
    // converted array is gone when the call returns.
    if (utf8.isNull())
        bind(index, nullptr);
    else
        check(sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()),
                                SQLITE_TRANSIENT));
}

void Statement::bind(int index, const QString& text)
{
    if (text.isNull())
        bind(index, nullptr);
    else
        bind(index, text.toUtf8());
}

void Statement::bind(int index, const Blob& blob)
{
    if (blob.bytes.isNull())
        bind(index, nullptr);
    else
        check(sqlite3_bind_blob(m_statement, index, blob.bytes.constData(), int(blob.bytes.size()),
                                SQLITE_TRANSIENT));
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The message must be read before reset, which may replace it.
    const std::string message = sqlite3_errmsg(m_db);
    // A failed statement is left ready for another run, but its parameters stay bound.
    sqlite3_reset(m_statement);
    throw std::runtime_error(message);
}

void Statement::reset()
{
    sqlite3_reset(m_statement);
    // sqlite3_reset keeps the bound values; without this call, a parameter skipped in the next run
    // would silently reuse the old one.
    sqlite3_clear_bindings(m_statement);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

int Statement::columnType(int column) const
{
    return sqlite3_column_type(m_statement, column);
}

bool Statement::isNull(int column) const
{
    return columnType(column) == SQLITE_NULL;
}

double Statement::columnDouble(int column) const
{
    // A NULL column reads as 0.0, so only isNull() tells the two apart.
    return sqlite3_column_double(m_statement, column);
}

qint64 Statement::columnInt64(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString Statement::columnText(int column) const
{
    // The text is fetched before its length because this call may convert the value, which changes
    // the byte count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (text == nullptr)
        return {};
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
}

QByteArray Statement::columnBlob(int column) const
{
    const void* data = sqlite3_column_blob(m_statement, column);
    // sqlite gives a null pointer for an empty blob as well as for NULL; isNull() separates them.
    if (data == nullptr)
        return {};
    return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(m_statement, column));
}

QString Statement::columnDeclaredType(int column) const
{
    return QString::fromUtf8(sqlite3_column_decltype(m_statement, column));
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

} // namespace erp
