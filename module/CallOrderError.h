#pragma once

#include <stdexcept>
#include <string>

namespace lifecycle {

// An export called out of the order the host must keep: before DBSync handed a connection
// over, after LibExit, or from another thread than the session's.
class CallOrderError : public std::logic_error
{
public:
    explicit CallOrderError(const std::string& message) : std::logic_error(message) {}
};

} // namespace lifecycle
