#pragma once

#include <QString>
#include <optional>

// A secret kept in a file of the user's: the file must belong to the user and be readable by
// its owner only (mode 0600), or it is refused; its first line is the secret.
namespace secret_file {

// The file's first line without the blanks around it; nothing when the file does not exist.
// Throws std::runtime_error naming `what` ("role password") and the file when the file is open
// to others, belongs to someone else, cannot be read or holds an empty line.
std::optional<QString> read(const QString& path, const QString& what);

} // namespace secret_file
