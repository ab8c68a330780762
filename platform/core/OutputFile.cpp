#include "platform/core/OutputFile.h"

#include "platform/core/FileName.h"
#include "platform/core/ProtectedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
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
    return fileNameToNative(path);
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

// The device the content goes through: buffered, written to the descriptor until every byte
// is out (QFile counts a short write as success), and keeping the first error's cause.
class OutputFile::Device : public QIODevice
{
public:
    Device(int fd, const QString& target) : m_fd(fd), m_target(target)
    {
        m_buffer.reserve(kBuffer);
    }
    ~Device() override { closeDescriptor(); }

    int descriptor() const { return m_fd; }
    int failure() const { return m_errno; }

    bool flushBuffer()
    {
        const char* p = m_buffer.constData();
        qsizetype left = m_buffer.size();
        while (left > 0 && m_errno == 0) {
            const ssize_t n = ::write(m_fd, p, size_t(left));
            if (n < 0) {
                if (errno != EINTR)
                    fail(errno);
                continue;
            }
            if (n == 0) {
                fail(EIO);
                break;
            }
            p += n;
            left -= n;
        }
        m_buffer.clear();
        return m_errno == 0;
    }

    void closeDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_errno != 0 || m_fd < 0)
            return -1;
        m_buffer.append(data, size);
        if (m_buffer.size() >= kBuffer && !flushBuffer())
            return -1;
        return size;
    }

private:
    // Writers that report the device's error string name the file and the system's cause.
    void fail(int error)
    {
        m_errno = error;
        setErrorString(QStringLiteral("Cannot write %1: %2").arg(m_target, cause(error)));
    }

    static constexpr qsizetype kBuffer = 1 << 16;
    int m_fd;
    QString m_target;
    int m_errno = 0;
    QByteArray m_buffer;
};

OutputError::OutputError(const QString& message) : Error(message) {}

void OutputFile::check(const QString& target)
{
    if (target.isEmpty())
        throw OutputError(QStringLiteral("No output file named (the file name is empty)"));
    const QFileInfo info(target);
    if (info.fileName().isEmpty() || target.endsWith(u'/'))
        throw OutputError(
            QStringLiteral("Cannot write %1: it names a folder, not a file").arg(target));
    struct stat dir
    {
    };
    const QString folder = info.path();
    if (::stat(native(folder).constData(), &dir) != 0)
        throw OutputError(QStringLiteral("Cannot write %1: folder %2: %3")
                              .arg(target, info.absolutePath(), cause(errno)));
    if (!S_ISDIR(dir.st_mode))
        throw OutputError(
            QStringLiteral("Cannot write %1: %2 is not a folder").arg(target, info.absolutePath()));
    struct stat st
    {
    };
    if (::lstat(native(target).constData(), &st) != 0) {
        if (errno == ENOENT) {
            checkNotProtected(target);
            return;
        }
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
        throw OutputError(QStringLiteral("Cannot write %1: the file is read-only (%2)")
                              .arg(target, cause(EACCES)));
    checkNotProtected(target);
}

void OutputFile::checkNotProtected(const QString& target)
{
    const QString holder = ProtectedFiles::holderOf(target);
    if (!holder.isEmpty())
        throw OutputError(
            QStringLiteral("Cannot write %1: it is %2, which is in use and never replaced")
                .arg(target, holder));
}

bool OutputFile::sameFile(const QString& a, const QString& b)
{
    struct stat sa
    {
    };
    struct stat sb
    {
    };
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
    struct stat da
    {
    };
    struct stat db
    {
    };
    return ::stat(native(ia.path()).constData(), &da) == 0 &&
           ::stat(native(ib.path()).constData(), &db) == 0 && da.st_dev == db.st_dev &&
           da.st_ino == db.st_ino;
}

OutputFile::OutputFile(const QString& target) : m_target(target)
{
    check(target);
    removeStaleParts();

    struct stat st
    {
    };
    m_mode = ::stat(native(target).constData(), &st) == 0 ? int(st.st_mode & 07777)
                                                          : int(0666 & ~currentUmask());

    const QFileInfo info(target);
    const QString pattern =
        QDir(info.path())
            .filePath(partPrefix(info.fileName()) + QString::number(::getpid()) +
                      QStringLiteral("-XXXXXX.part"));
    QByteArray name = native(pattern);
    const int fd = ::mkostemps(name.data(), 5, O_CLOEXEC);
    if (fd < 0)
        throw OutputError(QStringLiteral("Cannot write %1: %2").arg(target, cause(errno)));
    m_part = fileNameFromNative(name);
    m_file = std::make_unique<Device>(fd, target);
    m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

OutputFile::~OutputFile()
{
    m_file.reset();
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

QString OutputFile::partFileName()
{
    m_file->close();
    m_file->closeDescriptor();
    return m_part;
}

void OutputFile::finish()
{
    if (m_finished)
        return;
    if (m_file->descriptor() >= 0) {
        if (!m_file->flushBuffer())
            fail(cause(m_file->failure()));
        syncPart(m_file->descriptor());
    } else {
        // Written by name: synced through a descriptor of its own.
        const int fd = ::open(native(m_part).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            fail(cause(errno));
        try {
            syncPart(fd);
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::close(fd);
    }
    m_finished = true;
}

void OutputFile::syncPart(int fd) const
{
    if (::fchmod(fd, mode_t(m_mode)) != 0)
        fail(cause(errno));
    if (::fsync(fd) != 0)
        fail(cause(errno));
}

void OutputFile::commit()
{
    commitAll({this});
}

void OutputFile::commitAll(const std::vector<OutputFile*>& outputs)
{
    std::vector<OutputFile*> pending;
    for (OutputFile* o : outputs) {
        if (o && !o->m_committed)
            pending.push_back(o);
    }
    // Every output is complete and every target still writable before the first one moves: a
    // target that changed during a long run stops them all, not just itself.
    for (OutputFile* o : pending)
        o->finish();
    for (OutputFile* o : pending) {
        o->m_file->close();
        o->m_file->closeDescriptor();
        check(o->m_target);
    }
    std::vector<OutputFile*> moved;
    try {
        for (OutputFile* o : pending) {
            o->moveIntoPlace();
            moved.push_back(o);
        }
    } catch (...) {
        for (auto o = moved.rbegin(); o != moved.rend(); ++o)
            (*o)->putBack();
        throw;
    }
    for (OutputFile* o : moved)
        o->settle();
}

void OutputFile::moveIntoPlace()
{
    const QByteArray target = native(m_target);
    const QByteArray part = native(m_part);
    // The previous file stays reachable under a second name until every output of the piece of
    // work has moved, so that a later failure can put it back. A link keeps the target in place
    // meanwhile; where the file system has no links, the target moves aside instead.
    struct stat st
    {
    };
    if (::lstat(target.constData(), &st) == 0) {
        const QByteArray keep = part + ".keep";
        ::unlink(keep.constData());
        if (::link(target.constData(), keep.constData()) == 0) {
            m_kept = Kept::Linked;
        } else if (::rename(target.constData(), keep.constData()) == 0) {
            m_kept = Kept::MovedAside;
        } else {
            fail(cause(errno));
        }
    }
    if (::rename(part.constData(), target.constData()) != 0) {
        const int error = errno;
        const QByteArray keep = part + ".keep";
        if (m_kept == Kept::MovedAside)
            ::rename(keep.constData(), target.constData());
        else if (m_kept == Kept::Linked)
            ::unlink(keep.constData());
        m_kept = Kept::Nothing;
        fail(cause(error));
    }
}

void OutputFile::putBack()
{
    const QByteArray target = native(m_target);
    const QByteArray keep = native(m_part) + ".keep";
    if (m_kept == Kept::Nothing) {
        ::unlink(target.constData());
    } else if (::rename(keep.constData(), target.constData()) != 0) {
        // The content moved in stays where it is; the next output of the target removes the
        // kept copy.
        return;
    }
    m_kept = Kept::Nothing;
}

void OutputFile::settle()
{
    if (m_kept != Kept::Nothing)
        ::unlink((native(m_part) + ".keep").constData());
    m_kept = Kept::Nothing;
    m_committed = true;
    // The new name lasts only once the folder itself is on the disk.
    const int dir =
        ::open(native(QFileInfo(m_target).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void OutputFile::removeStaleParts() const
{
    // Read as bytes: names that are not UTF-8 would not survive Qt's decoding.
    const QFileInfo info(m_target);
    const QByteArray folder = native(info.path());
    const QByteArray prefix = native(partPrefix(info.fileName()));
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    static const QRegularExpression tail(
        QStringLiteral("^(\\d+)-[A-Za-z0-9]{6}\\.part(\\.keep)?$"));
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        const QRegularExpressionMatch m = tail.match(QString::fromLatin1(name.mid(prefix.size())));
        if (!m.hasMatch())
            continue;
        const pid_t pid = pid_t(m.captured(1).toLongLong());
        // A part whose writer still runs belongs to that run.
        if (pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH))
            continue;
        struct stat st
        {
        };
        const QByteArray path = folder + '/' + name;
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid())
            ::unlink(path.constData());
    }
    ::closedir(dir);
}

} // namespace core
