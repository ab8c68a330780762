#include "platform/db/SqliteConnection.h"

#include "platform/db/RepeatedCells.h"

#include "platform/core/FileName.h"
#include "platform/core/ProtectedFiles.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DateText.h"
#include "platform/db/SqlText.h"
#include "platform/format/Rounding.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace db {

struct SqliteHelperState
{
    QByteArray userName;
};

namespace {

struct StatementDeleter
{
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The one place where a failure of the engine becomes an exception: the engine's own message
// and its extended code (the connection's, or `rc` when the connection has none to tell).
[[noreturn]] void throwNative(sqlite3* db, int rc)
{
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw DatabaseError(QString::fromUtf8(message), code ? code : rc);
}

// ---- helper SQL functions -------------------------------------------------

void roundFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const int places = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    sqlite3_result_double(ctx, format::roundDecimal(sqlite3_value_double(argv[0]), places));
}

// Text of a number as the ERP's database converts it: whole numbers without
// decimals ("5", not "5.0").
QByteArray numberText(sqlite3_value* v)
{
    const double d = sqlite3_value_double(v);
    char buf[64];
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d));
        return QByteArray(buf, int(r.ptr - buf));
    }
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return QByteArray(buf, int(r.ptr - buf));
}

QByteArray valueText(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
        return numberText(v);
    return QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void numberTextFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray t = valueText(argv[0]);
    sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

void lpadFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = QString::fromUtf8(valueText(argv[0]));
    const int width = sqlite3_value_int(argv[1]);
    const QString pad = argc > 2 ? QString::fromUtf8(valueText(argv[2])) : QStringLiteral(" ");
    if (width <= 0 || pad.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    QString out;
    if (text.size() >= width) {
        out = text.left(width);
    } else {
        const int missing = width - int(text.size());
        while (out.size() < missing)
            out += pad;
        out = out.left(missing) + text;
    }
    const QByteArray utf8 = out.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void userFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto* state = static_cast<SqliteHelperState*>(sqlite3_user_data(ctx));
    sqlite3_result_text(ctx, state->userName.constData(), int(state->userName.size()),
                        SQLITE_TRANSIENT);
}

void destroyState(void* p)
{
    delete static_cast<SqliteHelperState*>(p);
}

FieldType declaredType(const char* decl)
{
    if (!decl)
        return FieldType::Unknown;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("DATE") || d.contains("TIME"))
        return FieldType::DateTime;
    if (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT"))
        return FieldType::Text;
    if (d.contains("BLOB"))
        return FieldType::Blob;
    if (d.contains("INT") || d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") ||
        d.contains("NUM") || d.contains("DEC"))
        return FieldType::Float;
    return FieldType::Unknown;
}

bool onlyBlanksOrComments(const char* tail)
{
    const char* p = tail;
    while (*p) {
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            if (!end)
                return true;
            p = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

SqliteConnection::SqliteConnection(sqlite3* db, bool owned) : m_db(db), m_owned(owned)
{
    try {
        installHelpers();
        protectFiles();
    } catch (...) {
        removeHelpers();
        if (m_owned)
            sqlite3_close_v2(m_db);
        throw;
    }
}

// While the connection is open, no output of the process may be written over its database or
// the files the engine keeps beside it: replacing a write-ahead log or a journal under the
// engine's feet loses the commits of every connection to the file.
void SqliteConnection::protectFiles()
{
    QList<core::ProtectedFiles::Entry> entries;
    for (int i = 0; const char* schema = sqlite3_db_name(m_db, i); ++i) {
        const char* file = sqlite3_db_filename(m_db, schema);
        if (!file || !*file)
            continue; // in memory or temporary
        const QString name = core::fileNameFromNative(file);
        const auto companion = [&](const char* path, const char* what) {
            if (path && *path)
                entries.append({core::fileNameFromNative(path),
                                QStringLiteral("the %1 of the open database %2")
                                    .arg(QLatin1String(what), name)});
        };
        entries.append({name, QStringLiteral("the open database %1").arg(name)});
        companion(sqlite3_filename_journal(file), "rollback journal");
        companion(sqlite3_filename_wal(file), "write-ahead log");
        const QByteArray shm = QByteArray(file) + "-shm";
        companion(shm.constData(), "shared-memory index");
    }
    m_protectedFiles = core::ProtectedFiles::add(entries);
}

void SqliteConnection::checkOpen(sqlite3* native)
{
    // Preparing checks, before anything else, that the structure is an open connection (the
    // engine keeps its state in it), so a pointer to anything else is refused here instead of
    // failing later somewhere inside the engine.
    sqlite3_stmt* probe = nullptr;
    const int rc = sqlite3_prepare_v2(native, "SELECT 1", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc == SQLITE_MISUSE)
        throw DatabaseError(
            QStringLiteral("Database handle whose connection is not an open SQLite connection"),
            rc);
    if (rc != SQLITE_OK)
        throwNative(native, rc);
}

std::unique_ptr<SqliteConnection> SqliteConnection::adopt(sqlite3* native)
{
    checkOpen(native);
    return std::unique_ptr<SqliteConnection>(new SqliteConnection(native, false));
}

QString SqliteConnection::fileName() const
{
    const char* name = sqlite3_db_filename(m_db, "main");
    return name ? core::fileNameFromNative(name) : QString();
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString& path, bool readOnly)
{
    sqlite3* db = nullptr;
    const QByteArray file = core::fileNameToNative(path);
    const int rc = sqlite3_open_v2(
        file.constData(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DatabaseError(QStringLiteral("%1: %2").arg(path, msg), rc);
    }
    sqlite3_extended_result_codes(db, 1);
    // Other programs read and write the same file: wait for them instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    return std::unique_ptr<SqliteConnection>(new SqliteConnection(db, true));
}

std::unique_ptr<Connection> SqliteConnection::openSibling()
{
    // Only a connection in no transaction sees what every other one does: inside one, its own
    // changes not yet committed would be missing from the sibling's reading.
    if (!sqlite3_get_autocommit(m_db))
        return nullptr;
    // Only "main" and "temp": an attached database would be missing from the sibling.
    if (sqlite3_db_name(m_db, 2) != nullptr)
        return nullptr;
    const QString file = fileName();
    if (file.isEmpty())
        return nullptr; // in memory: no other connection can reach it
    // A temporary table or view of this connection that hides one of the file's would be read
    // here and not there.
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT 1 FROM temp.sqlite_master T"
                           "  JOIN main.sqlite_master M ON M.name = T.name COLLATE NOCASE"
                           " WHERE T.type IN ('table', 'view') LIMIT 1",
                           -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    const Statement hiding(raw);
    if (sqlite3_step(raw) != SQLITE_DONE)
        return nullptr;
    std::unique_ptr<SqliteConnection> sibling;
    try {
        sibling = open(file, true);
    } catch (const DatabaseError&) {
        return nullptr; // the file cannot be opened again: this connection reads alone
    }
    sibling->m_schemas = m_schemas;
    if (m_state && sibling->m_state)
        sibling->m_state->userName = m_state->userName;
    return sibling;
}

SqliteConnection::~SqliteConnection()
{
    core::ProtectedFiles::remove(m_protectedFiles);
    if (m_owned) {
        sqlite3_close_v2(m_db);
    } else {
        // Hand the host's connection back as it came.
        removeHelpers();
    }
}

void SqliteConnection::installHelpers()
{
    const auto check = [this](int rc) {
        if (rc != SQLITE_OK)
            throwNative(m_db, rc);
    };
    constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    check(sqlite3_create_function_v2(m_db, "mp_round", 2, pure, nullptr, roundFn, nullptr, nullptr,
                                     nullptr));
    check(sqlite3_create_function_v2(m_db, "mp_round", 1, pure, nullptr, roundFn, nullptr, nullptr,
                                     nullptr));
    check(sqlite3_create_function_v2(m_db, "mp_lpad", 3, pure, nullptr, lpadFn, nullptr, nullptr,
                                     nullptr));
    check(sqlite3_create_function_v2(m_db, "mp_lpad", 2, pure, nullptr, lpadFn, nullptr, nullptr,
                                     nullptr));
    check(sqlite3_create_function_v2(m_db, "mp_number_text", 1, pure, nullptr, numberTextFn,
                                     nullptr, nullptr, nullptr));
    // The engine owns the state from here on, also when the registration fails: it then runs
    // destroyState itself.
    auto* state = new SqliteHelperState;
    check(sqlite3_create_function_v2(m_db, "mp_user", 0, SQLITE_UTF8, state, userFn, nullptr,
                                     nullptr, destroyState));
    m_state = state;
}

void SqliteConnection::removeHelpers()
{
    // Removing a function that was never installed is harmless; a failure here leaves nothing
    // that could be done better on the way out.
    for (const auto& [name, args] : {std::pair{"mp_round", 2},
                                     {"mp_round", 1},
                                     {"mp_lpad", 3},
                                     {"mp_lpad", 2},
                                     {"mp_number_text", 1},
                                     {"mp_user", 0}})
        sqlite3_create_function_v2(m_db, name, args, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    // Replacing mp_user has run destroyState on the old state.
    m_state = nullptr;
}

void SqliteConnection::setUserName(const QString& name)
{
    if (m_state)
        m_state->userName = name.trimmed().toUpper().toUtf8();
}

QByteArray SqliteConnection::statementText(const QString& sql) const
{
    return (m_schemas.isEmpty() ? sql : SqlText::stripSchemas(sql, m_schemas)).toUtf8();
}

namespace {

void bindAll(sqlite3* db, sqlite3_stmt* stmt, const std::vector<Param>& params)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt, i);
        if (!raw)
            throw DatabaseError(QStringLiteral("Positional parameters are not supported"));
        const QString name = QString::fromUtf8(raw + 1); // without ':'
        const Param* p = nullptr;
        for (const Param& candidate : params)
            if (candidate.name().compare(name, Qt::CaseInsensitive) == 0)
                p = &candidate;
        if (!p || !p->isAssigned())
            throw DatabaseError(QStringLiteral("No value for parameter '%1'").arg(name));
        int rc = SQLITE_OK;
        const QVariant& v = p->value();
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, i);
        } else {
            switch (p->type()) {
            case ParamType::Float:
                rc = sqlite3_bind_double(stmt, i, v.toDouble());
                break;
            case ParamType::Date: {
                const QByteArray t = DateText::fromDate(v.toDate()).toUtf8();
                rc = sqlite3_bind_text(stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            case ParamType::DateTime: {
                const QByteArray t = DateText::fromDateTime(v.toDateTime()).toUtf8();
                rc = sqlite3_bind_text(stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            case ParamType::Text:
            case ParamType::Unknown: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throwNative(db, rc);
    }
}

// Prepares a text that must hold exactly one statement, and binds it.
Statement prepareSingle(sqlite3* db, const QByteArray& text, const std::vector<Param>& params)
{
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()) + 1, &raw, &tail);
    if (rc != SQLITE_OK)
        throwNative(db, rc);
    Statement stmt(raw);
    if (!stmt)
        throw DatabaseError(QStringLiteral("Statement text is empty"));
    if (tail && !onlyBlanksOrComments(tail))
        throw DatabaseError(QStringLiteral("Statement text holds more than one statement"));
    bindAll(db, stmt.get(), params);
    return stmt;
}

} // namespace

namespace {

FieldType typeOfValue(const QVariant& v)
{
    return v.typeId() == QMetaType::Double       ? FieldType::Float
           : v.typeId() == QMetaType::QByteArray ? FieldType::Blob
                                                 : FieldType::Text;
}

// Holds the connection's own lock (none when the connection was opened without one).
class RowLock
{
public:
    explicit RowLock(sqlite3* db) : m_mutex(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(m_mutex); }
    ~RowLock() { sqlite3_mutex_leave(m_mutex); }
    RowLock(const RowLock&) = delete;
    RowLock& operator=(const RowLock&) = delete;

private:
    sqlite3_mutex* m_mutex;
};

class SqliteCursor final : public Cursor
{
public:
    SqliteCursor(sqlite3* db, Statement stmt) : m_db(db), m_stmt(std::move(stmt))
    {
        const int cols = sqlite3_column_count(m_stmt.get());
        m_columns.resize(size_t(cols));
        for (int c = 0; c < cols; ++c) {
            m_columns[size_t(c)].name = QString::fromUtf8(sqlite3_column_name(m_stmt.get(), c));
            m_columns[size_t(c)].type = declaredType(sqlite3_column_decltype(m_stmt.get(), c));
            if (m_columns[size_t(c)].type == FieldType::Unknown)
                m_untyped.push_back(c);
        }
    }

    const std::vector<ColumnInfo>& columns() const override { return m_columns; }

    bool fetch(std::vector<QVariant>& row) override
    {
        if (m_done)
            return false;
        const int rc = sqlite3_step(m_stmt.get());
        if (rc == SQLITE_DONE) {
            // Done with the statement: its read lock goes now, not when the cursor does.
            m_done = true;
            m_stmt.reset();
            return false;
        }
        if (rc != SQLITE_ROW)
            throwNative(m_db, rc);
        sqlite3_stmt* stmt = m_stmt.get();
        const auto cols = int(m_columns.size());
        row.resize(size_t(cols));
        // Every call for a column takes the connection's lock; taken here once for the row,
        // those become the cheap re-entries of its owner.
        const RowLock lock(m_db);
        for (int c = 0; c < cols; ++c) {
            QVariant& cell = row[size_t(c)];
            // The column's value is read once, and only by this cursor's thread, which has
            // the statement to itself: one call into the engine per column instead of one per
            // type, number or text and size. Nothing is converted, so nothing is allocated.
            sqlite3_value* value = sqlite3_column_value(stmt, c);
            switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                cell = sqlite3_value_double(value);
                break;
            case SQLITE_TEXT: {
                const char* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));
                const int size = sqlite3_value_bytes(value);
                cell = m_repeated.value(size_t(c), utf8, size_t(size),
                                        [&] { return QVariant(QString::fromUtf8(utf8, size)); });
                break;
            }
            case SQLITE_BLOB: {
                const void* b = sqlite3_value_blob(value);
                cell = QByteArray(static_cast<const char*>(b), sqlite3_value_bytes(value));
                break;
            }
            default:
                cell = QVariant();
                break;
            }
        }
        // Columns without a declared type (expressions) take the type of their first value.
        for (size_t i = 0; i < m_untyped.size();) {
            const QVariant& v = row[size_t(m_untyped[i])];
            if (v.isNull()) {
                ++i;
                continue;
            }
            m_columns[size_t(m_untyped[i])].type = typeOfValue(v);
            m_untyped.erase(m_untyped.begin() + std::ptrdiff_t(i));
        }
        return true;
    }

private:
    sqlite3* m_db;
    Statement m_stmt;
    // A text that repeats the row before is not decoded again.
    RepeatedCells m_repeated;
    std::vector<ColumnInfo> m_columns;
    std::vector<int> m_untyped;
    bool m_done = false;
};

} // namespace

std::unique_ptr<Cursor> SqliteConnection::openCursor(const QString& sql,
                                                     const std::vector<Param>& params)
{
    return std::make_unique<SqliteCursor>(m_db, prepareSingle(m_db, statementText(sql), params));
}

ResultSet SqliteConnection::select(const QString& sql, const std::vector<Param>& params)
{
    SqliteCursor cursor(m_db, prepareSingle(m_db, statementText(sql), params));
    ResultSet result;
    std::vector<QVariant> row;
    while (cursor.fetch(row))
        result.rows.push_back(std::move(row));
    result.columns = cursor.columns();
    return result;
}

std::vector<ColumnInfo> SqliteConnection::declaredColumns(const QString& sql,
                                                          const std::vector<Param>& params)
{
    // A cursor knows its columns once the statement is prepared, before its first step.
    return SqliteCursor(m_db, prepareSingle(m_db, statementText(sql), params)).columns();
}

qint64 SqliteConnection::execute(const QString& sql, const std::vector<Param>& params, bool script)
{
    const QByteArray text = statementText(sql);
    const char* cursor = text.constData();
    qint64 changed = 0;

    if (!script) {
        Statement stmt = prepareSingle(m_db, text, params);
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            throwNative(m_db, rc);
        return sqlite3_changes64(m_db);
    }

    // A block runs as one unit, as a procedural block does on the server.
    if (const int rc = sqlite3_exec(m_db, "SAVEPOINT mp_block", nullptr, nullptr, nullptr))
        throwNative(m_db, rc);
    try {
        const char* end = text.constData() + text.size();
        while (cursor < end) {
            sqlite3_stmt* raw = nullptr;
            const char* tail = nullptr;
            if (const int rc = sqlite3_prepare_v2(m_db, cursor, int(end - cursor) + 1, &raw, &tail))
                throwNative(m_db, rc);
            Statement stmt(raw);
            cursor = tail ? tail : end;
            if (!stmt)
                continue;
            bindAll(m_db, stmt.get(), params);
            int rc;
            while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                throwNative(m_db, rc);
            changed += sqlite3_changes64(m_db);
        }
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK TO mp_block", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "RELEASE mp_block", nullptr, nullptr, nullptr);
        throw;
    }
    if (const int rc = sqlite3_exec(m_db, "RELEASE mp_block", nullptr, nullptr, nullptr))
        throwNative(m_db, rc);
    return changed;
}

} // namespace db
