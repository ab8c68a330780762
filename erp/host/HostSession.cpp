/*
 * Plays the host's part around the module: it opens a SQLite file or a PostgreSQL database,
 * prepares the session on it, loads the library and passes the open connection over. The
 * constructor does everything up to loading; handOver() then writes the session rows and calls
 * DBSync, and call() runs further exports and turns a non-zero status into an exception. One of
 * m_connection and m_server is set, depending on the kind of address, and m_handle points into it
 * without owning it. release() unloads the library while the connection is still open.
 */
#include "erp/host/HostSession.h"

#include "erp/Emulation.h"
#include "erp/PostgresSchema.h"
#include "erp/Schema.h"
#include "erp/host/DatabaseBuilder.h"
#include "erp/host/ModuleFailure.h"
#include "platform/core/FileName.h"
#include "platform/db/PasswordMask.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>

namespace erp::host {

namespace {

void bindText(sqlite3_stmt* s, int index, const QString& text)
{
    // SQLITE_TRANSIENT makes sqlite copy the bytes during the call, which is needed because `utf8`
    // is gone when this function returns.
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(s, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Said of a database, file or server, that lacks the ERP's tables, with the way to make them.
[[noreturn]] void noErpDatabase(const QString& shown)
{
    throw std::runtime_error(
        QStringLiteral("%1 holds no ERP database (its tables are missing); create one with "
                       "erp-host init-db %1 [--demo]")
            .arg(shown)
            .toStdString());
}

// A file that sqlite opens is not yet an ERP database: say so before the module fails on it.
void requireErpSchema(sqlite3* db, const QString& file)
{
    sqlite3_stmt* s = nullptr;
    // sqlite puts off reading a file until it is first used, so a file that is no database at all
    // shows itself here, as a failed prepare or step, and not when it is opened.
    int rc = sqlite3_prepare_v2(
        db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'EMPRESA'", -1, &s,
        nullptr);
    bool found = false;
    if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW)
        found = sqlite3_column_int(s, 0) > 0;
    // The message is copied before sqlite3_finalize, since later calls on the connection can
    // replace it. Finalizing a null statement after a failed prepare does nothing.
    const std::string error = sqlite3_errmsg(db);
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW)
        throw std::runtime_error(file.toStdString() + ": " + error);
    if (!found)
        noErpDatabase(file);
}

// The account the ERP signs in with: its own setting, else the login name.
QString accountName()
{
    // A variable that is set but empty counts as missing; when USER is empty as well, the name
    // falls back to ORVEX.
    const QString configured = qEnvironmentVariable("ERP_HOST_USER");
    if (!configured.isEmpty())
        return configured;
    const QString login = qEnvironmentVariable("USER");
    return login.isEmpty() ? QStringLiteral("ORVEX") : login;
}

} // namespace

void HostSession::ServerCloser::operator()(pg_conn* connection) const
{
    PQfinish(connection);
}

void HostSession::openServer()
{
    // Messages use this masked form, while the connection is made with the full address.
    const QString shown = db::maskPasswords(m_options.databaseFile);
    m_server.reset(erp::connectPostgres(m_options.databaseFile));
    // An empty processor keeps the server's notices off stderr, where libpq would print them by
    // default.
    PQsetNoticeProcessor(
        m_server.get(), [](void*, const char*) {}, nullptr);
    // A failed look (the server's statement_timeout cancelled it, the server went away) says
    // nothing of what the database holds: it is told as it is.
    const auto look = [&](const char* sql) {
        // Runs a query that must give exactly one row and returns its first column as text. The
        // smart pointer clears the result on the throwing path too.
        std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(m_server.get(), sql), &PQclear);
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1) {
            // The field is null when the failure did not come from the server as an error report,
            // for example after a lost connection; the connection's own message is used then.
            QString why = QString::fromUtf8(PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY));
            if (why.isEmpty())
                why = QString::fromUtf8(PQerrorMessage(m_server.get())).trimmed();
            throw std::runtime_error(
                QStringLiteral("cannot tell whether %1 holds an ERP database: %2")
                    .arg(shown, db::maskPasswords(why, m_options.databaseFile))
                    .toStdString());
        }
        // The value belongs to the result, so it is copied into the QByteArray before `r` is
        // cleared.
        return QByteArray(PQgetvalue(r.get(), 0, 0));
    };
    // init-db holds this lock while it builds the schema: the look waits for it to end, and
    // sees the whole schema or none of it.
    look("SELECT pg_advisory_xact_lock_shared(hashtext('orvex.schema'))");
    // to_regclass gives NULL for a missing table instead of an error, so a failed query and a
    // missing schema stay apart. A boolean arrives as the text "t" or "f".
    if (look("SELECT to_regclass('orvex_fis.empresa') IS NOT NULL") != "t")
        noErpDatabase(shown);
    erp::createPostgresSessionTable(m_server.get());
    // The ERP's own session works in the company the user chose.
    erp::executePostgres(
        m_server.get(),
        QStringLiteral("SELECT orvex.pkg_orvex_set_empresa(%1)").arg(m_options.company).toUtf8());
    m_handle.engine = MP_DB_ENGINE_POSTGRESQL;
    m_handle.connection = m_server.get();
}

void HostSession::openFile()
{
    // Gives a missing file a message of its own before a connection is tried.
    if (::access(core::fileNameToNative(m_options.databaseFile).constData(), F_OK) != 0)
        throw std::runtime_error("database file not found: " +
                                 m_options.databaseFile.toStdString());
    m_connection =
        std::make_unique<erp::Connection>(m_options.databaseFile, erp::Connection::Mode::ReadWrite);
    // The check comes before the two steps that prepare the connection, so a file without the
    // ERP's tables is turned down first.
    requireErpSchema(m_connection->handle(), m_options.databaseFile);
    erp::installEmulation(m_connection->handle());
    erp::createSessionTable(m_connection->handle());
    // The ERP's own session works in the company the user chose.
    const QByteArray setCompany =
        QStringLiteral("SELECT orvex_pkg_orvex_set_empresa(%1)").arg(m_options.company).toUtf8();
    // SQLite has no such function of its own, so it must be on the connection by now; this line
    // cannot move above installEmulation.
    m_connection->execute(setCompany.constData());
    m_handle.engine = MP_DB_ENGINE_SQLITE;
    m_handle.connection = m_connection->handle();
}

// If a step throws, the destructor does not run, but the members already built are destroyed,
// which closes the connection. Loading the library comes last, so no later step can fail and leave
// it loaded.
HostSession::HostSession(const Options& options) : m_options(options)
{
    m_handle.marker = MP_DB_HANDLE_MARKER;
    m_handle.size = sizeof(mp_db_handle);
    if (DatabaseBuilder::isServerAddress(options.databaseFile))
        openServer();
    else
        openFile();

    const QByteArray path = QFile::encodeName(libraryPath());
    // RTLD_NOW makes unresolved functions fail here rather than in the middle of a later call, and
    // RTLD_LOCAL keeps the module's symbols from serving libraries loaded afterwards.
    m_library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
}

HostSession::~HostSession()
{
    // The destructor's body runs before the members are destroyed, so LibExit still finds the
    // connection open. An exception leaving a destructor would end the program, hence the catch.
    try {
        release();
    } catch (...) {
        // Nothing more can be done on the way out.
    }
}

QString HostSession::libraryPath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../lib/libmateriaprima.so"));
}

void* HostSession::symbol(const char* name) const
{
    // After release() m_library is null, so a late lookup throws instead of using an unloaded
    // library.
    void* s = m_library ? dlsym(m_library, name) : nullptr;
    if (!s)
        throw std::runtime_error(std::string("the module does not export ") + name);
    return s;
}

void HostSession::writeSessionRows()
{
    // The order matters: each row also stores its position, counted from 1, so the language goes
    // in as "*BDE*LANGUAGE" with n_value 4.
    const QList<QPair<QString, QString>> rows{
        {QStringLiteral("SERVER NAME"),
         m_server ? m_options.databaseFile : QFileInfo(m_options.databaseFile).absoluteFilePath()},
        {QStringLiteral("USER NAME"), accountName()},
        {QStringLiteral("PASSWORD"), qEnvironmentVariable("ERP_HOST_PASSWORD")},
        {QStringLiteral("LANGUAGE"), QString::number(m_options.language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(m_options.company)},
    };
    if (m_server) {
        int position = 0;
        for (const auto& [name, value] : rows) {
            // These byte arrays have to stay alive through PQexecParams, because `values` holds
            // bare pointers into them.
            const QByteArray n = "*BDE*" + name.toUtf8(), v = value.toUtf8(),
                             p = QByteArray::number(++position);
            const char* values[] = {n.constData(), v.constData(), p.constData()};
            PGresult* r = PQexecParams(m_server.get(),
                                       "INSERT INTO orvex.orvex_session (name, c_value, n_value) "
                                       "VALUES ($1, $2, $3)",
                                       3, nullptr, values, nullptr, nullptr, 0);
            const bool written = PQresultStatus(r) == PGRES_COMMAND_OK;
            // The message lives in the result, so it is copied before PQclear.
            const std::string message = PQresultErrorMessage(r);
            PQclear(r);
            if (!written)
                throw std::runtime_error(message);
        }
        return;
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(m_connection->handle(),
                           "INSERT INTO orvex_session (name, c_value, n_value) VALUES (?, ?, ?)",
                           -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_connection->handle()));
    int position = 0;
    for (const auto& [name, value] : rows) {
        // sqlite refuses new bindings on a statement that has been stepped and not reset; on the
        // first pass the reset has no effect.
        sqlite3_reset(s);
        bindText(s, 1, QStringLiteral("*BDE*") + name);
        bindText(s, 2, value);
        sqlite3_bind_int(s, 3, ++position);
        if (sqlite3_step(s) != SQLITE_DONE) {
            const std::string message = sqlite3_errmsg(m_connection->handle());
            sqlite3_finalize(s);
            throw std::runtime_error(message);
        }
    }
    sqlite3_finalize(s);
}

void HostSession::handOver()
{
    // The rows go in first so that they are on the connection when DBSync receives it. The module
    // gets the address of a member, which stays put because the session cannot be copied.
    writeSessionRows();
    using DBSyncFn = int (*)(intptr_t, const void*, intptr_t);
    auto dbSync = reinterpret_cast<DBSyncFn>(symbol("DBSync"));
    call([&] { return dbSync(0, &m_handle, 0); });
}

void HostSession::call(const std::function<int()>& moduleCall) const
{
    const int status = moduleCall();
    if (status == 0)
        return;
    using LastErrorFn = const char* (*)();
    // The text is asked for right after the failure, before another call into the module, and
    // ModuleFailure carries it together with the status.
    auto lastError = reinterpret_cast<LastErrorFn>(symbol("mp_last_error"));
    throw ModuleFailure(status, lastError());
}

void HostSession::release()
{
    if (!m_library)
        return;
    using ExitFn = int (*)();
    // Looked up with dlsym rather than symbol(), so a library without LibExit is still unloaded
    // instead of raising an error.
    auto libExit = reinterpret_cast<ExitFn>(dlsym(m_library, "LibExit"));
    void* library = m_library;
    // Cleared before LibExit runs, so a second release(), such as the destructor's, returns at
    // once.
    m_library = nullptr;
    if (libExit)
        libExit();
    dlclose(library);
}

} // namespace erp::host
