/*
 * Sends one message per call over a libcurl handle made for that call. send() checks the settings,
 * sets up the handle and blocks in curl_easy_perform(), which calls back on the same thread:
 * readMessage() hands out the message piece by piece, and transferInfo() reports progress and
 * watches the cancel flag and the deadline. Both share the Transfer on send()'s stack. Each
 * libcurl failure ends as a MailError with a text for the user.
 */
#include "platform/mail/SmtpClient.h"

#include "platform/mail/MailAddress.h"
#include "platform/mail/MailError.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace mail {

namespace {

// Lets unique_ptr free both the handle and the recipient list on each way out of send(), the
// exceptions included.
struct CurlDeleter
{
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// What the callbacks see while one message goes out.
struct Transfer
{
    CURL* curl;
    // Held by reference, as is `progress`: send()'s arguments outlive the transfer, so the message
    // is not copied.
    const QByteArray& data;
    qsizetype offset;
    const std::atomic<bool>* cancel;
    const SmtpClient::Progress& progress;
    QDeadlineTimer deadline;
    // Tells the two reasons for an abort apart, since libcurl reports the same code for a cancel
    // and for the deadline.
    bool timedOut = false;
};

size_t readMessage(char* buffer, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    // Never more than the buffer holds or the message has left. Once all is read this is 0, which
    // libcurl takes as the end of the upload.
    const size_t n = std::min(size * count, size_t(t->data.size() - t->offset));
    std::memcpy(buffer, t->data.constData() + t->offset, n);
    t->offset += qsizetype(n);
    return n;
}

// Called at least once a second while the message goes out, also while the server is awaited.
// A cancel or the end of the time limit stops the transfer, and the farewell to the server
// (QUIT, which libcurl awaits on its way out) then gets a second: a server that stopped
// answering holds the sending up no longer.
int transferInfo(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    if (t->progress)
        t->progress(t->offset, t->data.size());
    // Stored before the cancel flag is looked at, so when both apply the sending is reported as
    // timed out.
    t->timedOut = t->deadline.hasExpired();
    if (!t->timedOut && !(t->cancel && t->cancel->load()))
        return 0;
    curl_easy_setopt(t->curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 1L);
    // Any value but 0 makes curl_easy_perform() return CURLE_ABORTED_BY_CALLBACK.
    return 1;
}

void initCurl()
{
    static std::once_flag once;
    // The global setup must come before the first handle and run once; threads that arrive
    // meanwhile wait here until it is done.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

SmtpClient::SmtpClient(SmtpSettings settings) : m_settings(std::move(settings)) {}

void SmtpClient::checkSettings() const
{
    // Throws, so the checks below run in order and the first one that fails gives the user's
    // message.
    const auto refuse = [](const QString& message) {
        throw MailError(MailError::Kind::Refused, message);
    };
    const QUrl url(m_settings.url, QUrl::StrictMode);
    // Tested before the form of the address, so that an empty setting is called missing rather
    // than malformed.
    if (m_settings.url.trimmed().isEmpty())
        refuse(tr("O servidor de e-mail não está configurado."));
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("smtp") && url.scheme() != QLatin1String("smtps")))
        refuse(tr("O endereço do servidor de e-mail deve ser smtp://servidor:porta ou "
                  "smtps://servidor:porta."));
    // A password in the address would show wherever the address is shown.
    if (!url.userInfo().isEmpty())
        refuse(tr("O endereço do servidor de e-mail não pode conter usuário nem senha."));
    if (!MailAddress::isValid(m_settings.from))
        refuse(tr("O remetente configurado não é um endereço de e-mail válido: %1")
                   .arg(m_settings.from));
    // Without TLS the login would cross the network readable, so the pair is refused before any
    // connection.
    if (m_settings.tls == SmtpSettings::Tls::None && !m_settings.user.isEmpty())
        refuse(tr("Um servidor de e-mail sem criptografia não pode receber usuário e senha."));
    if (m_settings.tls == SmtpSettings::Tls::None && url.scheme() == QLatin1String("smtps"))
        refuse(tr("O endereço smtps:// sempre usa criptografia."));
    // Found here, a wrong path is reported by name instead of as a failed connection later.
    if (!m_settings.caFile.isEmpty() && !QFileInfo(m_settings.caFile).isReadable())
        refuse(tr("O arquivo de certificados %1 não pode ser lido.").arg(m_settings.caFile));
}

void SmtpClient::send(const QByteArray& mime, const QStringList& recipients,
                      const std::atomic<bool>* cancel, const Progress& progress) const
{
    checkSettings();
    initCurl();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw MailError(MailError::Kind::Failed,
                        tr("O e-mail não foi enviado: %1").arg(QStringLiteral("curl_easy_init")));
    curl_slist* list = nullptr;
    for (const QString& r : recipients) {
        // libcurl copies the string, so the temporary Latin-1 bytes may go at once.
        if (curl_slist* head = curl_slist_append(list, r.toLatin1().constData()))
            list = head;
    }
    // Owns the whole list from here on. CURLOPT_MAIL_RCPT does not copy it, so it has to live
    // until the transfer is over.
    const std::unique_ptr<curl_slist, CurlDeleter> rcpt(list);
    // The time limit starts to run here, before the connection is made.
    Transfer transfer{curl.get(), mime, 0, cancel, progress, QDeadlineTimer(m_settings.timeoutMs)};
    // Starts empty, so that after a failure an empty buffer shows that libcurl left no text of its
    // own.
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray url = m_settings.url.toUtf8();
    const QByteArray from = m_settings.from.toLatin1();
    const QByteArray user = m_settings.user.toUtf8();
    const QByteArray password = m_settings.password.toUtf8();
    const QByteArray caFile = m_settings.caFile.toLocal8Bit();
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // The connection ends with the transfer, under this handle's settings (see transferInfo).
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, rather than go on
    // unencrypted; that is the CURLE_USE_SSL_FAILED below.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     m_settings.tls == SmtpSettings::Tls::Required ? long(CURLUSESSL_ALL)
                                                                   : long(CURLUSESSL_NONE));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 asks that the certificate carry the server's name; a valid certificate for
    // another host is not enough.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    // Without a user no login is set, even if a password is configured.
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(mime.size()));
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &readMessage);
    curl_easy_setopt(c, CURLOPT_READDATA, &transfer);
    // Progress is off by default, and transferInfo() would then not be called: neither cancel nor
    // deadline would work.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &transferInfo);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // The time limit is kept by transferInfo(); libcurl's own limits stand behind it. The wait
    // for each of the server's answers would otherwise be two minutes whatever the limit.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(m_settings.timeoutMs) + 2000L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(m_settings.timeoutMs));
    // This option takes whole seconds, so the limit is rounded up: 1500 ms gives 2, and 500 ms
    // gives 1 instead of 0.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((m_settings.timeoutMs + 999) / 1000));

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) {
        // The callback may have reported the full size while the answer was still awaited; this
        // call comes after the server has accepted the message.
        if (progress)
            progress(mime.size(), mime.size());
        return;
    }
    // The buffer often holds more detail than the general text for the code, so it goes first.
    const QString cause = QString::fromUtf8(*error ? error : curl_easy_strerror(code)).trimmed();
    const QString server = QUrl(m_settings.url).host();
    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK:
        if (!transfer.timedOut)
            throw MailError(MailError::Kind::Cancelled, tr("O envio do e-mail foi cancelado."));
        // An abort at the deadline gets the same message as a timeout that libcurl found itself.
        [[fallthrough]];
    case CURLE_OPERATION_TIMEDOUT:
        throw MailError(MailError::Kind::Failed,
                        tr("O servidor de e-mail %1 não respondeu em %2 segundos.")
                            .arg(server)
                            .arg((m_settings.timeoutMs + 999) / 1000));
    case CURLE_LOGIN_DENIED:
        throw MailError(MailError::Kind::Failed,
                        tr("O servidor de e-mail %1 recusou o usuário ou a senha.").arg(server));
    case CURLE_USE_SSL_FAILED:
        throw MailError(MailError::Kind::Failed,
                        tr("O servidor de e-mail %1 não oferece conexão criptografada "
                           "(STARTTLS); o e-mail não foi enviado.")
                            .arg(server));
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        throw MailError(
            MailError::Kind::Failed,
            tr("O certificado do servidor de e-mail %1 não foi aceito: %2").arg(server, cause));
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        throw MailError(
            MailError::Kind::Failed,
            tr("Não foi possível conectar ao servidor de e-mail %1: %2").arg(server, cause));
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        throw MailError(MailError::Kind::Failed,
                        tr("O servidor de e-mail %1 encerrou a conexão ou recusou o e-mail: %2")
                            .arg(server, cause));
    default:
        throw MailError(MailError::Kind::Failed,
                        tr("O e-mail não foi enviado pelo servidor %1: %2").arg(server, cause));
    }
}

} // namespace mail
