#pragma once

#include "platform/core/Error.h"

namespace mail {

// A message that was not sent, with the reason as the user reads it. Refused: the message itself
// was turned down before any connection (an address, a header, an attachment's size); Failed: the
// server or the connection failed; Cancelled: the user stopped the sending.
class MailError : public core::Error
{
public:
    enum class Kind
    {
        Refused,
        Failed,
        Cancelled
    };

    MailError(Kind kind, const QString& message);

    Kind kind() const noexcept { return m_kind; }

private:
    Kind m_kind;
};

} // namespace mail
