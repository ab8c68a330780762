#include "platform/mail/MailAddress.h"
#include "platform/mail/MailError.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/MimeEncoding.h"

#include <QTest>
#include <functional>

using mail::MailError;
using mail::MailMessage;

Q_DECLARE_METATYPE(std::function<void(MailMessage&)>)

namespace {

MailMessage sample()
{
    MailMessage m;
    m.from = QStringLiteral("relatorios@frigorifico.com.br");
    m.to = {QStringLiteral("gerente@frigorifico.com.br")};
    m.cc = {QStringLiteral("compras@frigorifico.com.br")};
    m.subject = QStringLiteral("Reporting Matéria-Prima – Sintético – 01/03/2026 a 31/03/2026");
    m.body = QStringLiteral("Segue o relatório.\nAtenciosamente");
    m.attachments.push_back(
        {QStringLiteral("Relatório março.pdf"), "application/pdf", QByteArray(5000, 'x')});
    return m;
}

// The text of a header made of encoded words, decoded.
QString decodeWords(const QByteArray& header)
{
    QString text;
    for (QByteArray word : header.split('\n')) {
        word = word.trimmed();
        if (!word.startsWith("=?UTF-8?B?") || !word.endsWith("?="))
            return QStringLiteral("<not an encoded word: %1>").arg(QString::fromLatin1(word));
        const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
        const QString part = QString::fromUtf8(bytes);
        if (part.contains(QChar::ReplacementCharacter))
            return QStringLiteral("<a character split between words>");
        text += part;
    }
    return text;
}

} // namespace

// The message as the server receives it, written without a mail library: what each header
// may hold and how the parts are encoded. Read back whole by Python's email package in the
// SMTP client's test.
class TestMailMessage : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "gerente@frigorifico.com.br" << true;
        QTest::newRow("plus and dots") << "joao.silva+relatorios@mail.example.org" << true;
        QTest::newRow("single label domain") << "root@localhost" << true;
        QTest::newRow("no at") << "gerente.frigorifico.com.br" << false;
        QTest::newRow("no local part") << "@frigorifico.com.br" << false;
        QTest::newRow("no domain") << "gerente@" << false;
        QTest::newRow("two ats") << "a@b@c.com" << false;
        QTest::newRow("leading dot") << ".gerente@x.com" << false;
        QTest::newRow("double dot") << "ge..rente@x.com" << false;
        QTest::newRow("empty label") << "gerente@x..com" << false;
        QTest::newRow("hyphen ends label") << "gerente@x-.com" << false;
        QTest::newRow("space") << "ge rente@x.com" << false;
        QTest::newRow("display name") << "Gerente <gerente@x.com>" << false;
        QTest::newRow("non-ascii") << "joão@x.com" << false;
        QTest::newRow("line break") << "a@x.com\r\nBcc: b@y.com" << false;
        QTest::newRow("too long") << QString(250, u'a') + "@x.com" << false;
    }
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(mail::MailAddress::isValid(address), valid);
    }

    void addressLists()
    {
        QCOMPARE(mail::MailAddress::parseList(" a@x.com; b@y.org ,, ;", "Para"),
                 QStringList({"a@x.com", "b@y.org"}));
        QVERIFY(mail::MailAddress::parseList("  ", "Cc").isEmpty());
        try {
            mail::MailAddress::parseList("a@x.com, nobody", "Cc");
            QFAIL("an entry that is not an address was taken");
        } catch (const MailError& e) {
            QCOMPARE(e.kind(), MailError::Kind::Refused);
            QVERIFY2(e.message().contains("\"Cc\"") && e.message().contains("nobody"),
                     qPrintable(e.message()));
        }
    }

    // Every field that goes into a header is refused with a line break in it, however it
    // arrives; a message that fits is taken.
    void refusals_data()
    {
        QTest::addColumn<std::function<void(MailMessage&)>>("change");
        QTest::addColumn<QString>("expected");
        using F = std::function<void(MailMessage&)>;
        QTest::newRow("fits") << F([](MailMessage&) {}) << QString();
        QTest::newRow("subject CRLF")
            << F([](MailMessage& m) { m.subject += "\r\nBcc: intruso@mal.com"; }) << "\"Assunto\"";
        QTest::newRow("subject LF")
            << F([](MailMessage& m) { m.subject += "\nX-A: b"; }) << "\"Assunto\"";
        QTest::newRow("subject CR")
            << F([](MailMessage& m) { m.subject += "\rX-A: b"; }) << "\"Assunto\"";
        QTest::newRow("subject line separator")
            << F([](MailMessage& m) { m.subject += QChar::LineSeparator; }) << "\"Assunto\"";
        QTest::newRow("to with a header")
            << F([](MailMessage& m) { m.to << "a@x.com\r\nBcc: b@y.com"; }) << "\"Para\"";
        QTest::newRow("cc not an address")
            << F([](MailMessage& m) { m.cc << "compras"; }) << "\"Cc\": compras";
        QTest::newRow("from not an address")
            << F([](MailMessage& m) { m.from = "relatorios"; }) << "\"De\"";
        QTest::newRow("attachment name")
            << F([](MailMessage& m) { m.attachments[0].fileName = "a.pdf\r\nX-B: c"; })
            << "\"Anexo\"";
        QTest::newRow("no recipient") << F([](MailMessage& m) { m.to.clear(); }) << "\"Para\"";
        QTest::newRow("attachments over the limit") << F([](MailMessage& m) {
            m.attachments.push_back({"b.xlsx", "application/zip", QByteArray(5001, 'y')});
        }) << "acima do limite de 0,0 MB";
        QTest::newRow("attachments at the limit") << F([](MailMessage& m) {
            m.attachments.push_back({"b.xlsx", "application/zip", QByteArray(5000, 'y')});
        }) << QString();
    }
    void refusals()
    {
        QFETCH(std::function<void(MailMessage&)>, change);
        QFETCH(QString, expected);
        MailMessage m = sample();
        change(m);
        try {
            m.check(10000);
            QVERIFY2(expected.isEmpty(), "a message that may not go out was taken");
        } catch (const MailError& e) {
            QCOMPARE(e.kind(), MailError::Kind::Refused);
            QVERIFY2(!expected.isEmpty() && e.message().contains(expected),
                     qPrintable(e.message()));
        }
    }

    // Non-ASCII text goes into encoded words of at most 75 characters on lines of their own,
    // each holding whole characters, which read back as the text.
    void encodedHeaders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("encoded");
        QTest::newRow("ascii") << "Monthly report 03/2026" << false;
        QTest::newRow("ascii that looks encoded") << "=?UTF-8?B?eA==?=" << true;
        QTest::newRow("accents") << "Reporting Matéria-Prima – Sintético – Frigorífico São João"
                                 << true;
        QTest::newRow("four-byte characters") << QString::fromUtf8("🐂🐄").repeated(30) << true;
        QTest::newRow("long ascii") << QString(950, u'a') << true;
    }
    void encodedHeaders()
    {
        QFETCH(QString, text);
        QFETCH(bool, encoded);
        const QByteArray header = mail::MimeEncoding::headerText(text);
        if (!encoded) {
            QCOMPARE(header, text.toLatin1());
            return;
        }
        for (const QByteArray& line : header.split('\n'))
            QVERIFY2(line.trimmed().size() <= 75, line.constData());
        QCOMPARE(decodeWords(header), text);
    }

    void parameters()
    {
        QCOMPARE(mail::MimeEncoding::parameter("filename", "march.pdf"),
                 QByteArray("filename=\"march.pdf\""));
        QCOMPARE(mail::MimeEncoding::parameter("filename", "Relatório \"março\".pdf"),
                 QByteArray("filename*=UTF-8''Relat%C3%B3rio%20%22mar%C3%A7o%22.pdf"));
    }

    void dates()
    {
        const QDateTime saoPaulo(QDate(2026, 12, 15), QTime(20, 49, 34), Qt::OffsetFromUTC,
                                 -3 * 3600);
        QCOMPARE(mail::MimeEncoding::date(saoPaulo), QByteArray("Tue, 15 Dec 2026 20:49:34 -0300"));
        const QDateTime utc(QDate(2026, 3, 1), QTime(6, 0), Qt::UTC);
        QCOMPARE(mail::MimeEncoding::date(utc), QByteArray("Sun, 1 Mar 2026 06:00:00 +0000"));
    }

    void mimeLines()
    {
        MailMessage m = sample();
        m.body = QStringLiteral("linha 1\nlinha 2\r\n.\r\nlinha 4\r");
        m.attachments.push_back(
            {"big.bin", "application/octet-stream", QByteArray(300000, '\xff')});
        const QDateTime now = QDateTime::currentDateTime();
        const QByteArray mime = m.toMime(now);
        QVERIFY(mime.endsWith("--\r\n"));
        QVERIFY2(!mime.contains('\r') || mime.count('\r') == mime.count('\n'),
                 "a line break that is not CRLF");
        QVERIFY(!QByteArray(mime).replace("\r\n", "").contains('\n'));
        for (const QByteArray& line : mime.split('\n'))
            QVERIFY(line.size() <= 998);
        const auto header = [](const QByteArray& mime, const QByteArray& name) {
            const qsizetype at = mime.indexOf("\r\n" + name + ": ");
            return mime.mid(at + 2, mime.indexOf("\r\n", at + 2) - at - 2);
        };
        QVERIFY(header(mime, "Message-ID").endsWith("@frigorifico.com.br>"));
        QVERIFY(header(mime, "Message-ID") != header(m.toMime(now), "Message-ID"));
        QCOMPARE(header(mime, "MIME-Version"), QByteArray("MIME-Version: 1.0"));
        QCOMPARE(header(mime, "To"), QByteArray("To: gerente@frigorifico.com.br"));
    }
};

QTEST_GUILESS_MAIN(TestMailMessage)
#include "test_mail_message.moc"
