/*
 * Builds a throwaway ERP database for the module's tests. The constructor creates the file, then
 * adds the schema, the emulation, the session table and the role password through one host
 * connection, and describes that same connection in handle. A test passes handle to the module and
 * checks the effects from the host's side with scalar. Because handle carries the host's own
 * sqlite3 pointer, the fixture must outlive the module's use of it.
 */
#pragma once

#include "erp/Connection.h"
#include "erp/Emulation.h"
#include "erp/Schema.h"
#include "mp_db_handle.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sqlite3.h>

// The stand-in ERP database in a temporary folder, opened by the test as the
// host would open it, with a handle to pass to the module.
struct ErpFixture
{
    static constexpr const char* rolePassword = "K7Y3D7M9G8P6B2G9L0W9O8S9J6H2J";

    QTemporaryDir dir;
    QString path;
    // Declared after dir, so it is destroyed first: the connection goes before the folder that
    // holds its file.
    std::unique_ptr<erp::Connection> host;
    mp_db_handle handle{};

    ErpFixture()
    {
        path = dir.filePath(QStringLiteral("erp.sqlite"));
        host = std::make_unique<erp::Connection>(path, erp::Connection::Mode::Create);
        erp::createSchema(host->handle());
        erp::installEmulation(host->handle());
        erp::createSessionTable(host->handle());
        erp::setRolePassword(host->handle(), QString::fromLatin1(rolePassword));
        handle.marker = MP_DB_HANDLE_MARKER;
        handle.size = sizeof(mp_db_handle);
        handle.engine = MP_DB_ENGINE_SQLITE;
        handle.connection = host->handle();
    }

    void exec(const QString& sql) { host->execute(sql.toUtf8().constData()); }

    void sessionRow(const QString& name, const QString& value, int position)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(host->handle(),
                           "INSERT INTO orvex_session (name, c_value, n_value) VALUES (?, ?, ?)",
                           -1, &s, nullptr);
        const QByteArray n = name.toUtf8(), v = value.toUtf8();
        // SQLITE_TRANSIENT has SQLite copy the bytes while binding; -1 measures them up to the
        // terminating zero.
        sqlite3_bind_text(s, 1, n.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, v.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 3, position);
        sqlite3_step(s);
        sqlite3_finalize(s);
    }

    // Numbers come back as double, so a count of 3 is 3.0 and toInt() gives 3. NULL, a blob, no
    // row or failing SQL give an invalid QVariant, whose toInt() is 0.
    QVariant scalar(const QString& sql)
    {
        sqlite3_stmt* s = nullptr;
        QVariant v;
        if (sqlite3_prepare_v2(host->handle(), sql.toUtf8().constData(), -1, &s, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW) {
            switch (sqlite3_column_type(s, 0)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                v = sqlite3_column_double(s, 0);
                break;
            case SQLITE_TEXT:
                v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
                break;
            default:
                break;
            }
        }
        sqlite3_finalize(s);
        return v;
    }
};
