#pragma once

#include "erp/DemoData.h"

#include <QString>

#include <optional>

namespace erp::host {

/// Builds a stand-in database file: the schema, the role password of the deployment setting
/// (created when there is none yet) and, when asked, the demo data, with progress on stderr.
class DatabaseBuilder
{
public:
    /// Builds `path`. The file appears there only complete: the work happens in a sibling file
    /// that is renamed into place at the end, replacing a file already at `path`; on failure
    /// the sibling is removed and std::runtime_error thrown.
    static void build(const QString& path, const std::optional<DemoOptions>& demo);
};

} // namespace erp::host
