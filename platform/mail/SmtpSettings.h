#pragma once

#include <QString>
#include <QtGlobal>

namespace mail {

// Where and how mail leaves. The password is kept in memory only: nothing here writes it
// anywhere, and no message of the mail layer shows it.
struct SmtpSettings
{
    enum class Tls
    {
        // smtp:// must switch to TLS with STARTTLS, smtps:// is TLS from the start; a server
        // that offers no STARTTLS is refused.
        Required,
        // Plain SMTP for a relay on a trusted network; refused together with a login, so that a
        // password never travels in the clear.
        None
    };

    // smtp://HOST[:PORT] or smtps://HOST[:PORT]; no user or password in it.
    QString url;
    QString user;
    QString password;
    // The sender's address (envelope and From).
    QString from;
    // A file of trusted certificates (PEM) used instead of the system's store; empty for the
    // system's store. The server's certificate and name are always verified.
    QString caFile;
    Tls tls = Tls::Required;
    // The time limit of one sending, connection included.
    int timeoutMs = 120000;
    // The largest size of all attachments of one message together.
    qint64 maxAttachmentBytes = 20 * 1024 * 1024;
};

} // namespace mail
