/*
 * Checks a message and writes it out as MIME text. check() refuses what could break a header or
 * exceed the size limit, and toMime() relies on that: it writes addresses straight into the header
 * lines. The body and the attachments go out as base64 parts between boundary lines, so their
 * content needs no check.
 */
#include "platform/mail/MailMessage.h"

#include "platform/core/OutputFile.h"
#include "platform/mail/MailAddress.h"
#include "platform/mail/MailError.h"
#include "platform/mail/MimeEncoding.h"

#include <QFile>
#include <QRandomGenerator>

namespace mail {

namespace {

QByteArray randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    // Keeps the low 8 bits of each random number; toHex() then gives two characters per byte, so
    // 12 bytes make 24.
    for (char& c : raw)
        c = char(QRandomGenerator::system()->generate() & 0xff);
    return raw.toHex();
}

QByteArray addressList(const QStringList& addresses)
{
    // Each address after the first goes on a continuation line, whose leading blank keeps it in
    // the same header. Latin-1 loses nothing here, as checked addresses are ASCII.
    return addresses.join(QStringLiteral(",\r\n ")).toLatin1();
}

} // namespace

QString MailMessage::megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1).replace(u'.', u',') +
           QStringLiteral(" MB");
}

void MailMessage::check(qint64 maxAttachmentBytes) const
{
    const auto checkAddress = [](const QString& address, const QString& field) {
        // Comes before isValid() so that a line break is reported as such and not as a bad
        // address.
        MailAddress::checkHeaderText(address, field);
        if (!MailAddress::isValid(address))
            throw MailError(MailError::Kind::Refused,
                            MailAddress::tr("Endereço de e-mail inválido no campo \"%1\": %2")
                                .arg(field, address));
    };
    checkAddress(from, tr("De"));
    if (to.isEmpty())
        throw MailError(MailError::Kind::Refused,
                        tr("Informe ao menos um destinatário no campo \"%1\".").arg(tr("Para")));
    for (const QString& a : to)
        checkAddress(a, tr("Para"));
    for (const QString& a : cc)
        checkAddress(a, tr("Cc"));
    MailAddress::checkHeaderText(subject, tr("Assunto"));
    qint64 total = 0;
    for (const Attachment& a : attachments) {
        MailAddress::checkHeaderText(a.fileName, tr("Anexo"));
        // Counts the raw bytes; base64 makes them about a third longer in the message. A total
        // equal to the limit still passes.
        total += a.content.size();
    }
    if (total > maxAttachmentBytes)
        throw MailError(MailError::Kind::Refused,
                        tr("Os anexos somam %1, acima do limite de %2; o e-mail não foi enviado.")
                            .arg(megabytes(total), megabytes(maxAttachmentBytes)));
}

MailMessage::Attachment MailMessage::Attachment::read(const QString& path, const QString& fileName,
                                                      const QByteArray& mimeType)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::OutputError(
            tr("Não foi possível ler o anexo %1: %2").arg(fileName, file.errorString()));
    return {fileName, mimeType, file.readAll()};
}

QStringList MailMessage::recipients() const
{
    return to + cc;
}

QByteArray MailMessage::toMime(const QDateTime& date) const
{
    // Base64 holds neither '-' nor '_', so no line of a part can be taken for this boundary.
    const QByteArray boundary = "=_mp_" + randomHex(12);
    const QString domain = from.mid(from.lastIndexOf(u'@') + 1);
    QByteArray m;
    m += "Date: " + MimeEncoding::date(date) + "\r\n";
    m += "From: " + from.toLatin1() + "\r\n";
    m += "To: " + addressList(to) + "\r\n";
    if (!cc.isEmpty())
        m += "Cc: " + addressList(cc) + "\r\n";
    m += "Subject: " + MimeEncoding::headerText(subject) + "\r\n";
    m += "Message-ID: <" + randomHex(16) + '.' + QByteArray::number(date.toSecsSinceEpoch()) + '@' +
         domain.toLatin1() + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";

    QString text = body;
    // Brings all line ends to a single \n first, CRLF before lone CR. Otherwise the replacement
    // below would turn "\r\n" into "\r\r\n", and a CRLF would count as two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    m += MimeEncoding::base64Lines(text.replace(u'\n', QStringLiteral("\r\n")).toUtf8());
    for (const Attachment& a : attachments) {
        m += "--" + boundary + "\r\n";
        // The parameter goes on a folded line of its own, which leaves a long file name more room.
        m += "Content-Type: " + a.mimeType + ";\r\n " +
             MimeEncoding::parameter("name", a.fileName) + "\r\n";
        m += "Content-Disposition: attachment;\r\n " +
             MimeEncoding::parameter("filename", a.fileName) + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n\r\n";
        m += MimeEncoding::base64Lines(a.content);
    }
    // The two hyphens after the boundary mark the end of the last part.
    m += "--" + boundary + "--\r\n";
    return m;
}

} // namespace mail
