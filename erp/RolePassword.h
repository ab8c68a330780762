#pragma once

#include <QByteArray>
#include <QString>

namespace erp {

// The password of the database role ORVEX_USER is a deployment setting, shared by the
// stand-in database (which checks it) and the module (which enables the role with it):
//
// 1. the environment variable MATERIAPRIMA_ROLE_PASSWORD when it is set and not empty;
// 2. otherwise the first line of the file materiaprima/role-password under the user's
//    configuration folder (QStandardPaths::GenericConfigLocation), readable by its owner only.

/// The file of the setting, whether it exists or not.
QString rolePasswordFilePath();

/// The role password, or an empty string when neither source holds one and `createIfMissing`
/// is false. With `createIfMissing`, a missing setting is created: a random password of 29
/// upper-case letters and digits written to the file, which is created with the permissions
/// 0600 from the start. Throws std::runtime_error when the file cannot be read or written, or
/// holds no password.
QString rolePasswordSetting(bool createIfMissing);

/// How the stand-in database keeps a role password: SHA-256 of SAL followed by the password,
/// both as hex text.
QByteArray rolePasswordHash(const QByteArray& salt, const QString& password);

struct StoredRolePassword
{
    QByteArray salt;
    QByteArray hash;
};

/// A new random salt and the hash of `password` with it. Throws std::invalid_argument when
/// the password is empty.
StoredRolePassword storeRolePassword(const QString& password);

} // namespace erp
