/*
 * Finds or creates the role's password setting and derives the salted hash a database stores in
 * its place. An existing setting is read through the shared role_password functions, and a new one
 * is written only on request. The hashing functions use neither the file nor the environment.
 */
#include "erp/RolePassword.h"

#include "base/RolePassword.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <array>
#include <stdexcept>

namespace erp {
namespace {

// With 36 possible symbols, 29 characters carry about 150 bits of randomness.
const int kGeneratedLength = 29;

QString generatedPassword()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString password;
    // bounded(36) gives 0 to 35, which must stay equal to the alphabet's 26 letters and 10 digits.
    for (int i = 0; i < kGeneratedLength; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)]);
    return password;
}

} // namespace

QString rolePasswordFilePath()
{
    return role_password::settingFilePath();
}

QString rolePasswordSetting(bool createIfMissing)
{
    // Read exactly as the module reads it, so both sides agree on one password.
    const QString path = rolePasswordFilePath();
    // An empty variable counts as unset, but an existing file is read even when empty.
    if (!qEnvironmentVariableIsEmpty(role_password::environmentVariable().toLatin1().constData()) ||
        QFileInfo::exists(path))
        return role_password::read();
    if (!createIfMissing)
        return {};

    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error("cannot create the folder of " + path.toStdString());
    QFile file(path);
    // Created with its final permissions and never over an existing file: no other user can
    // read it at any moment, and a setting written meanwhile by another process is kept.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // Another process may have created the file since the check above; its password is the one
        // to use.
        if (QFileInfo::exists(path))
            return role_password::read();
        throw std::runtime_error("cannot create the role password file " + path.toStdString() +
                                 ": " + file.errorString().toStdString());
    }
    const QString password = generatedPassword();
    const QByteArray line = password.toLatin1() + '\n';
    // Removes a partial file, which later calls would otherwise read as the password.
    if (file.write(line) != line.size() || !file.flush()) {
        file.remove();
        throw std::runtime_error("cannot write the role password file " + path.toStdString());
    }
    return password;
}

QByteArray rolePasswordHash(const QByteArray& salt, const QString& password)
{
    // The salt enters as its hex characters, not as raw bytes, matching SET_ROLE's SQL.
    return QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256).toHex();
}

StoredRolePassword storeRolePassword(const QString& password)
{
    if (password.isEmpty())
        throw std::invalid_argument("the role password is empty");
    std::array<quint32, 4> saltWords;
    QRandomGenerator::system()->fillRange(saltWords.data(), saltWords.size());
    StoredRolePassword stored;
    // Four 32-bit words make 16 bytes, hence 32 hex digits.
    stored.salt =
        QByteArray(reinterpret_cast<const char*>(saltWords.data()), sizeof saltWords).toHex();
    stored.hash = rolePasswordHash(stored.salt, password);
    return stored;
}

} // namespace erp
