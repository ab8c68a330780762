#include "platform/soap/SoapError.h"

namespace soap {

SoapError::SoapError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString SoapError::message() const
{
    return QString::fromUtf8(what());
}

} // namespace soap
