/*
 * Keeps rows in insertion order and looks keys up by linear scan.
 */
#include "services/MappingTable.h"

namespace services {

void MappingTable::append(const QString& key, std::unique_ptr<TDeDadosParaJSON> entry)
{
    m_rows.emplace_back(key, std::move(entry));
}

int MappingTable::indexOf(const QString& key) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].first == key)
            return int(i);
    return -1;
}

void MappingTable::clear()
{
    // std::vector leaves its element destruction order unspecified, so this loop fixes it.
    for (auto& row : m_rows)
        row.second.reset();
    m_rows.clear();
}

} // namespace services
