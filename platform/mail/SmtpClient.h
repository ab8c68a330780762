#pragma once

#include "platform/mail/SmtpSettings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>
#include <atomic>
#include <functional>

namespace mail {

// Sends a finished message to an SMTP server with libcurl: TLS as the settings require (STARTTLS
// on smtp://, TLS from the start on smtps://), the server's certificate and name verified
// against the system's store or the configured file, AUTH with the settings' login, all of it
// within the settings' time limit. One object may send from any one thread at a time; it holds
// no connection between sendings.
class SmtpClient
{
    Q_DECLARE_TR_FUNCTIONS(SmtpClient)

public:
    // Bytes of the message handed to the server so far, of `total`.
    using Progress = std::function<void(qint64 sent, qint64 total)>;

    explicit SmtpClient(SmtpSettings settings);

    // Throws MailError (Refused) when the settings cannot be used: no server, an address that
    // is not smtp:// or smtps:// or that carries a login, a sender that is not an address, a
    // login without TLS, a certificate file that cannot be read.
    void checkSettings() const;
    // Sends `mime` from the settings' sender to `recipients`, checking the settings first.
    // Blocks until the server has taken the message, or throws MailError: Failed with the
    // reason (refused login, a recipient refused, the connection lost, the time limit), or
    // Cancelled once `cancel` (may be null) turns true. `progress` (may be empty) is called on
    // the sending thread.
    void send(const QByteArray& mime, const QStringList& recipients,
              const std::atomic<bool>* cancel = nullptr, const Progress& progress = {}) const;

    const SmtpSettings& settings() const { return m_settings; }

private:
    SmtpSettings m_settings;
};

} // namespace mail
