/*
 * Looks for the role password in the environment first and in the user's file second, and names
 * both places in the error when neither has it.
 */
#include "base/RolePassword.h"

#include "base/SecretFile.h"

#include <QStandardPaths>
#include <stdexcept>

namespace role_password {

QString environmentVariable()
{
    return QStringLiteral("MATERIAPRIMA_ROLE_PASSWORD");
}

QString settingFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/materiaprima/role-password");
}

QString read()
{
    // An unset variable and an empty one look alike here; both lead on to the file.
    const QByteArray fromEnv = qgetenv(environmentVariable().toLatin1().constData());
    if (!fromEnv.isEmpty())
        return QString::fromUtf8(fromEnv).trimmed();

    const QString path = settingFilePath();
    const std::optional<QString> password =
        secret_file::read(path, QStringLiteral("role password"));
    // Only an absent file gets this far, since secret_file::read() throws for one it refuses.
    if (!password)
        throw std::runtime_error("The database role password is not configured (set " +
                                 environmentVariable().toStdString() + " or create " +
                                 path.toStdString() + ")");
    return *password;
}

} // namespace role_password
