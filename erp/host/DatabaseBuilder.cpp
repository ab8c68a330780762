#include "erp/host/DatabaseBuilder.h"

#include "erp/Connection.h"
#include "erp/Emulation.h"
#include "erp/RolePassword.h"
#include "erp/Schema.h"

#include <QElapsedTimer>
#include <QFile>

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
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    try {
        fill(partial, demo);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // rename(2) replaces the target in one step, so a reader never sees half a database.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) !=
        0) {
        QFile::remove(partial);
        throw std::runtime_error("cannot move the new database to " + path.toStdString());
    }
}

} // namespace erp::host
