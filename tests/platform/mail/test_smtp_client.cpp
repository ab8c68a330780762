#include "mail/MailServer.h"
#include "platform/mail/MailError.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/SmtpClient.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTest>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using mail::MailError;
using mail::SmtpClient;
using mail::SmtpSettings;

namespace {

SmtpSettings settingsFor(const MailServer& server)
{
    SmtpSettings s;
    s.url = server.url();
    s.user = QString::fromLatin1(MailServer::user);
    s.password = QString::fromLatin1(MailServer::password);
    s.from = QStringLiteral("relatorios@frigorifico.com.br");
    s.caFile = server.caFile();
    s.timeoutMs = 10000;
    return s;
}

mail::MailMessage message()
{
    mail::MailMessage m;
    m.from = QStringLiteral("relatorios@frigorifico.com.br");
    m.to = {QStringLiteral("gerente@frigorifico.com.br"), QStringLiteral("diretor@example.org")};
    m.cc = {QStringLiteral("compras@frigorifico.com.br")};
    m.subject = QStringLiteral("Reporting Matéria-Prima – Sintético – 01/03/2026 a 31/03/2026 – "
                               "Frigorífico São João Ltda. – um assunto longo o bastante para "
                               "ocupar mais de uma palavra codificada");
    m.body = QStringLiteral("Bom dia,\nsegue o relatório do mês.\n.\nAtenciosamente");
    QByteArray bytes(200000, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7919) % 251);
    m.attachments.push_back(
        {QStringLiteral("Relatório – março.bin"), "application/octet-stream", bytes});
    return m;
}

} // namespace

// The SMTP client against a real server on this machine: what arrives and how every kind of
// failure reads. The password must show in no message.
class TestSmtpClient : public QObject
{
    Q_OBJECT

private slots:
    void arrives_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("STARTTLS") << "starttls";
        QTest::newRow("implicit TLS") << "implicit";
    }
    void arrives()
    {
        QFETCH(QString, mode);
        MailServer server(mode);
        QVERIFY(server.started());
        const mail::MailMessage m = message();
        const QByteArray mime = m.toMime(QDateTime::currentDateTime());
        qint64 lastSent = -1;
        SmtpClient(settingsFor(server))
            .send(mime, m.recipients(), nullptr, [&](qint64 sent, qint64 total) {
                QVERIFY(sent >= lastSent && total == mime.size());
                lastSent = sent;
            });
        QCOMPARE(lastSent, mime.size());

        const QList<QJsonObject> received = server.messages();
        QCOMPARE(received.size(), 1);
        const QJsonObject r = received.first();
        const QJsonObject envelope = r.value("envelope").toObject();
        QCOMPARE(envelope.value("login").toString(), QString::fromLatin1(MailServer::user));
        QCOMPARE(envelope.value("mail_from").toString(), m.from);
        QCOMPARE(envelope.value("rcpt_tos").toArray().toVariantList(),
                 QVariant(m.recipients()).toList());
        QCOMPARE(r.value("defects").toInt(), 0);
        QCOMPARE(r.value("bare_lf").toBool(), false);
        const QJsonObject h = r.value("headers").toObject();
        QCOMPARE(h.value("Subject").toString(), m.subject);
        QCOMPARE(h.value("To").toString(), m.to.join(", "));
        QCOMPARE(h.value("Cc").toString(), m.cc.first());
        QVERIFY(!h.value("Date").toString().isEmpty());
        QVERIFY(h.value("Message-ID").toString().endsWith("@frigorifico.com.br>"));
        // The text travels in its canonical form, lines ended by CRLF.
        QCOMPARE(r.value("body").toString().trimmed().replace("\r\n", "\n"), m.body);
        const QJsonArray attachments = r.value("attachments").toArray();
        QCOMPARE(attachments.size(), 1);
        QCOMPARE(attachments[0].toObject().value("filename").toString(), m.attachments[0].fileName);
        QCOMPARE(attachments[0].toObject().value("size").toInt(), 200000);
    }

    // Each failure says what went wrong, sends nothing, never shows the password, and ends
    // within the time limit.
    void failures_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("refused login") << "starttls"
                                       << "errada-123" << true << "recusou o usuário ou a senha";
        QTest::newRow("certificate not trusted")
            << "starttls" << QString() << false << "O certificado do servidor";
        QTest::newRow("no STARTTLS offered") << "plain" << QString() << true << "(STARTTLS)";
        QTest::newRow("connection dropped") << "drop" << QString() << true << "encerrou a conexão";
        QTest::newRow("no answer") << "stall" << QString() << true << "não respondeu em 2 segundos";
    }
    void failures()
    {
        QFETCH(QString, mode);
        QFETCH(QString, password);
        QFETCH(bool, trusted);
        QFETCH(QString, expected);
        MailServer server(mode);
        QVERIFY(server.started());
        SmtpSettings s = settingsFor(server);
        if (!password.isEmpty())
            s.password = password;
        if (!trusted)
            s.caFile.clear(); // the system's store, which does not hold the test's certificate
        s.timeoutMs = 1500;
        const mail::MailMessage m = message();
        QElapsedTimer clock;
        clock.start();
        try {
            SmtpClient(s).send(m.toMime(QDateTime::currentDateTime()), m.recipients());
            QFAIL("the message was sent");
        } catch (const MailError& e) {
            QCOMPARE(e.kind(), MailError::Kind::Failed);
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
            QVERIFY2(!e.message().contains(s.password), "the password is in the message");
        }
        QVERIFY(clock.elapsed() < 8000);
        QVERIFY(server.messages().isEmpty());
    }

    void nothingListens()
    {
        // A port that was free a moment ago, and that nothing listens on now.
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        QVERIFY(::bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0);
        QVERIFY(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0);
        ::close(probe);
        const int port = ntohs(address.sin_port);
        SmtpSettings s;
        s.url = QStringLiteral("smtp://127.0.0.1:%1").arg(port);
        s.from = QStringLiteral("a@x.com");
        s.timeoutMs = 1500;
        QVERIFY_THROWS_EXCEPTION(MailError, SmtpClient(s).send("x", {"b@y.com"}));
    }

    void cancelled()
    {
        MailServer server(QStringLiteral("stall"));
        QVERIFY(server.started());
        SmtpSettings s = settingsFor(server);
        std::atomic<bool> cancel = false;
        QElapsedTimer clock;
        clock.start();
        try {
            SmtpClient(s).send("Subject: x\r\n\r\nx\r\n", {"b@y.com"}, &cancel,
                               [&](qint64, qint64) {
                                   if (clock.elapsed() > 300)
                                       cancel = true;
                               });
            QFAIL("the message was sent");
        } catch (const MailError& e) {
            QCOMPARE(e.kind(), MailError::Kind::Cancelled);
        }
        QVERIFY(clock.elapsed() < 5000);
    }

    // Settings that cannot be used are refused before any connection; none echoes a password.
    void settingsRefused_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("tls");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("expected");
        const int required = int(SmtpSettings::Tls::Required);
        const int none = int(SmtpSettings::Tls::None);
        QTest::newRow("no server") << ""
                                   << "" << required << "a@x.com"
                                   << "não está configurado";
        QTest::newRow("other scheme") << "http://mail.x.com"
                                      << "" << required << "a@x.com"
                                      << "smtp://servidor:porta";
        QTest::newRow("login in the address") << "smtp://u:segredo@mail.x.com"
                                              << "" << required << "a@x.com"
                                              << "usuário nem senha";
        QTest::newRow("login without TLS") << "smtp://mail.x.com"
                                           << "u" << none << "a@x.com"
                                           << "sem criptografia";
        QTest::newRow("bad sender") << "smtp://mail.x.com"
                                    << "" << required << "relatorios"
                                    << "remetente";
    }
    void settingsRefused()
    {
        QFETCH(QString, url);
        QFETCH(QString, user);
        QFETCH(int, tls);
        QFETCH(QString, from);
        QFETCH(QString, expected);
        SmtpSettings s;
        s.url = url;
        s.user = user;
        s.password = QStringLiteral("segredo");
        s.tls = SmtpSettings::Tls(tls);
        s.from = from;
        try {
            SmtpClient(s).checkSettings();
            QFAIL("settings taken");
        } catch (const MailError& e) {
            QCOMPARE(e.kind(), MailError::Kind::Refused);
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
            QVERIFY(!e.message().contains("segredo"));
        }
    }
};

QTEST_GUILESS_MAIN(TestSmtpClient)
#include "test_smtp_client.moc"
