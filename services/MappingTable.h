#pragma once

#include "services/TDeDadosParaJSON.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace services {

/// A list of key strings each paired with a mapping entry that the list owns: unsorted,
/// duplicates allowed, rows in insertion order.
class MappingTable
{
public:
    void append(const QString& key, std::unique_ptr<TDeDadosParaJSON> entry);
    int count() const { return int(m_rows.size()); }
    QString key(int row) const { return m_rows.at(std::size_t(row)).first; }
    const TDeDadosParaJSON* entry(int row) const
    {
        return m_rows.at(std::size_t(row)).second.get();
    }
    /// The first row whose key is `key`, or -1.
    int indexOf(const QString& key) const;
    /// Destroys the entries from the first row to the last, then empties the list.
    void clear();

private:
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> m_rows;
};

} // namespace services
