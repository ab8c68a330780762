#pragma once

#include "erp/TableDescription.h"

namespace erp {

/// The tables of the ERP that the module reaches, in the order they are made; both the SQLite
/// and the PostgreSQL stand-in are rendered from it.
const std::vector<Table>& erpTables();

/// The secondary indexes of erpTables(), in the order they are made.
const std::vector<Index>& erpIndexes();

} // namespace erp
