#include "platform/core/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

QString cause(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// The process's file-creation mask, read without changing it (umask() would change it for
// every thread of the host while it is being read).
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:"))
                return mode_t(std::strtol(line.mid(6).trimmed().constData(), nullptr, 8));
        }
    }
    return 022;
}

// Whether the permission bits that apply to this process allow writing. The superuser is held
// to the bits as well: a file marked read-only is left alone whoever runs the program.
bool writableByBits(const struct stat& st)
{
    const uid_t uid = geteuid();
    if (st.st_uid == uid)
        return st.st_mode & S_IWUSR;
    if (st.st_gid == getegid())
        return st.st_mode & S_IWGRP;
    return st.st_mode & S_IWOTH;
}

QString partPrefix(const QString& fileName)
{
    return u'.' + fileName + u'.';
}

} // namespace

OutputError::OutputError(const QString& message) : std::runtime_error(message.toStdString())
{
}

void OutputFile::check(const QString& target)
{
    if (target.isEmpty())
        throw OutputError(QStringLiteral("No output file named (the file name is empty)"));
    const QFileInfo info(target);
    if (info.fileName().isEmpty() || target.endsWith(u'/'))
        throw OutputError(QStringLiteral("Cannot write %1: it names a folder, not a file").arg(target));
    struct stat dir{};
    const QString folder = info.absolutePath();
    if (::stat(native(folder).constData(), &dir) != 0)
        throw OutputError(
            QStringLiteral("Cannot write %1: folder %2: %3").arg(target, folder, cause(errno)));
    if (!S_ISDIR(dir.st_mode))
        throw OutputError(
            QStringLiteral("Cannot write %1: %2 is not a folder").arg(target, folder));
    struct stat st{};
    if (::lstat(native(target).constData(), &st) != 0) {
        if (errno == ENOENT)
            return;
        throw OutputError(QStringLiteral("Cannot write %1: %2").arg(target, cause(errno)));
    }
    if (S_ISDIR(st.st_mode))
        throw OutputError(QStringLiteral("Cannot write %1: it is a folder").arg(target));
    if (S_ISLNK(st.st_mode))
        throw OutputError(
            QStringLiteral("Cannot write %1: it is a symbolic link, which is never replaced")
                .arg(target));
    if (!S_ISREG(st.st_mode))
        throw OutputError(
            QStringLiteral("Cannot write %1: it is not a regular file (a device, pipe or socket), "
                           "which is never replaced")
                .arg(target));
    if (!writableByBits(st))
        throw OutputError(
            QStringLiteral("Cannot write %1: the file is read-only (%2)").arg(target, cause(EACCES)));
}

bool OutputFile::sameFile(const QString& a, const QString& b)
{
    struct stat sa{};
    struct stat sb{};
    const bool ea = ::stat(native(a).constData(), &sa) == 0;
    const bool eb = ::stat(native(b).constData(), &sb) == 0;
    if (ea && eb)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (ea || eb)
        return false;
    // Neither exists yet: the same name in the same folder.
    const QFileInfo ia(a);
    const QFileInfo ib(b);
    if (ia.fileName() != ib.fileName())
        return false;
    struct stat da{};
    struct stat db{};
    return ::stat(native(ia.absolutePath()).constData(), &da) == 0 &&
           ::stat(native(ib.absolutePath()).constData(), &db) == 0 && da.st_dev == db.st_dev &&
           da.st_ino == db.st_ino;
}

OutputFile::OutputFile(const QString& target) : m_target(target)
{
    check(target);
    removeStaleParts();

    struct stat st{};
    m_mode = ::stat(native(target).constData(), &st) == 0 ? int(st.st_mode & 07777)
                                                           : int(0666 & ~currentUmask());

    const QFileInfo info(target);
    const QString pattern = QDir(info.absolutePath())
                                .filePath(partPrefix(info.fileName()) +
                                          QString::number(::getpid()) + QStringLiteral("-XXXXXX.part"));
    QByteArray name = native(pattern);
    const int fd = ::mkostemps(name.data(), 5, O_CLOEXEC);
    if (fd < 0)
        throw OutputError(QStringLiteral("Cannot write %1: %2").arg(target, cause(errno)));
    m_part = QFile::decodeName(name);
    m_file = std::make_unique<QFile>();
    if (!m_file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(name.constData());
        throw OutputError(
            QStringLiteral("Cannot write %1: %2").arg(target, m_file->errorString()));
    }
}

OutputFile::~OutputFile()
{
    if (m_file)
        m_file->close();
    if (!m_committed && !m_part.isEmpty())
        ::unlink(native(m_part).constData());
}

QIODevice& OutputFile::device()
{
    return *m_file;
}

void OutputFile::fail(const QString& why) const
{
    throw OutputError(QStringLiteral("Cannot write %1: %2").arg(m_target, why));
}

void OutputFile::finish()
{
    if (m_finished)
        return;
    if (m_file->error() != QFileDevice::NoError)
        fail(m_file->errorString());
    if (!m_file->flush())
        fail(m_file->errorString());
    const int fd = m_file->handle();
    if (::fchmod(fd, mode_t(m_mode)) != 0)
        fail(cause(errno));
    if (::fsync(fd) != 0)
        fail(cause(errno));
    m_finished = true;
}

void OutputFile::commit()
{
    if (m_committed)
        return;
    finish();
    m_file->close();
    // The target may have changed since it was checked.
    check(m_target);
    if (::rename(native(m_part).constData(), native(m_target).constData()) != 0)
        fail(cause(errno));
    m_committed = true;
    // The new name lasts only once the folder itself is on the disk.
    const int dir = ::open(native(QFileInfo(m_target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void OutputFile::removeStaleParts() const
{
    const QFileInfo info(m_target);
    const QDir dir(info.absolutePath());
    const QString prefix = partPrefix(info.fileName());
    static const QRegularExpression tail(QStringLiteral("^(\\d+)-[A-Za-z0-9]{6}\\.part$"));
    const QStringList names =
        dir.entryList({prefix + QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = tail.match(name.mid(prefix.size()));
        if (!m.hasMatch())
            continue;
        const pid_t pid = pid_t(m.captured(1).toLongLong());
        // A part whose writer still runs belongs to that run.
        if (pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH))
            continue;
        struct stat st{};
        const QByteArray path = native(dir.filePath(name));
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid())
            ::unlink(path.constData());
    }
}

} // namespace core
