#pragma once

#include "services/ContractUnit.h"

#include <memory>
#include <vector>

namespace services {

/// What loading the library does for the outside services: registers every contract unit, in
/// unit order, into the process-wide invokable-interface and remotable-type registries, and
/// builds the column-to-JSON tables in their place in that order. Runs once per load: a second
/// call before releaseAll() does nothing.
void registerAll();

/// What unloading does: releases the tables, then drops the registrations, then the units'
/// type information that they point to. Safe to call when nothing is registered.
void releaseAll();

bool isRegistered();

/// The contract units in registration order; empty when nothing is registered.
const std::vector<std::unique_ptr<ContractUnit>>& contractUnits();

} // namespace services
