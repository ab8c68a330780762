#pragma once

#include <QString>

// The password of the database role the module enables on a connection of
// its own. It is a deployment setting, never part of the program: the
// environment variable MATERIAPRIMA_ROLE_PASSWORD, or else the file
// "materiaprima/role-password" in the user's configuration folder, which must
// be readable by its owner only. A file that others may read is refused.
namespace role_password {

QString environmentVariable();
QString settingFilePath();
// Throws std::runtime_error when the setting is missing or unsafe.
QString read();

} // namespace role_password
