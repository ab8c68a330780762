#include "platform/db/Database.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/HostHandle.h"
#include "platform/db/PostgresConnection.h"
#include "platform/db/PostgresDialect.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/SqliteDialect.h"

#include <QList>

namespace db {

namespace {

// Never destroyed: a database may still be freed while the program exits, after the
// destructors of ordinary statics have run.
QList<Database*>& registry()
{
    static auto* list = new QList<Database*>;
    return *list;
}

} // namespace

Database::Database(QObject* parent) : QObject(parent)
{
    registry().append(this);
}

Database::~Database()
{
    closeDataSets();
    m_connection.reset();
    registry().removeAll(this);
}

void Database::setDatabaseName(const QString& name)
{
    if (isConnected())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an open database"));
    Database* other = find(name);
    if (other && other != this)
        throw DatabaseError(QStringLiteral("Duplicate database name '%1'").arg(name));
    m_name = name;
}

Database* Database::find(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (Database* d : registry())
        if (d->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

void Database::setParams(const QStringList& lines)
{
    if (isConnected())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an open database"));
    m_params = lines;
}

void Database::setParamsText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = t.split(u'\n');
    // A text that ends with a line break has no empty last line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    setParams(lines);
}

QString Database::paramValue(const QString& name) const
{
    for (const QString& line : m_params) {
        const qsizetype eq = line.indexOf(u'=');
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString(QLatin1String("")) : line.mid(eq + 1);
    }
    return {};
}

void Database::adoptHandle(const void* handle)
{
    // Checked before the current connection goes, and adopted only after: the host may hand
    // over the very connection that is adopted now, whose helpers would otherwise be removed
    // by its release.
    checkHostHandle(handle);
    close();
    attach(adoptHostHandle(handle), State::Adopted);
}

void Database::attach(std::unique_ptr<Connection> connection, State state)
{
    close();
    m_connection = std::move(connection);
    m_state = state;
    applyOptions();
}

void Database::setConnectionOptions(const ConnectionOptions& options)
{
    m_options = options;
    applyOptions();
}

void Database::open()
{
    if (isConnected())
        return;
    const QString server = paramValue(QStringLiteral("SERVER NAME"));
    if (server.isEmpty())
        throw DatabaseError(QStringLiteral("No database named: SERVER NAME is empty"));
    if (PostgresConnection::isConnectionString(server))
        m_connection = PostgresConnection::open(server, paramValue(QStringLiteral("USER NAME")),
                                                paramValue(QStringLiteral("PASSWORD")));
    else
        m_connection = SqliteConnection::open(server);
    m_state = State::Own;
    applyOptions();
    if (!m_afterConnect)
        return;
    try {
        m_afterConnect(*this);
    } catch (...) {
        closeDataSets();
        close();
        throw;
    }
}

void Database::close()
{
    // Dropping the connection closes an own one and only releases an
    // adopted one.
    m_connection.reset();
    m_state = State::Detached;
}

Connection& Database::connection()
{
    if (!m_connection)
        open();
    return *m_connection;
}

const Dialect& Database::dialect() const
{
    static const SqliteDialect defaultDialect;
    static const PostgresDialect postgresDialect;
    if (m_connection)
        return m_connection->dialect();
    // The engine the parameter list names, before its connection opens.
    return PostgresConnection::isConnectionString(paramValue(QStringLiteral("SERVER NAME")))
               ? static_cast<const Dialect&>(postgresDialect)
               : defaultDialect;
}

void Database::closeDataSets()
{
    for (Query* q : Query::liveQueries())
        if (q->isActive() && find(q->databaseName()) == this)
            q->close();
}

void Database::applyOptions()
{
    if (!m_connection)
        return;
    m_connection->setSchemaQualifiers(m_options.schemaQualifiers);
    const QString user = paramValue(QStringLiteral("USER NAME")).trimmed();
    m_connection->setUserName(user.isEmpty() ? m_options.fallbackUserName : user);
}

} // namespace db
