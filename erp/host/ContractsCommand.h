#pragma once

#include "erp/host/Command.h"

namespace erp::host {

/// erp-host contracts [--wsdl DIR]: registers the outside services' contracts as the module
/// does at load, prints the registries (interfaces, operations, actions, types per namespace,
/// counts per unit) and with --wsdl writes one WSDL 1.1 document per service into DIR.
class ContractsCommand : public Command
{
public:
    QString name() const override;
    QString summary() const override;
    int run(const QStringList& arguments) override;
};

} // namespace erp::host
