#pragma once

#include "platform/db/Param.h"

#include <QStringList>
#include <vector>

namespace db {

// The parameters of a statement, in order of first appearance. Names are
// matched without regard to case; a name used several times in the text is
// one parameter.
class Params
{
public:
    // Rebuilds the list from the names found in a statement; values of
    // parameters that keep their name are kept.
    void rebuild(const QStringList& names);

    int count() const { return int(m_items.size()); }
    Param& at(int i) { return m_items.at(size_t(i)); }
    const Param& at(int i) const { return m_items.at(size_t(i)); }

    // Throws DatabaseError when there is no parameter of that name.
    Param& byName(const QString& name);
    const Param& byName(const QString& name) const;
    Param* find(const QString& name);
    const Param* find(const QString& name) const;

    const std::vector<Param>& items() const { return m_items; }

private:
    std::vector<Param> m_items;
};

} // namespace db
