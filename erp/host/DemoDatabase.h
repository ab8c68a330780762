#pragma once

#include <QString>

namespace erp::host {

/// The user's demo database: erp-demo.sqlite in materiaprima/ under the user's data folder
/// (QStandardPaths::GenericDataLocation), the stand-in ERP that the host's commands run on
/// when they are given no other.
class DemoDatabase
{
public:
    static constexpr qint64 DefaultLines = 20000;

    static QString path();
    /// Creates the demo database, with `lines` priced slaughter lines, when it does not exist
    /// yet; returns whether it did. Throws std::runtime_error when the creation fails.
    static bool ensure(qint64 lines);
};

} // namespace erp::host
