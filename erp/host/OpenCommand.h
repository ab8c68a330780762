#pragma once

#include "erp/host/Command.h"

namespace erp::host {

// erp-host open FILE [--company N] [--language N] [--modeless]: plays the ERP
// opening the report screen of the module on FILE.
class OpenCommand : public Command
{
public:
    QString name() const override;
    QString summary() const override;
    int run(const QStringList& arguments) override;
    bool showsWindows() const override { return true; }
};

} // namespace erp::host
