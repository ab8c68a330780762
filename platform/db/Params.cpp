#include "platform/db/Params.h"

#include "platform/db/DatabaseError.h"

namespace db {

void Params::rebuild(const QStringList& names)
{
    std::vector<Param> next;
    for (const QString& n : names) {
        bool seen = false;
        for (const Param& p : next)
            seen = seen || p.name().compare(n, Qt::CaseInsensitive) == 0;
        if (seen)
            continue;
        if (const Param* old = find(n))
            next.push_back(*old);
        else
            next.emplace_back(n);
    }
    m_items = std::move(next);
}

Param* Params::find(const QString& name)
{
    for (Param& p : m_items)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Param* Params::find(const QString& name) const
{
    return const_cast<Params*>(this)->find(name);
}

Param& Params::byName(const QString& name)
{
    if (Param* p = find(name))
        return *p;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

const Param& Params::byName(const QString& name) const
{
    return const_cast<Params*>(this)->byName(name);
}

} // namespace db
