/*
 * Passes the text to core::Error and keeps the kind beside it.
 */
#include "platform/mail/MailError.h"

namespace mail {

MailError::MailError(Kind kind, const QString& message) : core::Error(message), m_kind(kind) {}

} // namespace mail
