#pragma once

#include "mp_db_handle.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

// A database file in a temporary folder, opened by the "host" (the test)
// through the sqlite3 API, with a handle ready to pass to the module.
struct SqliteFixture
{
    QTemporaryDir dir;
    QString path;
    sqlite3* host = nullptr;
    mp_db_handle handle{};

    SqliteFixture()
    {
        path = dir.filePath(QStringLiteral("erp.sqlite"));
        sqlite3_open(path.toUtf8().constData(), &host);
        handle.marker = MP_DB_HANDLE_MARKER;
        handle.size = sizeof(mp_db_handle);
        handle.engine = MP_DB_ENGINE_SQLITE;
        handle.connection = host;
    }
    ~SqliteFixture() { sqlite3_close(host); }

    void exec(const char* sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(host, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            const QByteArray msg(err ? err : "?");
            sqlite3_free(err);
            QFAIL(msg.constData());
        }
    }

    qint64 count(const char* table)
    {
        const QByteArray sql = QByteArray("SELECT count(*) FROM ") + table;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(host, sql.constData(), -1, &s, nullptr);
        qint64 n = -1;
        if (s && sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return n;
    }
};
