#pragma once

#include "platform/mail/SmtpSettings.h"

#include <QCoreApplication>
#include <QString>

// The module's mail server, a deployment setting read from the environment when a report is
// sent (nothing of it is stored by the module):
//   MP_SMTP_URL       smtp://HOST[:PORT] (STARTTLS required) or smtps://HOST[:PORT]
//   MP_SMTP_USER      the login, when the server asks for one
//   MP_SMTP_PASSWORD  its password; else the file "materiaprima/smtp-password" in the user's
//                     configuration folder, readable by its owner only
//   MP_SMTP_FROM      the sender's address
//   MP_SMTP_CA_FILE   trusted certificates (PEM) in place of the system's store
//   MP_SMTP_TLS       "required" (the default) or "none" (plain SMTP, only without a login)
//   MP_SMTP_TIMEOUT   the time limit of one sending in seconds (120)
//   MP_SMTP_MAX_ATTACHMENT_MB  the largest size of a message's attachments together (20)
class MailSettings
{
    Q_DECLARE_TR_FUNCTIONS(MailSettings)

public:
    // Throws mail::MailError (Refused) naming the variable whose value cannot be used, or
    // std::runtime_error for a password file that is open to others.
    static mail::SmtpSettings read();
    static QString passwordFilePath();
};
