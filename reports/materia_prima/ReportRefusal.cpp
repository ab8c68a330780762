/*
 * Passes the refusal's message on to core::Error unchanged.
 */
#include "reports/materia_prima/ReportRefusal.h"

namespace materia_prima {

ReportRefusal::ReportRefusal(const QString& message) : core::Error(message) {}

} // namespace materia_prima
