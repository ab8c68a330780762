/*
 * Places the demo database under the user's data folder and creates it there once; a file that
 * already exists is left alone, whatever number of lines is asked for.
 */
#include "erp/host/DemoDatabase.h"

#include "erp/host/DatabaseBuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace erp::host {

QString DemoDatabase::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/materiaprima/erp-demo.sqlite");
}

bool DemoDatabase::ensure(qint64 lines)
{
    const QString file = path();
    if (QFileInfo::exists(file))
        return false;
    // mkpath also succeeds when the folder exists already. DatabaseBuilder works in a sibling of
    // the final file, so the folder must be there first.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        throw std::runtime_error("cannot create the folder of " + file.toStdString());
    DemoOptions options;
    options.lines = lines;
    DatabaseBuilder::build(file, options);
    return true;
}

} // namespace erp::host
