#include "platform/db/PostgresConnection.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/DateText.h"
#include "platform/db/PasswordMask.h"
#include "platform/db/RepeatedCells.h"
#include "platform/db/SqlText.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>
#include <limits>
#include <string>

namespace db {

void PostgresConnection::ResultDeleter::operator()(pg_result* r) const
{
    PQclear(r);
}

namespace {

using Result = std::unique_ptr<PGresult, decltype([](PGresult* r) { PQclear(r); })>;

// Type OIDs of the server's built-in types (pg_type), fixed since long ago.
enum : Oid
{
    BoolOid = 16,
    ByteaOid = 17,
    CharOid = 18,
    NameOid = 19,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    OidOid = 26,
    JsonOid = 114,
    XmlOid = 142,
    Float4Oid = 700,
    Float8Oid = 701,
    UnknownOid = 705,
    BpcharOid = 1042,
    VarcharOid = 1043,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestamptzOid = 1184,
    NumericOid = 1700,
    JsonbOid = 3802,
};

// Prepared statements a connection keeps at most; further texts run unprepared.
constexpr int preparedLimit = 512;

// Names of prepared statements, unique in the process, so that two adoptions of one host
// connection never meet each other's statements.
std::atomic<quint64> statementCounter{0};

const QString notOpen =
    QStringLiteral("Database handle whose PostgreSQL connection is not open (closed or broken)");

// The one place where a failure of the server becomes an exception: its own message (the
// primary one, without libpq's "ERROR:" and position lines) and its SQLSTATE.
[[noreturn]] void throwResult(PGconn* conn, const PGresult* r)
{
    QString message;
    QString state;
    if (r) {
        message = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        state = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
    }
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    throw DatabaseError(message, 0, state);
}

bool succeeded(const PGresult* r)
{
    switch (PQresultStatus(r)) {
    case PGRES_COMMAND_OK:
    case PGRES_TUPLES_OK:
    case PGRES_SINGLE_TUPLE:
    case PGRES_EMPTY_QUERY:
        return true;
    default:
        return false;
    }
}

// ---- values of the binary format ----------------------------------------

template <typename T> T bigEndian(const char* p)
{
    return qFromBigEndian<T>(p);
}

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The exact decimal text of a binary numeric (base-10000 digits), read into a double as a
// decimal literal would be.
double numericValue(const char* p, int length)
{
    if (length < 8)
        return std::numeric_limits<double>::quiet_NaN();
    const int ndigits = bigEndian<qint16>(p);
    const int weight = bigEndian<qint16>(p + 2);
    const quint16 sign = bigEndian<quint16>(p + 4);
    if (sign == 0xC000)
        return std::numeric_limits<double>::quiet_NaN();
    if (sign == 0xD000)
        return std::numeric_limits<double>::infinity();
    if (sign == 0xF000)
        return -std::numeric_limits<double>::infinity();
    if (ndigits == 0 || length < 8 + 2 * ndigits)
        return 0.0;
    std::string text;
    text.reserve(size_t(ndigits) * 4 + 16);
    if (sign == 0x4000)
        text += '-';
    const auto group = [&](int value) { // 0..9999, as four digits
        const char digits[4] = {char('0' + value / 1000 % 10), char('0' + value / 100 % 10),
                                char('0' + value / 10 % 10), char('0' + value % 10)};
        text.append(digits, 4);
    };
    // Digit i stands for digit * 10000^(weight - i).
    if (weight < 0) {
        text += "0.";
        for (int i = 0; i < -weight - 1; ++i)
            text += "0000";
        for (int i = 0; i < ndigits; ++i)
            group(bigEndian<qint16>(p + 8 + 2 * i));
    } else {
        for (int i = 0; i <= weight; ++i)
            group(i < ndigits ? bigEndian<qint16>(p + 8 + 2 * i) : 0);
        if (ndigits > weight + 1) {
            text += '.';
            for (int i = weight + 1; i < ndigits; ++i)
                group(bigEndian<qint16>(p + 8 + 2 * i));
        }
    }
    double value = 0;
    const char* begin = text.data();
    if (*begin == '-')
        ++begin;
    std::from_chars(begin, text.data() + text.size(), value);
    return text[0] == '-' ? -value : value;
}

const QDate& epoch()
{
    static const QDate day(2000, 1, 1);
    return day;
}

QString timeOfDayText(qint64 micros)
{
    const auto secs = int(micros / 1000000);
    return QTime(secs / 3600, secs / 60 % 60, secs % 60).toString(QStringLiteral("HH:mm:ss"));
}

// A timestamp without zone: microseconds since 2000-01-01 00:00, as its canonical text.
QVariant timestampText(qint64 micros)
{
    if (micros == std::numeric_limits<qint64>::max())
        return QStringLiteral("infinity");
    if (micros == std::numeric_limits<qint64>::min())
        return QStringLiteral("-infinity");
    constexpr qint64 day = 86400LL * 1000000;
    const qint64 days = floorDiv(micros, day);
    const qint64 rest = micros - days * day;
    const QString date = DateText::fromDate(epoch().addDays(days));
    if (rest < 1000000)
        return date;
    return date + u' ' + timeOfDayText(rest);
}

FieldType fieldType(Oid type)
{
    switch (type) {
    case BoolOid:
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid:
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
        return FieldType::Float;
    case TextOid:
    case VarcharOid:
    case BpcharOid:
    case NameOid:
    case CharOid:
    case UnknownOid:
    case JsonOid:
    case JsonbOid:
    case XmlOid:
    case TimeOid:
        return FieldType::Text;
    case DateOid:
    case TimestampOid:
    case TimestamptzOid:
        return FieldType::DateTime;
    default:
        // bytea, and whatever else arrives as bytes this layer does not read
        return FieldType::Blob;
    }
}

QVariant cellValue(Oid type, const char* p, int length, const QTimeZone& zone)
{
    switch (type) {
    case BoolOid:
        return length >= 1 && p[0] ? 1.0 : 0.0;
    case Int2Oid:
        return double(bigEndian<qint16>(p));
    case Int4Oid:
        return double(bigEndian<qint32>(p));
    case OidOid:
        return double(bigEndian<quint32>(p));
    case Int8Oid:
        return double(bigEndian<qint64>(p));
    case Float4Oid: {
        const quint32 bits = bigEndian<quint32>(p);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return double(f);
    }
    case Float8Oid: {
        const quint64 bits = bigEndian<quint64>(p);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    case NumericOid:
        return numericValue(p, length);
    case JsonbOid: // a version byte, then the text
        return length > 0 ? QString::fromUtf8(p + 1, length - 1) : QString();
    case TimeOid:
        return timeOfDayText(bigEndian<qint64>(p));
    case DateOid: {
        const qint32 days = bigEndian<qint32>(p);
        if (days == std::numeric_limits<qint32>::max())
            return QStringLiteral("infinity");
        if (days == std::numeric_limits<qint32>::min())
            return QStringLiteral("-infinity");
        return DateText::fromDate(epoch().addDays(days));
    }
    case TimestampOid:
        return timestampText(bigEndian<qint64>(p));
    case TimestamptzOid: {
        // An instant, shown at the wall-clock time of the session's zone as the server's text
        // would show it.
        const qint64 micros = bigEndian<qint64>(p);
        if (micros == std::numeric_limits<qint64>::max() ||
            micros == std::numeric_limits<qint64>::min())
            return timestampText(micros);
        constexpr qint64 epochMs = 946684800000; // 2000-01-01 00:00 UTC
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(epochMs + floorDiv(micros, 1000), zone);
        return DateText::fromDateTime(at);
    }
    default:
        if (fieldType(type) == FieldType::Text)
            return QString::fromUtf8(p, length);
        return QByteArray(p, length);
    }
}

void readColumns(const PGresult* r, std::vector<ColumnInfo>& columns, std::vector<Oid>& types)
{
    const int count = PQnfields(r);
    columns.resize(size_t(count));
    types.resize(size_t(count));
    for (int c = 0; c < count; ++c) {
        types[size_t(c)] = PQftype(r, c);
        // The statements are written for the ERP's server, which names an unquoted column in
        // capitals; this server folds it to small letters. A name in small letters only is
        // given back in capitals, so the datasets' fields read the same on both.
        QString name = QString::fromUtf8(PQfname(r, c));
        if (name == name.toLower())
            name = name.toUpper();
        columns[size_t(c)].name = name;
        columns[size_t(c)].type = fieldType(types[size_t(c)]);
    }
}

void readRow(const PGresult* r, int row, const std::vector<Oid>& types, const QTimeZone& zone,
             std::vector<QVariant>& out)
{
    out.resize(types.size());
    for (size_t c = 0; c < types.size(); ++c) {
        if (PQgetisnull(r, row, int(c)))
            out[c] = QVariant();
        else
            out[c] =
                cellValue(types[c], PQgetvalue(r, row, int(c)), PQgetlength(r, row, int(c)), zone);
    }
}

// ---- parameters -------------------------------------------------------------

QByteArray floatText(double d)
{
    if (std::isnan(d))
        return QByteArrayLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return QByteArray(buf, int(r.ptr - buf));
}

Oid parameterType(ParamType type)
{
    switch (type) {
    case ParamType::Float:
        return Float8Oid;
    case ParamType::Text:
        return TextOid;
    case ParamType::Date:
        return DateOid;
    case ParamType::DateTime:
        return TimestampOid;
    case ParamType::Unknown:
        break;
    }
    return 0; // a Null of no type: the server takes the type the statement gives it
}

QByteArray parameterText(const Param& p)
{
    const QVariant& v = p.value();
    switch (p.type()) {
    case ParamType::Float:
        return floatText(v.toDouble());
    case ParamType::Date:
        return DateText::fromDate(v.toDate()).toUtf8();
    case ParamType::DateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    case ParamType::Text:
    case ParamType::Unknown:
        break;
    }
    return v.toString().toUtf8();
}

int rowsChanged(const PGresult* r)
{
    const char* n = PQcmdTuples(const_cast<PGresult*>(r));
    return n && *n ? std::atoi(n) : 0;
}

} // namespace

// ---- the streaming cursor -----------------------------------------------------

// Rows read from the server at a time: a first batch soon, for the first page of a report, then
// each twice the one before up to the largest, so that a long result takes few round trips
// (inside the caller's transaction each batch costs three: its savepoint, the fetch, the
// release).
constexpr int firstFetchSize = 1000;
constexpr int largestFetchSize = 16000;

// Names of server-side cursors, unique in the process.
std::atomic<quint64> cursorCounter{0};

// A cursor of the server, read a batch at a time. Between batches the connection is free for
// any other statement, and nothing but the current batch is held here.
class PostgresCursor final : public Cursor
{
public:
    PostgresCursor(PostgresConnection* conn, QByteArray name)
        : m_conn(conn), m_name(std::move(name)), m_zone(conn->sessionZone())
    {
        m_conn->m_cursors.push_back(this);
    }

    ~PostgresCursor() override { close(); }

    // Reads the first batch: the columns, and the first rows when there are any.
    void start() { readBatch(); }

    const std::vector<ColumnInfo>& columns() const override { return m_columns; }

    bool fetch(std::vector<QVariant>& row) override
    {
        if (m_next >= m_batchRows && m_open) {
            readBatch();
        }
        if (m_next >= m_batchRows)
            return false;
        readRepeating(m_next++, row);
        return true;
    }

    // Closes the server's cursor, once; the connection going away calls it too. Never throws:
    // a connection that cannot take the command is broken, and its next statement says so.
    void close() noexcept
    {
        try {
            finish();
        } catch (...) {
            // Said by the connection's next statement, if it matters.
        }
    }

private:
    // Closes the server's cursor and, when it was the last one of the connection's own
    // transaction, ends that transaction; throws when the transaction cannot be committed.
    void finish()
    {
        if (!m_conn)
            return;
        PostgresConnection* conn = m_conn;
        // As any statement of the module: inside a transaction a failure (the host rolled back
        // the transaction that declared the cursor, or committed it) undoes itself and nothing
        // else.
        if (m_open && PQstatus(conn->m_conn) == CONNECTION_OK &&
            PQtransactionStatus(conn->m_conn) != PQTRANS_INERROR) {
            try {
                conn->run(QStringLiteral("CLOSE ") + QString::fromLatin1(m_name), {}, false);
            } catch (...) {
                // Gone already: nothing to close.
            }
        }
        m_open = false;
        std::erase(conn->m_cursors, this);
        m_conn = nullptr;
        conn->endCursorTransaction();
    }

    // A row, where a cell that costs a conversion (a text, a date, a time, a decimal) takes
    // the value of the row before when its bytes are those of the row before: the lines of one
    // day, lot or supplier repeat most of them.
    void readRepeating(int r, std::vector<QVariant>& out)
    {
        const PGresult* batch = m_batch.get();
        out.resize(m_types.size());
        for (size_t c = 0; c < m_types.size(); ++c) {
            if (PQgetisnull(batch, r, int(c))) {
                out[c] = QVariant();
                continue;
            }
            const char* p = PQgetvalue(batch, r, int(c));
            const int length = PQgetlength(batch, r, int(c));
            const auto convert = [&] { return cellValue(m_types[c], p, length, m_zone); };
            out[c] = costsAConversion(m_types[c]) ? m_repeated.value(c, p, size_t(length), convert)
                                                  : convert();
        }
    }

    static bool costsAConversion(Oid type)
    {
        switch (type) {
        case BoolOid:
        case Int2Oid:
        case Int4Oid:
        case OidOid:
        case Int8Oid:
        case Float4Oid:
        case Float8Oid:
            return false;
        default:
            return true;
        }
    }

    void readBatch()
    {
        if (!m_conn)
            throw DatabaseError(
                QStringLiteral("The database connection of this dataset is closed"));
        const int asked = m_fetchSize;
        m_fetchSize = std::min(2 * m_fetchSize, largestFetchSize);
        m_batch = m_conn->run(
            QStringLiteral("FETCH FORWARD %1 FROM %2").arg(asked).arg(QString::fromLatin1(m_name)),
            {}, false);
        if (m_columns.empty())
            readColumns(m_batch.get(), m_columns, m_types);
        m_batchRows = PQntuples(m_batch.get());
        m_next = 0;
        // A short batch is the last one: the server's cursor is done with.
        if (m_batchRows < asked)
            finish();
    }

    PostgresConnection* m_conn; // null once closed
    QByteArray m_name;
    QTimeZone m_zone;
    bool m_open = true;
    PostgresConnection::Result m_batch;
    int m_batchRows = 0;
    int m_fetchSize = firstFetchSize;
    int m_next = 0;
    RepeatedCells m_repeated;
    std::vector<ColumnInfo> m_columns;
    std::vector<Oid> m_types;
};

// ---- the connection -------------------------------------------------------------

struct PostgresConnection::Bound
{
    QByteArray name; // of the prepared statement; empty when it runs unprepared
    QByteArray text;
    std::vector<Oid> types;
    std::vector<QByteArray> values;
    std::vector<const char*> pointers; // null for Null

    int count() const { return int(types.size()); }
};

PostgresConnection::PostgresConnection(pg_conn* conn, bool owned) : m_conn(conn), m_owned(owned) {}

PostgresConnection::~PostgresConnection()
{
    // Cursors still open are closed on the server: the host's connection goes on without them.
    while (!m_cursors.empty())
        m_cursors.back()->close();
    if (m_owned) {
        PQfinish(m_conn);
        return;
    }
    // Hand the host's connection back as it came: without the statements prepared here, when
    // it can still take a command.
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    if (m_prepared.isEmpty() || PQstatus(m_conn) != CONNECTION_OK ||
        (status != PQTRANS_IDLE && status != PQTRANS_INTRANS))
        return;
    QByteArray sql;
    for (const QByteArray& name : std::as_const(m_prepared))
        sql += "DEALLOCATE " + name + ';';
    PQclear(PQexec(m_conn, sql.constData()));
}

void PostgresConnection::checkUsable(pg_conn* native)
{
    // Only libpq's own state is looked at before the connection is known to be usable.
    if (PQstatus(native) != CONNECTION_OK)
        throw DatabaseError(notOpen);
    switch (PQtransactionStatus(native)) {
    case PQTRANS_IDLE:
    case PQTRANS_INTRANS:
        break;
    case PQTRANS_INERROR:
        throw DatabaseError(QStringLiteral("Database handle whose PostgreSQL connection is in a "
                                           "failed transaction (roll it back first)"));
    case PQTRANS_ACTIVE:
        throw DatabaseError(QStringLiteral(
            "Database handle whose PostgreSQL connection is busy with a command of its own"));
    case PQTRANS_UNKNOWN:
        throw DatabaseError(notOpen);
    }
    if (PQpipelineStatus(native) != PQ_PIPELINE_OFF)
        throw DatabaseError(
            QStringLiteral("Database handle whose PostgreSQL connection is in pipeline mode"));
    const char* encoding = PQparameterStatus(native, "client_encoding");
    if (!encoding || std::strcmp(encoding, "UTF8") != 0)
        throw DatabaseError(QStringLiteral("Database handle whose PostgreSQL connection does not "
                                           "use the client encoding UTF8 (it uses %1)")
                                .arg(QString::fromUtf8(encoding ? encoding : "none")));
    // A server that closed the connection (or went away) is found now, not at the first
    // statement. The empty statement does nothing on the server, also in a transaction.
    Result probe(PQexec(native, ""));
    if (!probe || PQresultStatus(probe.get()) != PGRES_EMPTY_QUERY ||
        PQstatus(native) != CONNECTION_OK) {
        QString why =
            probe ? QString::fromUtf8(PQresultErrorField(probe.get(), PG_DIAG_MESSAGE_PRIMARY))
                  : QString();
        if (why.isEmpty())
            why = QString::fromUtf8(PQerrorMessage(native)).trimmed();
        throw DatabaseError(why.isEmpty() ? notOpen : notOpen + QStringLiteral(": ") + why);
    }
}

std::unique_ptr<PostgresConnection> PostgresConnection::adopt(pg_conn* native)
{
    checkUsable(native);
    return std::unique_ptr<PostgresConnection>(new PostgresConnection(native, false));
}

std::unique_ptr<PostgresConnection> PostgresConnection::open(const QString& connectionString,
                                                             const QString& user,
                                                             const QString& password)
{
    // Earlier entries are defaults that the connection string overrides; the encoding after it
    // is this layer's own.
    std::vector<QByteArray> keys;
    std::vector<QByteArray> values;
    if (!user.isEmpty()) {
        keys.emplace_back("user");
        values.push_back(user.toUtf8());
    }
    if (!password.isEmpty()) {
        keys.emplace_back("password");
        values.push_back(password.toUtf8());
    }
    keys.emplace_back("dbname");
    values.push_back(connectionString.toUtf8());
    keys.emplace_back("client_encoding");
    values.emplace_back("UTF8");
    keys.emplace_back("fallback_application_name");
    values.emplace_back("materiaprima");
    std::vector<const char*> k;
    std::vector<const char*> v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(k.data(), v.data(), 1);
    if (!conn)
        throw DatabaseError(QStringLiteral("Out of memory while connecting to PostgreSQL"));
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq quotes the address, or parts of it, in its messages.
        const QString message =
            maskPasswords(QString::fromUtf8(PQerrorMessage(conn)).trimmed(), connectionString);
        PQfinish(conn);
        throw DatabaseError(message);
    }
    return std::unique_ptr<PostgresConnection>(new PostgresConnection(conn, true));
}

std::unique_ptr<Connection> PostgresConnection::openSibling()
{
    // Outside a transaction (the host's, or this connection's own for its cursors) the other
    // connection reads what this one does.
    if (PQstatus(m_conn) != CONNECTION_OK || PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        return nullptr;
    // What a statement of this session resolves its names with: a temporary table that hides
    // another one would be read here and not there.
    const Result session(PQexec(
        m_conn, "SELECT pg_catalog.current_setting('search_path'),"
                " pg_catalog.current_setting('TimeZone'), current_user::text, session_user::text,"
                " EXISTS (SELECT 1 FROM pg_catalog.pg_class T JOIN pg_catalog.pg_class O"
                " ON O.relname = T.relname AND O.relnamespace <> T.relnamespace"
                " WHERE T.relnamespace = pg_catalog.pg_my_temp_schema())"));
    if (PQresultStatus(session.get()) != PGRES_TUPLES_OK || PQntuples(session.get()) != 1 ||
        *PQgetvalue(session.get(), 0, 4) == 't')
        return nullptr;
    // The same server, database and login: the options this connection was made with.
    PQconninfoOption* options = PQconninfo(m_conn);
    if (!options)
        return nullptr;
    std::vector<const char*> keys;
    std::vector<const char*> values;
    for (const PQconninfoOption* o = options; o->keyword; ++o) {
        if (o->val && *o->val) {
            keys.push_back(o->keyword);
            values.push_back(o->val);
        }
    }
    // This layer's encoding, as on the connections it opens.
    keys.push_back("client_encoding");
    values.push_back("UTF8");
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 0);
    PQconninfoFree(options);
    std::unique_ptr<PostgresConnection> sibling(new PostgresConnection(conn, true));
    if (PQstatus(conn) != CONNECTION_OK)
        return nullptr;
    const char* settings[] = {PQgetvalue(session.get(), 0, 0), PQgetvalue(session.get(), 0, 1)};
    const Result set(PQexecParams(conn,
                                  "SELECT pg_catalog.set_config('search_path', $1, false),"
                                  " pg_catalog.set_config('TimeZone', $2, false),"
                                  " pg_catalog.set_config('default_transaction_read_only', 'on',"
                                  " false)",
                                  2, nullptr, settings, nullptr, nullptr, 0));
    if (PQresultStatus(set.get()) != PGRES_TUPLES_OK)
        return nullptr;
    const char* role = PQgetvalue(session.get(), 0, 2);
    if (std::strcmp(role, PQgetvalue(session.get(), 0, 3)) != 0) {
        char* quoted = PQescapeIdentifier(conn, role, std::strlen(role));
        if (!quoted)
            return nullptr;
        const Result setRole(PQexec(conn, (QByteArray("SET ROLE ") + quoted).constData()));
        PQfreemem(quoted);
        if (PQresultStatus(setRole.get()) != PGRES_COMMAND_OK)
            return nullptr;
    }
    return sibling;
}

bool PostgresConnection::isConnectionString(const QString& text)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive))
        return true;
    if (!t.contains(u'='))
        return false;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(t.toUtf8().constData(), &error);
    PQfreemem(error);
    PQconninfoFree(options);
    return options != nullptr;
}

const QTimeZone& PostgresConnection::sessionZone()
{
    const char* name = PQparameterStatus(m_conn, "TimeZone");
    if (!name || m_zoneName != name || !m_zone.isValid()) {
        m_zoneName = name ? QByteArray(name) : QByteArray();
        m_zone = m_zoneName.isEmpty() ? QTimeZone::systemTimeZone() : QTimeZone(m_zoneName);
        if (!m_zone.isValid())
            m_zone = QTimeZone::systemTimeZone();
    }
    return m_zone;
}

PostgresConnection::Bound PostgresConnection::bind(const QString& sql,
                                                   const std::vector<Param>& params, bool prepared)
{
    const SqlText::Numbered numbered = SqlText::numberParameters(sql);
    Bound b;
    b.text = numbered.text.toUtf8();
    b.types.reserve(size_t(numbered.names.size()));
    b.values.reserve(size_t(numbered.names.size()));
    for (const QString& name : numbered.names) {
        const Param* p = nullptr;
        for (const Param& candidate : params)
            if (candidate.name().compare(name, Qt::CaseInsensitive) == 0)
                p = &candidate;
        if (!p || !p->isAssigned())
            throw DatabaseError(QStringLiteral("No value for parameter '%1'").arg(name));
        b.types.push_back(parameterType(p->type()));
        b.values.push_back(p->isNull() ? QByteArray() : parameterText(*p));
        b.pointers.push_back(p->isNull() ? nullptr : b.values.back().constData());
    }
    if (prepared)
        b.name = prepare(b.text, b.types);
    return b;
}

QByteArray PostgresConnection::prepare(const QByteArray& text, const std::vector<unsigned>& types)
{
    QByteArray key = text;
    key.append('\0');
    key.append(reinterpret_cast<const char*>(types.data()), qsizetype(types.size() * sizeof(Oid)));
    const auto found = m_prepared.constFind(key);
    if (found != m_prepared.cend())
        return *found;
    if (m_prepared.size() >= preparedLimit)
        return {};
    const QByteArray name = "mp_" + QByteArray::number(++statementCounter);
    Result r(
        PQprepare(m_conn, name.constData(), text.constData(), int(types.size()), types.data()));
    if (!r || !succeeded(r.get()))
        throwResult(m_conn, r.get());
    m_prepared.insert(key, name);
    return name;
}

PostgresConnection::Result PostgresConnection::run(const QString& sql,
                                                   const std::vector<Param>& params, bool prepared)
{
    const bool guarded = guardStatement();
    try {
        Bound b = bind(sql, params, prepared);
        const auto execute = [&] {
            return Result(b.name.isEmpty()
                              ? PQexecParams(m_conn, b.text.constData(), b.count(), b.types.data(),
                                             b.pointers.data(), nullptr, nullptr, 1)
                              : PQexecPrepared(m_conn, b.name.constData(), b.count(),
                                               b.pointers.data(), nullptr, nullptr, 1));
        };
        Result r = execute();
        // A table that changed its columns since the statement was prepared makes the server
        // refuse the prepared statement ("cached plan must not change result type"). Where
        // that failure has not spoilt a transaction (none is open, or the statement's own
        // savepoint takes it back), the statement is prepared anew and run again.
        if (r && !b.name.isEmpty() && PQresultStatus(r.get()) == PGRES_FATAL_ERROR &&
            qstrcmp(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE), "0A000") == 0 &&
            (guarded || PQtransactionStatus(m_conn) == PQTRANS_IDLE)) {
            if (guarded)
                runSimple("ROLLBACK TO SAVEPOINT mp_statement");
            forget(b.name);
            b.name = prepare(b.text, b.types);
            r = execute();
        }
        if (!r || !succeeded(r.get()))
            throwResult(m_conn, r.get());
        if (guarded)
            endGuard(true);
        return r;
    } catch (...) {
        if (guarded)
            endGuard(false);
        throw;
    }
}

bool PostgresConnection::guardStatement()
{
    if (m_inUnit || PQtransactionStatus(m_conn) != PQTRANS_INTRANS)
        return false;
    runSimple("SAVEPOINT mp_statement");
    return true;
}

void PostgresConnection::endGuard(bool succeeded) noexcept
{
    PQclear(PQexec(m_conn, succeeded ? "RELEASE SAVEPOINT mp_statement"
                                     : "ROLLBACK TO SAVEPOINT mp_statement; "
                                       "RELEASE SAVEPOINT mp_statement"));
}

void PostgresConnection::forget(const QByteArray& name)
{
    for (auto it = m_prepared.begin(); it != m_prepared.end(); ++it) {
        if (*it == name) {
            m_prepared.erase(it);
            break;
        }
    }
    PQclear(PQexec(m_conn, ("DEALLOCATE " + name).constData()));
}

void PostgresConnection::runSimple(const char* sql)
{
    Result r(PQexec(m_conn, sql));
    if (!r || !succeeded(r.get()))
        throwResult(m_conn, r.get());
}

ResultSet PostgresConnection::select(const QString& sql, const std::vector<Param>& params)
{
    const Result r = run(sql, params);
    ResultSet result;
    std::vector<Oid> types;
    readColumns(r.get(), result.columns, types);
    const int rows = PQntuples(r.get());
    result.rows.resize(size_t(rows));
    const QTimeZone& zone = sessionZone();
    for (int i = 0; i < rows; ++i)
        readRow(r.get(), i, types, zone, result.rows[size_t(i)]);
    return result;
}

std::vector<ColumnInfo> PostgresConnection::declaredColumns(const QString& sql,
                                                            const std::vector<Param>& params)
{
    // Prepared and described, never executed; a refused text undoes itself alone, as any
    // statement of the module inside the host's transaction.
    const bool guarded = guardStatement();
    try {
        const Bound b = bind(sql, params, true);
        if (b.name.isEmpty()) {
            // No more named statements on this connection: the unnamed one serves.
            const Result prepared(
                PQprepare(m_conn, "", b.text.constData(), b.count(), b.types.data()));
            if (!prepared || !succeeded(prepared.get()))
                throwResult(m_conn, prepared.get());
        }
        const Result r(PQdescribePrepared(m_conn, b.name.constData()));
        if (!r || !succeeded(r.get()))
            throwResult(m_conn, r.get());
        std::vector<ColumnInfo> columns;
        std::vector<Oid> types;
        readColumns(r.get(), columns, types);
        if (guarded)
            endGuard(true);
        return columns;
    } catch (...) {
        if (guarded)
            endGuard(false);
        throw;
    }
}

std::unique_ptr<Cursor> PostgresConnection::openCursor(const QString& sql,
                                                       const std::vector<Param>& params)
{
    // A plain cursor, not WITH HOLD: a held cursor is computed in full when its transaction
    // commits, where the server's statement_timeout no longer counts, whereas each FETCH of a
    // plain one runs under the server's limits. It lives in a transaction: the host's when one
    // is open, else one of this connection's own, begun here and committed when its last
    // cursor closes. Statements run in the meantime go into that transaction, each under a
    // savepoint as in the host's, so that a failure undoes the statement alone; what they
    // write is committed with it. Its name makes every text new, so it is not prepared.
    if (!m_cursorTransaction && PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
        runSimple("BEGIN");
        m_cursorTransaction = true;
    }
    const QByteArray name = "mp_cursor_" + QByteArray::number(++cursorCounter);
    try {
        run(QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR ").arg(QString::fromLatin1(name)) + sql,
            params, false);
    } catch (...) {
        try {
            endCursorTransaction();
        } catch (...) {
            // The statement's own failure is the one to tell.
        }
        throw;
    }
    // A failure of the first batch closes the cursor again, and with it the transaction.
    auto cursor = std::make_unique<PostgresCursor>(this, name);
    cursor->start();
    return cursor;
}

void PostgresConnection::endCursorTransaction()
{
    if (!m_cursorTransaction || !m_cursors.empty())
        return;
    m_cursorTransaction = false;
    switch (PQtransactionStatus(m_conn)) {
    case PQTRANS_INTRANS:
        runSimple("COMMIT");
        break;
    case PQTRANS_INERROR:
        PQclear(PQexec(m_conn, "ROLLBACK"));
        break;
    default:
        break;
    }
}

qint64 PostgresConnection::execute(const QString& sql, const std::vector<Param>& params,
                                   bool script)
{
    if (!script)
        return rowsChanged(run(sql, params).get());

    const QStringList statements = SqlText::splitStatements(sql);
    if (statements.isEmpty())
        return 0;
    // In the host's transaction a savepoint makes the unit; otherwise a transaction of its own.
    const bool nested = PQtransactionStatus(m_conn) != PQTRANS_IDLE;
    runSimple(nested ? "SAVEPOINT mp_block" : "BEGIN");
    qint64 changed = 0;
    m_inUnit = true;
    try {
        for (const QString& statement : statements)
            changed += rowsChanged(run(statement, params).get());
    } catch (...) {
        m_inUnit = false;
        PQclear(PQexec(m_conn, nested ? "ROLLBACK TO SAVEPOINT mp_block; RELEASE SAVEPOINT mp_block"
                                      : "ROLLBACK"));
        throw;
    }
    m_inUnit = false;
    runSimple(nested ? "RELEASE SAVEPOINT mp_block" : "COMMIT");
    return changed;
}

} // namespace db
