#include "platform/report/Report.h"

namespace report {

Report::Report() = default;

} // namespace report
