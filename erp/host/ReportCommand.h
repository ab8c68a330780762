#pragma once

#include "erp/host/Command.h"

namespace erp::host {

// erp-host report FILE --style sintetico|analitico --from DD/MM/YYYY
// --to DD/MM/YYYY [filters] [--json OUT] [--pdf OUT]: plays the ERP running
// the report of the module without its screen.
class ReportCommand : public Command
{
public:
    QString name() const override;
    QString summary() const override;
    int run(const QStringList& arguments) override;
    bool showsWindows() const override { return true; }
};

} // namespace erp::host
