#pragma once

#include "materiaprima.h"

// The report run without a screen, for the export of the same purpose.
namespace unattended {

// Validates the request, runs the report and writes the files it asks for.
// Refusals and failures arrive as exceptions carrying the message.
void run(const mp_report_request& request);
// The same, then sends what it wrote by e-mail as `mail` asks (see the export). Addresses,
// subject and the mail server's settings are checked before the report runs.
void send(const mp_report_request& request, const mp_mail_request& mail);

} // namespace unattended
