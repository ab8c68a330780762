#pragma once

#include <stdexcept>
#include <string>

namespace erp::host {

// A call into the module that failed: its status (MP_ERROR_...) and its message.
class ModuleFailure : public std::runtime_error
{
public:
    ModuleFailure(int status, const std::string& message)
        : std::runtime_error(message), m_status(status)
    {
    }

    int status() const { return m_status; }

private:
    int m_status;
};

} // namespace erp::host
