#pragma once

#include "platform/core/Error.h"

namespace materia_prima {

// A report run that refuses to go on, with the message the user is shown.
class ReportRefusal : public core::Error
{
public:
    explicit ReportRefusal(const QString& message);
};

} // namespace materia_prima
