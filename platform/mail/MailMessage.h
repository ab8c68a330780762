#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace mail {

// One message: sender, recipients, subject, a text body and attachments, written as a MIME
// message (multipart/mixed) by toMime().
class MailMessage
{
    Q_DECLARE_TR_FUNCTIONS(MailMessage)

public:
    struct Attachment
    {
        // The name the recipient sees; any characters but line breaks and control characters.
        QString fileName;
        // "application/pdf"
        QByteArray mimeType;
        QByteArray content;

        // The file at `path`, attached as `fileName`. Throws core::OutputError when it cannot
        // be read.
        static Attachment read(const QString& path, const QString& fileName,
                               const QByteArray& mimeType);
    };

    // The types of what the reports attach.
    static constexpr const char* kPdf = "application/pdf";
    static constexpr const char* kWorkbook =
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    static constexpr const char* kJson = "application/json";

    QString from;
    QStringList to;
    QStringList cc;
    QString subject;
    QString body;
    std::vector<Attachment> attachments;

    // Throws MailError (Refused) with the reason when the message may not go out: no
    // recipient, an address that is not one, a line break or control character in a header
    // field (subject, addresses, attachment names), or attachments that together exceed
    // `maxAttachmentBytes`.
    void check(qint64 maxAttachmentBytes) const;
    // The envelope's recipients: To, then Cc.
    QStringList recipients() const;
    // The message as it is sent, dated `date`, with a new Message-ID; lines end in CRLF and
    // none is longer than 998 characters. Call check() first.
    QByteArray toMime(const QDateTime& date) const;

    // The size shown in messages about attachments: "2,5 MB".
    static QString megabytes(qint64 bytes);
};

} // namespace mail
