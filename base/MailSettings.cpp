/*
 * Turns environment variables into the SMTP settings for a sending. read() fetches them trimmed,
 * checks the TLS choice and the numbers, and stops at the first value it cannot use. The password
 * is treated apart: it is not trimmed here and may come from a file instead.
 */
#include "base/MailSettings.h"

#include "base/SecretFile.h"
#include "platform/mail/MailError.h"

#include <QStandardPaths>
#include <cmath>

namespace {

QString variable(const char* name)
{
    return QString::fromUtf8(qgetenv(name)).trimmed();
}

[[noreturn]] void refuse(const char* name, const QString& value)
{
    throw mail::MailError(mail::MailError::Kind::Refused,
                          MailSettings::tr("A configuração %1 não aceita o valor \"%2\".")
                              .arg(QLatin1String(name), value));
}

// A positive number of the variable `name`, `fallback` when it is not set.
double positive(const char* name, double fallback, double largest)
{
    const QString text = variable(name);
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0 || value > largest)
        refuse(name, text);
    return value;
}

} // namespace

QString MailSettings::passwordFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/materiaprima/smtp-password");
}

mail::SmtpSettings MailSettings::read()
{
    mail::SmtpSettings s;
    s.url = variable("MP_SMTP_URL");
    s.user = variable("MP_SMTP_USER");
    s.from = variable("MP_SMTP_FROM");
    s.caFile = variable("MP_SMTP_CA_FILE");
    // Case does not matter. No value or "required" leaves s.tls at its default, and a refusal
    // quotes the text as it was typed.
    const QString tls = variable("MP_SMTP_TLS").toLower();
    if (tls == QLatin1String("none"))
        s.tls = mail::SmtpSettings::Tls::None;
    else if (!tls.isEmpty() && tls != QLatin1String("required"))
        refuse("MP_SMTP_TLS", variable("MP_SMTP_TLS"));
    // Seconds become milliseconds: 0.5 gives 500, and the limit of 3600 gives 3,600,000, well
    // within an int.
    s.timeoutMs = int(std::lround(positive("MP_SMTP_TIMEOUT", 120, 3600) * 1000));
    // Counts 1024 * 1024 bytes to the megabyte, so the default of 20 is 20,971,520 bytes.
    s.maxAttachmentBytes =
        qint64(std::llround(positive("MP_SMTP_MAX_ATTACHMENT_MB", 20, 1024) * 1024 * 1024));
    // The password is taken as it is: blanks may be part of it.
    s.password = QString::fromUtf8(qgetenv("MP_SMTP_PASSWORD"));
    // The file is consulted only for a login without a password in the environment. A missing file
    // leaves the password empty; a refused one throws.
    if (s.password.isEmpty() && !s.user.isEmpty())
        s.password = secret_file::read(passwordFilePath(), QStringLiteral("mail password"))
                         .value_or(QString());
    return s;
}
