#pragma once

#include "materiaprima.h"

// The report run without a screen, for the export of the same purpose.
namespace unattended {

// Validates the request, runs the report and writes the files it asks for.
// Refusals and failures arrive as exceptions carrying the message.
void run(const mp_report_request& request);

} // namespace unattended
