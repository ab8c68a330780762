#include "mail/MailServer.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// The report sent by e-mail without a screen, as a scheduled job sends it: erp-host loads the
// module, which runs the report, writes it and sends it to a real mail server on this machine.
class TestReportMail : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString db;

    struct Run
    {
        int status = -1;
        QString out;
        QString err;
    };

    // erp-host with the mail settings of `server` (and `extra` over them; an empty value
    // removes the variable).
    Run host(const QStringList& args, const MailServer* server,
             const QHash<QString, QString>& extra = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (server) {
            env.insert(QStringLiteral("MP_SMTP_URL"), server->url());
            env.insert(QStringLiteral("MP_SMTP_USER"), QString::fromLatin1(MailServer::user));
            env.insert(QStringLiteral("MP_SMTP_PASSWORD"),
                       QString::fromLatin1(MailServer::password));
            env.insert(QStringLiteral("MP_SMTP_FROM"),
                       QStringLiteral("relatorios@frigorifico.com.br"));
            env.insert(QStringLiteral("MP_SMTP_CA_FILE"), server->caFile());
            env.insert(QStringLiteral("MP_SMTP_TIMEOUT"), QStringLiteral("3"));
        }
        for (auto i = extra.cbegin(); i != extra.cend(); ++i) {
            if (i.value().isEmpty())
                env.remove(i.key());
            else
                env.insert(i.key(), i.value());
        }
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ERP_HOST_PATH), args);
        Run r;
        if (!p.waitForFinished(300000))
            return r;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        return r;
    }

    QStringList march(const char* style = "sintetico")
    {
        return {"report", db, "--style", style, "--from", "01/03/2026", "--to", "31/03/2026"};
    }

    static int pdfPages(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        p.waitForFinished(60000);
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
            if (line.startsWith(QLatin1String("Pages:")))
                return line.mid(6).trimmed().toInt();
        return -1;
    }

private slots:
    void initTestCase()
    {
        db = dir.filePath(QStringLiteral("erp.sqlite"));
        QCOMPARE(host({"init-db", db, "--demo", "--lines", "3000"}, nullptr).status, 0);
    }

    // The synthetic report to two recipients and a copy, with its workbook: the PDF that
    // arrives is the one written, the workbook holds the report's three sections.
    void sinteticoWithWorkbook()
    {
        MailServer server;
        QVERIFY(server.started());
        const QString pdf = dir.filePath(QStringLiteral("março.pdf"));
        const Run r = host(march() << "--pdf" << pdf << "--mail-to"
                                   << "gerente@frigorifico.com.br, diretor@example.org"
                                   << "--mail-cc"
                                   << "compras@frigorifico.com.br"
                                   << "--mail-workbook",
                           &server);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains("sent the report"), qPrintable(r.out));
        QVERIFY(!r.out.contains(MailServer::password) && !r.err.contains(MailServer::password));

        const QList<QJsonObject> received = server.messages();
        QCOMPARE(received.size(), 1);
        const QJsonObject m = received.first();
        QCOMPARE(m.value("envelope").toObject().value("rcpt_tos").toArray().size(), 3);
        QCOMPARE(m.value("defects").toInt(), 0);
        const QString subject = m.value("headers").toObject().value("Subject").toString();
        QVERIFY2(subject.startsWith(QStringLiteral(
                     "Reporting Matéria-Prima – Sintético – 01/03/2026 a 31/03/2026 – (01) - ")),
                 qPrintable(subject));
        const QJsonArray attachments = m.value("attachments").toArray();
        QCOMPARE(attachments.size(), 2);
        const QJsonObject sentPdf = attachments[0].toObject();
        QCOMPARE(sentPdf.value("filename").toString(), QStringLiteral("março.pdf"));
        QCOMPARE(sentPdf.value("pages").toInt(), pdfPages(pdf));
        QCOMPARE(sentPdf.value("size").toInt(), int(QFileInfo(pdf).size()));
        const QJsonObject workbook = attachments[1].toObject();
        QCOMPARE(
            workbook.value("filename").toString(),
            QStringLiteral("Reporting Matéria-Prima - Sintético - 01-03-2026 a 31-03-2026.xlsx"));
        const QJsonObject sheets = workbook.value("sheets").toObject();
        QCOMPARE(sheets.keys(), QStringList({"Abate", "Compras", "Resumo por Prazo de Pagamento"}));
        QVERIFY(sheets.value("Abate").toInt() > 1);
    }

    // The analytic report of the month before today's, in English, with a subject of the
    // user's and the password from the user's file: nothing written but what is sent.
    void previousMonthInEnglish()
    {
        MailServer server;
        QVERIFY(server.started());
        QDir().mkpath(dir.filePath(QStringLiteral("config/materiaprima")));
        QFile secret(dir.filePath(QStringLiteral("config/materiaprima/smtp-password")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write(QByteArray(MailServer::password) + '\n');
        secret.close();
        secret.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const auto removeSecret = qScopeGuard([&] { secret.remove(); });
        const QString json = dir.filePath(QStringLiteral("previous.json"));
        const Run r = host({"report", db, "--style", "analitico", "--previous-month", "--json",
                            json, "--language", "3", "--mail-to", "gerente@frigorifico.com.br",
                            "--mail-subject", "Compras do mês – fornecedores"},
                           &server, {{"MP_SMTP_PASSWORD", QString()}});
        QVERIFY2(r.status == 0, qPrintable(r.err));

        const QDate month = QDate::currentDate().addMonths(-1);
        const QString first = QDate(month.year(), month.month(), 1).toString("dd-MM-yyyy");
        const QString last =
            QDate(month.year(), month.month(), month.daysInMonth()).toString("dd-MM-yyyy");
        const QList<QJsonObject> received = server.messages();
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].value("headers").toObject().value("Subject").toString(),
                 QStringLiteral("Compras do mês – fornecedores"));
        const QJsonArray attachments = received[0].value("attachments").toArray();
        QCOMPARE(attachments.size(), 2);
        const QString pdfName = attachments[0].toObject().value("filename").toString();
        QVERIFY2(pdfName.startsWith("Reporting Matéria-Prima - Detailed - " + first) &&
                     pdfName.endsWith(last + ".pdf"),
                 qPrintable(pdfName));
        QVERIFY(attachments[0].toObject().value("pages").toInt() >= 1);
        QCOMPARE(attachments[1].toObject().value("filename").toString(),
                 QStringLiteral("previous.json"));
    }

    // Each refusal says why, sends nothing and exits with the status of its kind; no output
    // ever shows the password.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("extraArgs");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        const QString none;
        QTest::newRow("header in the recipients")
            << QStringList{"--mail-to", "gerente@x.com\r\nBcc: intruso@mal.com"} << none << none
            << 3 << "quebra de linha";
        QTest::newRow("header in the subject")
            << QStringList{"--mail-to", "gerente@x.com", "--mail-subject", "Março\nBcc: a@b.com"}
            << none << none << 3 << "\"Assunto\"";
        QTest::newRow("not an address") << QStringList{"--mail-to", "gerente"} << none << none << 3
                                        << "inválido no campo \"Para\": gerente";
        QTest::newRow("copy not an address")
            << QStringList{"--mail-to", "a@x.com", "--mail-cc", "b@x.com;c@"} << none << none << 3
            << "\"Cc\": c@";
        QTest::newRow("attachments too large")
            << QStringList{"--mail-to", "a@x.com"} << "MP_SMTP_MAX_ATTACHMENT_MB"
            << "0.001" << 3 << "acima do limite de 0,0 MB";
        QTest::newRow("no server") << QStringList{"--mail-to", "a@x.com"} << "MP_SMTP_URL"
                                   << "" << 3 << "não está configurado";
        QTest::newRow("plain SMTP with a login")
            << QStringList{"--mail-to", "a@x.com"} << "MP_SMTP_TLS"
            << "none" << 3 << "sem criptografia";
        QTest::newRow("refused login") << QStringList{"--mail-to", "a@x.com"} << "MP_SMTP_PASSWORD"
                                       << "errada-987" << 6 << "recusou o usuário ou a senha";
        QTest::newRow("copy without recipients")
            << QStringList{"--mail-cc", "a@x.com", "--pdf", "x.pdf"} << none << none << 2
            << "--mail-cc goes with --mail-to";
        QTest::newRow("previous month and a period")
            << QStringList{"--previous-month", "--mail-to", "a@x.com"} << none << none << 2
            << "--previous-month takes the place of --from and --to";
    }
    void refusals()
    {
        QFETCH(QStringList, extraArgs);
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(int, status);
        QFETCH(QString, expected);
        MailServer server;
        QVERIFY(server.started());
        QHash<QString, QString> extra;
        if (!variable.isEmpty())
            extra.insert(variable, value);
        const Run r = host(march() << extraArgs, &server, extra);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(expected), qPrintable(r.err));
        QVERIFY(!r.err.contains(MailServer::password));
        if (variable == QLatin1String("MP_SMTP_PASSWORD"))
            QVERIFY(!r.err.contains(value));
        QVERIFY(server.messages().isEmpty());
    }

    // A server that cuts the connection: the report is written all the same, the failure is
    // the mail's.
    void droppedConnection()
    {
        MailServer server(QStringLiteral("drop"));
        QVERIFY(server.started());
        const QString pdf = dir.filePath(QStringLiteral("dropped.pdf"));
        const Run r = host(march() << "--pdf" << pdf << "--mail-to"
                                   << "a@x.com",
                           &server);
        QCOMPARE(r.status, 6);
        QVERIFY2(r.err.contains("encerrou a conexão"), qPrintable(r.err));
        QVERIFY(pdfPages(pdf) >= 1);
    }
};

QTEST_GUILESS_MAIN(TestReportMail)
#include "test_report_mail.moc"
