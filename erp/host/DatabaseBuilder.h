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

    /// Whether `name` is the address of a PostgreSQL database (postgresql://USER@HOST:PORT/DB)
    /// rather than a file.
    static bool isServerAddress(const QString& name);
    // The address as messages show it: any password it carries masked.
    static QString displayAddress(const QString& uri);

    /// Builds the ERP's schemas, the role password and the demo data on the PostgreSQL
    /// database `uri`, in one transaction. Throws erp::SchemaExists when the database already
    /// holds the ERP's schema and `replace` is false, std::runtime_error on other failures.
    static void buildOnServer(const QString& uri, const std::optional<DemoOptions>& demo,
                              bool replace);
};

} // namespace erp::host
