#pragma once

#include "mp_db_handle.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <libpq-fe.h>

// The server the tests run against: MP_TEST_PG_URI (tools/with-postgres.sh starts one and sets
// it). Without it the PostgreSQL tests are skipped, unless MP_REQUIRE_POSTGRES=1 (the test
// scripts) makes that a failure.
#define MP_REQUIRE_POSTGRES_SERVER()                                                               \
    do {                                                                                           \
        if (PostgresFixture::uri().isEmpty()) {                                                    \
            if (qEnvironmentVariable("MP_REQUIRE_POSTGRES") == QLatin1String("1"))                 \
                QFAIL("MP_TEST_PG_URI is not set, and MP_REQUIRE_POSTGRES=1 asks for the "         \
                      "PostgreSQL tests (run them through tools/with-postgres.sh)");               \
            QSKIP("No PostgreSQL server: MP_TEST_PG_URI is not set (tools/with-postgres.sh "       \
                  "runs a command beside one)");                                                   \
        }                                                                                          \
    } while (0)

// A connection of the "host" (the test) to the server, working in a schema of its own that is
// dropped again at the end, with a handle ready to pass to the module.
struct PostgresFixture
{
    PGconn* host = nullptr;
    QByteArray schema;
    mp_db_handle handle{};

    static QString uri() { return qEnvironmentVariable("MP_TEST_PG_URI"); }

    static PGconn* connect()
    {
        PGconn* c = PQconnectdb(uri().toUtf8().constData());
        if (PQstatus(c) != CONNECTION_OK)
            qFatal("cannot connect to %s: %s", qPrintable(uri()), PQerrorMessage(c));
        // The server's notices (a schema dropped with its tables) say nothing to a test.
        PQsetNoticeProcessor(
            c, [](void*, const char*) {}, nullptr);
        return c;
    }

    PostgresFixture()
    {
        static int made = 0;
        host = connect();
        schema = "mp_test_" + QByteArray::number(QCoreApplication::applicationPid()) + '_' +
                 QByteArray::number(++made);
        exec("CREATE SCHEMA " + schema + "; SET search_path TO " + schema);
        handle.marker = MP_DB_HANDLE_MARKER;
        handle.size = sizeof(mp_db_handle);
        handle.engine = MP_DB_ENGINE_POSTGRESQL;
        handle.connection = host;
    }

    ~PostgresFixture()
    {
        // Another connection drops the schema: the host's may have been broken on purpose.
        PQfinish(host);
        PGconn* c = connect();
        PQclear(PQexec(c, ("DROP SCHEMA " + schema + " CASCADE").constData()));
        PQfinish(c);
    }

    // Runs statements on the host's connection; a failure fails the test.
    void exec(const QByteArray& sql)
    {
        PGresult* r = PQexec(host, sql.constData());
        const ExecStatusType s = PQresultStatus(r);
        const QByteArray message = PQresultErrorMessage(r);
        PQclear(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            QFAIL(message.constData());
    }

    // The text of the first cell of a statement run on the host's connection.
    QString value(const QByteArray& sql)
    {
        PGresult* r = PQexec(host, sql.constData());
        const QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0
                              ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                              : QStringLiteral("<failed: %1>").arg(PQresultErrorMessage(r));
        PQclear(r);
        return v;
    }
};
