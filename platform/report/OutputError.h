#pragma once

#include <QString>
#include <stdexcept>

namespace report {

// A report could not be written or sent to its device (file not writable, printer refused).
class OutputError : public std::runtime_error
{
public:
    explicit OutputError(const QString& message);

    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace report
