#pragma once

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A real mail server for a test (mail_server.py on aiosmtpd, on a free port of 127.0.0.1) with a
// self-signed certificate made for it, and the messages it received read back by Python's email
// package (read_mail.py). The server ends with this object, or with the test's process.
class MailServer
{
public:
    static constexpr const char* user = "relatorios";
    static constexpr const char* password = "s3nha-de-teste";

    // Mode as mail_server.py takes it: starttls, implicit, plain, drop, stall.
    explicit MailServer(const QString& mode = QStringLiteral("starttls"))
    {
        m_out = m_dir.filePath(QStringLiteral("received"));
        QDir().mkpath(m_out);
        const QString cert = certificate();
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments({script("mail_server.py"), "--out", m_out, "--cert", cert, "--key",
                                m_dir.filePath(QStringLiteral("key.pem")), "--user", user,
                                "--password", password, "--mode", mode});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (m_process.waitForReadyRead(20000)) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("PORT "))
                m_port = line.mid(5).toInt();
        }
        m_scheme = mode == QLatin1String("implicit") ? "smtps" : "smtp";
    }
    ~MailServer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool started() const { return m_port > 0; }
    QString url() const { return QStringLiteral("%1://127.0.0.1:%2").arg(m_scheme).arg(m_port); }
    QString caFile() const { return m_dir.filePath(QStringLiteral("cert.pem")); }

    // The messages received so far, oldest first, as read_mail.py reads them, with the envelope
    // under "envelope".
    QList<QJsonObject> messages() const
    {
        QList<QJsonObject> list;
        const QDir dir(m_out);
        for (const QString& eml :
             dir.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
            QProcess reader;
            reader.start(QStringLiteral("/usr/bin/python3"),
                         {script("read_mail.py"), dir.filePath(eml)});
            reader.waitForFinished(60000);
            QJsonObject m = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
            QFile envelope(dir.filePath(QString(eml).replace(QStringLiteral(".eml"), ".json")));
            if (envelope.open(QIODevice::ReadOnly))
                m.insert(QStringLiteral("envelope"),
                         QJsonDocument::fromJson(envelope.readAll()).object());
            list << m;
        }
        return list;
    }

private:
    static QString script(const char* name)
    {
        return QStringLiteral(MAIL_TEST_SCRIPTS "/") + QLatin1String(name);
    }

    QString certificate()
    {
        const QString cert = m_dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.setStandardOutputFile(QProcess::nullDevice());
        openssl.setStandardErrorFile(QProcess::nullDevice());
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                       m_dir.filePath(QStringLiteral("key.pem")), "-out", cert});
        openssl.waitForFinished(60000);
        return cert;
    }

    QTemporaryDir m_dir;
    QString m_out;
    QProcess m_process;
    QString m_scheme;
    int m_port = 0;
};
