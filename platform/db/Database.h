#pragma once

#include "platform/db/Connection.h"
#include "platform/db/ConnectionOptions.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {

class Query;

// A named database (an alias) through which queries reach one connection.
// The connection is either the host's, adopted and later released without
// being closed, or one of its own, opened from the parameter list.
class Database : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Detached,
        Adopted,
        Own
    };

    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    // The alias by which queries find this database (matched without regard
    // to case). Two live databases may not share an alias.
    QString databaseName() const { return m_name; }
    void setDatabaseName(const QString& name);
    // The live database of that alias, or nullptr.
    static Database* find(const QString& name);

    // Parameter list of name=value lines. Changing it while a connection is
    // attached fails with "Cannot perform this operation on an open database".
    const QStringList& params() const { return m_params; }
    void setParams(const QStringList& lines);
    // Lines separated by CR LF or LF.
    void setParamsText(const QString& text);
    // The value of the first line of that name (matched without regard to
    // case), or a null string when there is none.
    QString paramValue(const QString& name) const;

    // What every connection of this database is told (schema qualifiers, the user name
    // while the parameter list names none). Applies to the current connection too.
    void setConnectionOptions(const ConnectionOptions& options);
    const ConnectionOptions& connectionOptions() const { return m_options; }

    // Adopts the host's handle (an mp_db_handle*). The handle is checked first: when it is
    // refused, the current connection stays as it was. Otherwise the current connection is
    // released (adopted) or closed (own) and the new one takes its place. The handle is never
    // closed by this object.
    void adoptHandle(const void* handle);
    // Attaches an already adopted connection (tests, other front ends).
    void attach(std::unique_ptr<Connection> connection, State state);
    // Opens a connection of its own from the parameter list, without asking for a login:
    // SERVER NAME is a PostgreSQL connection string or URI ("postgresql://USER@HOST:PORT/DB",
    // USER NAME and PASSWORD used where it names none), or else the embedded engine's file.
    // Runs the after-connect handler; when it fails, the connection is closed
    // again (a connection without its set-up is never used) and the failure
    // propagates.
    void open();
    // Releases an adopted handle or closes an own connection. The datasets of
    // this database should be closed first (closeDataSets).
    void close();

    State state() const { return m_state; }
    bool isConnected() const { return m_state != State::Detached; }

    // The connection, opening one of its own when detached.
    Connection& connection();
    // The dialect of the connection; when detached, that of the engine SERVER NAME names.
    const Dialect& dialect() const;

    // Closes every active query that works through this database.
    void closeDataSets();

    // Fires only when a connection of its own has been opened.
    void setAfterConnect(std::function<void(Database&)> handler)
    {
        m_afterConnect = std::move(handler);
    }

private:
    void applyOptions();

    QString m_name;
    QStringList m_params;
    std::unique_ptr<Connection> m_connection;
    State m_state = State::Detached;
    std::function<void(Database&)> m_afterConnect;
    ConnectionOptions m_options;
};

} // namespace db
