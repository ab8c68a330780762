#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace core {

// Files that no output of this process may replace while someone holds them open: a database
// and the files its engine keeps beside it (journal, write-ahead log, shared memory). Writing
// a report over one of those would destroy the data other connections committed. Every
// OutputFile asks here before it writes, so the refusal holds for every way of choosing a file
// (command line, C request, save dialog). Thread-safe.
class ProtectedFiles
{
public:
    struct Entry
    {
        QString name;        // the file, as the system names it (need not exist yet)
        QString description; // what it is, for the message: "the database /data/erp.sqlite"
    };

    // Protects `entries` until the returned registration is handed to remove().
    static std::uint64_t add(const QList<Entry>& entries);
    static void remove(std::uint64_t registration);
    // What `target` is among the protected files, however it is spelled (another path, a
    // hard link), or an empty text when it is none of them.
    static QString holderOf(const QString& target);
};

} // namespace core
