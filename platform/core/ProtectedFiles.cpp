/*
 * Keeps groups of file entries under numbered registrations in one mutex-guarded map, which
 * holderOf() searches for a target.
 */
#include "platform/core/ProtectedFiles.h"

#include "platform/core/OutputFile.h"

#include <QMutex>
#include <map>

namespace core {

namespace {

struct Registry
{
    QMutex lock;
    std::uint64_t next = 1;
    std::map<std::uint64_t, QList<ProtectedFiles::Entry>> entries;
};

Registry& registry()
{
    // Built on first use, so a caller running during static initialisation finds it ready.
    static Registry r;
    return r;
}

} // namespace

std::uint64_t ProtectedFiles::add(const QList<Entry>& entries)
{
    Registry& r = registry();
    QMutexLocker locked(&r.lock);
    // Ids start at 1 and go up, so remove(0) or a repeated remove() erases nothing.
    const std::uint64_t id = r.next++;
    r.entries.emplace(id, entries);
    return id;
}

void ProtectedFiles::remove(std::uint64_t registration)
{
    Registry& r = registry();
    QMutexLocker locked(&r.lock);
    r.entries.erase(registration);
}

QString ProtectedFiles::holderOf(const QString& target)
{
    Registry& r = registry();
    QMutexLocker locked(&r.lock);
    for (const auto& [id, entries] : r.entries) {
        for (const Entry& e : entries) {
            // Looked up on disk at each call, so a journal created after add() still matches.
            if (OutputFile::sameFile(target, e.name))
                return e.description;
        }
    }
    return {};
}

} // namespace core
