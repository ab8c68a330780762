#pragma once

#include <exception>

namespace core {

// Ends the current user action at once without a further message. The UI
// dispatcher drops it; everything between the throw and the dispatcher unwinds
// as for any other failure.
class SilentAbort : public std::exception
{
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace core
