#pragma once

#include "erp/host/Command.h"

namespace erp::host {

/// erp-host init-db FILE [--demo] [--seed N] [--lines N] [--force]: creates a stand-in ERP
/// database, empty or with demo data. An existing FILE is replaced only with --force.
class InitDbCommand : public Command
{
public:
    QString name() const override;
    QString summary() const override;
    int run(const QStringList& arguments) override;
};

} // namespace erp::host
