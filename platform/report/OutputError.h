#pragma once

#include "platform/core/OutputFile.h"

namespace report {

// A report could not be written or sent to its device (file not writable, printer refused).
using OutputError = core::OutputError;

} // namespace report
