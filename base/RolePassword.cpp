#include "base/RolePassword.h"

#include <QFile>
#include <QStandardPaths>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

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
    const QByteArray fromEnv = qgetenv(environmentVariable().toLatin1().constData());
    if (!fromEnv.isEmpty())
        return QString::fromUtf8(fromEnv).trimmed();

    const QString path = settingFilePath();
    const QByteArray native = QFile::encodeName(path);
    struct stat st
    {
    };
    if (::stat(native.constData(), &st) != 0)
        throw std::runtime_error("The database role password is not configured (set " +
                                 environmentVariable().toStdString() + " or create " +
                                 path.toStdString() + ")");
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_uid != ::geteuid())
        throw std::runtime_error("The role password file " + path.toStdString() +
                                 " must belong to the user and be readable by its owner only");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The role password file " + path.toStdString() +
                                 " cannot be read");
    const QString password = QString::fromUtf8(file.readLine()).trimmed();
    if (password.isEmpty())
        throw std::runtime_error("The role password file " + path.toStdString() +
                                 " holds no password");
    return password;
}

} // namespace role_password
