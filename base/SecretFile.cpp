/*
 * Reads a one-line secret from a file after checking who owns it and who may open it.
 */
#include "base/SecretFile.h"

#include <QFile>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace secret_file {

std::optional<QString> read(const QString& path, const QString& what)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st
    {
    };
    // Any failure of stat() counts as "no file", which leaves the caller to decide what a missing
    // secret means.
    if (::stat(native.constData(), &st) != 0)
        return std::nullopt;
    const std::string name = "The " + what.toStdString() + " file " + path.toStdString();
    // Modes 0600 and 0400 pass; 0640 is refused for its group bit.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_uid != ::geteuid())
        throw std::runtime_error(name +
                                 " must belong to the user and be readable by its owner only");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(name + " cannot be read");
    // readLine() keeps the line's end, which trimmed() removes.
    const QString secret = QString::fromUtf8(file.readLine()).trimmed();
    if (secret.isEmpty())
        throw std::runtime_error(name + " holds no password");
    return secret;
}

} // namespace secret_file
