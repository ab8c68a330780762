#include "erp/RolePassword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <stdexcept>

namespace erp {
namespace {

const char kEnvironmentVariable[] = "MATERIAPRIMA_ROLE_PASSWORD";
const int kGeneratedLength = 29;

QString generatedPassword()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString password;
    for (int i = 0; i < kGeneratedLength; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)]);
    return password;
}

QString readPasswordFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the role password file " + path.toStdString() +
                                 ": " + file.errorString().toStdString());
    const QString password = QString::fromUtf8(file.readLine()).trimmed();
    if (password.isEmpty())
        throw std::runtime_error("the role password file " + path.toStdString() +
                                 " holds no password");
    return password;
}

} // namespace

QString rolePasswordFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/materiaprima/role-password");
}

QString rolePasswordSetting(bool createIfMissing)
{
    const QString fromEnvironment = qEnvironmentVariable(kEnvironmentVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;

    const QString path = rolePasswordFilePath();
    if (QFileInfo::exists(path))
        return readPasswordFile(path);
    if (!createIfMissing)
        return {};

    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error("cannot create the folder of " + path.toStdString());
    QFile file(path);
    // Created with its final permissions and never over an existing file: no other user can
    // read it at any moment, and a setting written meanwhile by another process is kept.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (QFileInfo::exists(path))
            return readPasswordFile(path);
        throw std::runtime_error("cannot create the role password file " + path.toStdString() +
                                 ": " + file.errorString().toStdString());
    }
    const QString password = generatedPassword();
    const QByteArray line = password.toLatin1() + '\n';
    if (file.write(line) != line.size() || !file.flush()) {
        file.remove();
        throw std::runtime_error("cannot write the role password file " + path.toStdString());
    }
    return password;
}

} // namespace erp
