#include "reports/materia_prima/ReportRefusal.h"

namespace materia_prima {

ReportRefusal::ReportRefusal(const QString& message) : m_message(message), m_utf8(message.toUtf8())
{
}

} // namespace materia_prima
