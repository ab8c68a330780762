#include "erp/host/DatabaseBuilder.h"

#include "erp/Connection.h"
#include "erp/Emulation.h"
#include "erp/PostgresCopy.h"
#include "erp/PostgresSchema.h"
#include "erp/RolePassword.h"
#include "erp/Schema.h"
#include "platform/core/OutputFile.h"
#include "platform/db/PasswordMask.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <cstdio>
#include <stdexcept>

namespace erp::host {
namespace {

void fill(const QString& path, const std::optional<DemoOptions>& demo)
{
    const Connection connection(path, Connection::Mode::Create);
    createSchema(connection.handle());
    setRolePassword(connection.handle(), rolePasswordSetting(true));
    if (!demo)
        return;

    DemoOptions options = *demo;
    QElapsedTimer clock;
    clock.start();
    qint64 lastReport = 0;
    options.progress = [&](qint64 done, qint64 total) {
        const qint64 now = clock.elapsed();
        if (done < total && now - lastReport < 2000)
            return;
        lastReport = now;
        std::fprintf(stderr, "demo data: %3d%% (%lld of %lld priced lines, %.1f s)\n",
                     total > 0 ? int(done * 100 / total) : 100, static_cast<long long>(done),
                     static_cast<long long>(total), double(now) / 1000.0);
        std::fflush(stderr);
    };
    fillDemo(connection.handle(), options);
    std::fprintf(stderr, "demo data: done in %.1f s\n", double(clock.elapsed()) / 1000.0);
}

} // namespace

void DatabaseBuilder::build(const QString& path, const std::optional<DemoOptions>& demo)
{
    // Built in a hidden file of its own beside FILE (never one this run did not create), synced
    // to the disk, and renamed over FILE in one step, so that a reader never sees half a
    // database and a failure leaves the previous file as it was.
    core::OutputFile output(path);
    fill(output.partFileName(), demo);
    output.commit();
}

bool DatabaseBuilder::isServerAddress(const QString& name)
{
    return name.startsWith(QLatin1String("postgresql://")) ||
           name.startsWith(QLatin1String("postgres://"));
}

QString DatabaseBuilder::displayAddress(const QString& uri)
{
    return db::maskPasswords(uri);
}

void DatabaseBuilder::buildOnServer(const QString& uri, const std::optional<DemoOptions>& demo,
                                    bool replace)
{
    // The rows are made as for a file, in a private folder, and copied over: the same seed
    // gives the same rows on either engine.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("cannot make a temporary folder: " +
                                 folder.errorString().toStdString());
    const QString path = folder.filePath(QStringLiteral("erp.sqlite"));
    fill(path, demo);
    const Connection rows(path, Connection::Mode::ReadOnly);
    createPostgresSchema(uri, replace, [&](PGconn* server) {
        std::fprintf(stderr, "copying to the server...\n");
        std::fflush(stderr);
        copyToPostgres(rows.handle(), server);
    });
}

} // namespace erp::host
