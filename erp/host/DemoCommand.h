#pragma once

#include "erp/host/Command.h"

namespace erp::host {

/// erp-host demo [--lines N]: makes sure the user's demo database exists, creating it with
/// demo data when missing, and shows what it holds.
class DemoCommand : public Command
{
public:
    QString name() const override;
    QString summary() const override;
    int run(const QStringList& arguments) override;
};

} // namespace erp::host
