#pragma once

#include "platform/core/Error.h"

#include <QString>
#include <memory>
#include <vector>

class QIODevice;

namespace core {

// An output that could not be written or sent to its device: the message names the file (or
// device) and the cause.
class OutputError : public Error
{
public:
    explicit OutputError(const QString& message);
};

// A file that is written whole or not at all. The content goes to a hidden file beside the
// target (".NAME.PID-XXXXXX.part"); finish() flushes it and syncs it to the disk, commit()
// renames it over the target. Until then the previous file stays as it was, and a failure or
// the destruction of an uncommitted output removes the hidden file. Hidden files of the same
// target left behind by runs that died are removed when the next output of it starts.
//
// A target that exists and is not a regular file (a folder, a device, a pipe, a symbolic link)
// or that its permissions mark read-only for this process is refused, never replaced. A new
// file gets the permissions of any new file of the process; a replaced one keeps its own.
class OutputFile
{
public:
    // Checks the target and opens the hidden file. Throws OutputError.
    explicit OutputFile(const QString& target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Where the content goes until commit(); open for writing.
    QIODevice& device();
    // For content that another library writes by file name (a database engine): closes the
    // device and returns the name of the hidden file to write instead. finish() and commit()
    // then sync and move what was written there.
    QString partFileName();
    // Flushes and syncs the content. Throws OutputError with the cause ("No space left
    // on device"). Call it for every output of one piece of work before committing any.
    void finish();
    // Renames the finished content over the target (finishing it first when needed).
    void commit();
    // Commits the outputs of one piece of work all or none: finishes each, checks every target
    // again, then renames them one after the other; when a rename fails, the targets renamed
    // before it get their previous content back (or are removed when they are new). Null
    // entries and committed outputs are passed over.
    static void commitAll(const std::vector<OutputFile*>& outputs);

    const QString& target() const { return m_target; }

    // Throws OutputError when `target` may not be written: empty name, missing folder,
    // an existing target that is not a regular file or is read-only, or a file in use that
    // must never be replaced (ProtectedFiles). Nothing is created.
    static void check(const QString& target);
    // True when both names lead to the same existing file, or name the same new file in the
    // same folder, however they are spelled.
    static bool sameFile(const QString& a, const QString& b);

private:
    enum class Kept
    {
        Nothing,
        Linked,
        MovedAside
    };

    static void checkNotProtected(const QString& target);
    [[noreturn]] void fail(const QString& cause) const;
    void moveIntoPlace();
    void putBack();
    void settle();
    void removeStaleParts() const;
    void syncPart(int fd) const;

    class Device;

    QString m_target;
    QString m_part;
    std::unique_ptr<Device> m_file;
    int m_mode = 0;
    Kept m_kept = Kept::Nothing;
    bool m_finished = false;
    bool m_committed = false;
};

} // namespace core
