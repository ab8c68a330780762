/*
 * Drives the report screen's mail path from end to end by key presses, against a mail server
 * started by the test itself. Each test points the MP_SMTP variables at that server, opens the
 * screen with abre and presses Alt+E through enviaDaTela. The send dialog does not block: the
 * modal runner shows it and hands it to the test's noDialogo, which acts on it and copies what it
 * sees into locals, checked once the dialog has returned. Message texts and exceptions gather in
 * mensagens and falhas, which init empties before each test.
 */
#include "MateriaPrimaFixture.h"
#include "Screenshot.h"
#include "mail/MailServer.h"

#include "forms/TF_EnviaEmail.h"
#include "forms/ToolbarButton.h"
#include "platform/format/FormatSettings.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/LookupComboBox.h"
#include "reports/materia_prima/screen/TF_RReportingMateriaPrima.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using materia_prima::TF_RReportingMateriaPrima;
using ui::MessageDialog;

// "Envia" on the report screen: the run, the send dialog filled for the report, and the
// message that reaches a real mail server on this machine, all by keyboard.
class TestScreenMail : public QObject
{
    Q_OBJECT

    std::unique_ptr<MateriaPrimaFixture> f;
    std::unique_ptr<TF_RReportingMateriaPrima> tela;
    QStringList mensagens;
    QStringList falhas;
    // Send dialogs opened in the current test; enviaDaTela takes a first one as the screen's
    // answer.
    int dialogos = 0;
    // What the test does in the send dialog while it is open.
    std::function<void(TF_EnviaEmail*)> noDialogo;

    // The password is a separate argument so that a test can present one the server refuses.
    void configura(const MailServer& server, const QString& password)
    {
        qputenv("MP_SMTP_URL", server.url().toUtf8());
        qputenv("MP_SMTP_USER", MailServer::user);
        qputenv("MP_SMTP_PASSWORD", password.toUtf8());
        qputenv("MP_SMTP_FROM", "relatorios@frigorifico.com.br");
        qputenv("MP_SMTP_CA_FILE", server.caFile().toUtf8());
        // Kept short for the ordinary tests; cancelStopsTheSending overrides it after this call.
        qputenv("MP_SMTP_TIMEOUT", "3");
    }

    void abre()
    {
        tela = std::make_unique<TF_RReportingMateriaPrima>();
        tela->show();
        QApplication::setActiveWindow(tela.get());
        QVERIFY(QTest::qWaitForWindowActive(tela.get()));
        // The period holds the one reception that init records, on 5 March 2024, so the run has
        // data to report.
        tela->findChild<widgets::DateEdit*>("cxDataInicial")->setDate(QDate(2024, 3, 1));
        tela->findChild<widgets::DateEdit*>("cxDataFinal")->setDate(QDate(2024, 3, 31));
    }

    // Presses the Alt key of a button, as a user does; the button answers a moment later.
    static void alt(QWidget* window, Qt::Key key, const std::function<bool()>& answered)
    {
        QTest::keyClick(window, key, Qt::AltModifier);
        // Waiting also runs the event loop, which the button needs in order to act. A timeout only
        // warns, leaving the verdict to the test's own checks. The letter keys have their ASCII
        // codes as values, so Qt::Key_E prints as "Alt+E".
        if (!QTest::qWaitFor(answered, 20000))
            qWarning("no answer to Alt+%c", char(key));
    }

    // Types the recipients and presses Alt+E; returns when the sending (or its refusal) ended.
    void envia(TF_EnviaEmail* d, const QString& para)
    {
        d->edPara->setFocus();
        QTest::keyClicks(d->edPara, para);
        // Counted before the key press, so that only a message caused by this attempt ends the
        // wait. A sending that starts and ends between two polls is still noticed, by the message
        // it leaves.
        const qsizetype antes = mensagens.size();
        alt(d, Qt::Key_E, [&] { return d->sending() || mensagens.size() > antes; });
        // Passes at once after a refusal, since no sending has begun.
        if (!QTest::qWaitFor([d] { return !d->sending(); }, 20000))
            qWarning("the sending did not end");
    }

    // Alt+E on the screen: the run, then the send dialog or a refusal.
    void enviaDaTela()
    {
        // The runner executes inside this call's event processing, so noDialogo has finished and
        // the dialog has returned its result before the wait can see dialogos above 0. Tests may
        // therefore read their captured locals right after this call.
        alt(tela.get(), Qt::Key_E, [this] { return dialogos > 0 || !mensagens.isEmpty(); });
    }

private slots:
    void initTestCase()
    {
        // Fixes how dates are written, since sendsByKeyboard compares the subject's "01/03/2024 a
        // 31/03/2024" literally.
        format::FormatSettings::instance().setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        MessageDialog::setResponder(
            [this](const QString& text, MessageDialog::Kind, MessageDialog::Buttons) {
                mensagens << text;
                return MessageDialog::Ok;
            });
        ui::Dispatcher::setApplicationHandler(
            [this](QObject*, const std::exception& e) { falhas << QString::fromUtf8(e.what()); });
        // Stands in for the modal loop. Any window other than the send dialog is answered with 0
        // without being shown.
        ui::ModalRunner::setRunner([this](QWidget* window) {
            auto* d = qobject_cast<TF_EnviaEmail*>(window);
            if (!d)
                return 0;
            ++dialogos;
            d->show();
            QApplication::setActiveWindow(d);
            // The test's steps depend on focus and Alt keys, so they run only once the dialog is
            // the active window.
            if (QTest::qWaitForWindowActive(d) && noDialogo)
                noDialogo(d);
            // The result is whatever the steps in noDialogo left, by a completed sending, Esc or
            // reject.
            return d->result();
        });
    }

    void init()
    {
        f = std::make_unique<MateriaPrimaFixture>();
        f->cadastros();
        f->exec(QStringLiteral("SELECT orvex_pkg_orvex_set_empresa(1);"
                               "INSERT INTO PRODUTO (CODIGO_PRODUTO, DESCRICAO) VALUES"
                               " (900, 'Sebo');"));
        // The reception refers to product 900, so it comes after the insertion above.
        f->recepcao(1, QStringLiteral("2024-03-05"), QStringLiteral("R"), 100, 900,
                    QStringLiteral("Sebo"), 1000, 2, 30);
        mensagens.clear();
        falhas.clear();
        dialogos = 0;
        // The previous test's function holds references to that test's locals, which are gone by
        // now, so it must not be called again.
        noDialogo = nullptr;
    }

    void cleanup()
    {
        // The screen goes before the fixture it was opened on.
        tela.reset();
        f.reset();
        // Runs after failed tests too, so no setting leaks into the next one; noServerConfigured
        // depends on finding none.
        for (const char* v : {"MP_SMTP_URL", "MP_SMTP_USER", "MP_SMTP_PASSWORD", "MP_SMTP_FROM",
                              "MP_SMTP_CA_FILE", "MP_SMTP_TIMEOUT"})
            qunsetenv(v);
    }

    // Alt+N on the screen opens the dialog filled for the report; the user types the
    // recipients, ticks the workbook and sends: the PDF and the workbook arrive.
    void sendsByKeyboard()
    {
        MailServer server;
        QVERIFY(server.started());
        configura(server, QString::fromLatin1(MailServer::password));
        abre();
        QVERIFY(tela->B_Envia()->isVisible());
        QString assunto, situacao;
        bool fechou = false;
        // Runs while enviaDaTela is waiting; the values are copied out because the dialog is gone
        // when the checks are made.
        noDialogo = [&](TF_EnviaEmail* d) {
            assunto = d->edAssunto->text();
            d->cbPlanilha->setFocus();
            QTest::keyClick(d->cbPlanilha, Qt::Key_Space);
            foto(d, QStringLiteral("envia-email"));
            envia(d, QStringLiteral("gerente@frigorifico.com.br; diretor@example.org"));
            situacao = d->lblSituacao->text();
            fechou = !d->isVisible();
        };
        enviaDaTela();
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
        QCOMPARE(dialogos, 1);
        const QString empresa =
            tela->findChild<widgets::LookupComboBox*>("DBLookupComboEmpresa")->text();
        QVERIFY(!empresa.isEmpty());
        QCOMPARE(assunto, QStringLiteral("Reporting Matéria-Prima – Sintético – 01/03/2024 a "
                                         "31/03/2024 – ") +
                              empresa);
        QVERIFY2(fechou, qPrintable(situacao));
        // The recipients were typed with a semicolon between them and are reported with a comma.
        QCOMPARE(mensagens,
                 QStringList{QStringLiteral(
                     "E-mail enviado para gerente@frigorifico.com.br, diretor@example.org.")});

        const QList<QJsonObject> received = server.messages();
        // Two recipients still make a single message on the server.
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].value("headers").toObject().value("Subject").toString(), assunto);
        const QJsonArray anexos = received[0].value("attachments").toArray();
        QCOMPARE(anexos.size(), 2);
        // Unlike the subject, the file name has hyphens for the slashes and dashes, and leaves the
        // company out.
        QCOMPARE(
            anexos[0].toObject().value("filename").toString(),
            QStringLiteral("Reporting Matéria-Prima - Sintético - 01-03-2024 a 31-03-2024.pdf"));
        QVERIFY(anexos[0].toObject().value("pages").toInt() >= 1);
        // QJsonObject returns its keys sorted, so this checks which sheets exist, not their order
        // in the workbook.
        QCOMPARE(anexos[1].toObject().value("sheets").toObject().keys(),
                 QStringList({"Abate", "Compras", "Resumo por Prazo de Pagamento"}));
    }

    // A refused login leaves the dialog open with everything the user typed, ready to retry;
    // the password shows nowhere.
    void failedSendKeepsTheDialog()
    {
        MailServer server;
        QVERIFY(server.started());
        configura(server, QStringLiteral("senha-errada-55"));
        abre();
        QString para, assunto;
        bool aberto = false, habilitado = false;
        noDialogo = [&](TF_EnviaEmail* d) {
            // Replaces the subject the screen filled in, so that finding "Março" afterwards proves
            // the user's text was kept and not filled in again.
            d->edAssunto->setText(QStringLiteral("Março"));
            envia(d, QStringLiteral("gerente@frigorifico.com.br"));
            aberto = d->isVisible();
            // The recipients field is disabled during a sending, so a retry needs it enabled
            // again.
            habilitado = d->B_Enviar->isEnabled() && d->edPara->isEnabled();
            para = d->edPara->text();
            assunto = d->edAssunto->text();
            foto(d, QStringLiteral("envia-email-falhou"));
            // Nothing else closes the dialog after a failure; Esc comes last, once its state has
            // been copied.
            QTest::keyClick(d, Qt::Key_Escape);
        };
        enviaDaTela();
        QVERIFY(aberto && habilitado);
        QCOMPARE(para, QStringLiteral("gerente@frigorifico.com.br"));
        QCOMPARE(assunto, QStringLiteral("Março"));
        QCOMPARE(mensagens.size(), 1);
        QVERIFY2(mensagens[0].startsWith("O e-mail não foi enviado.\n") &&
                     mensagens[0].contains("recusou o usuário ou a senha"),
                 qPrintable(mensagens[0]));
        QVERIFY(!mensagens[0].contains("senha-errada-55"));
        QVERIFY(server.messages().isEmpty());
    }

    // Bad input is refused in the dialog before any connection, and the dialog stays.
    void refusedBeforeSending_data()
    {
        // Each row spoils one field and keeps the others valid, so the expected fragment can come
        // only from that field's check.
        QTest::addColumn<QString>("para");
        QTest::addColumn<QString>("cc");
        QTest::addColumn<QString>("assunto");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no recipient") << ""
                                      << ""
                                      << "Março"
                                      << "ao menos um destinatário";
        QTest::newRow("not an address") << "gerente"
                                        << ""
                                        << "Março"
                                        << "\"Para\": gerente";
        QTest::newRow("copy not an address") << "a@x.com"
                                             << "b@"
                                             << "Março"
                                             << "\"Cc\": b@";
        // A line break ends a mail header, so the text after it would become a Bcc header of its
        // own if the subject were accepted.
        QTest::newRow("header in the subject") << "a@x.com"
                                               << ""
                                               << "Março\r\nBcc: intruso@mal.com"
                                               << "\"Assunto\"";
    }
    void refusedBeforeSending()
    {
        QFETCH(QString, para);
        QFETCH(QString, cc);
        QFETCH(QString, assunto);
        QFETCH(QString, expected);
        MailServer server;
        QVERIFY(server.started());
        configura(server, QString::fromLatin1(MailServer::password));
        abre();
        bool aberto = false;
        noDialogo = [&](TF_EnviaEmail* d) {
            d->edCc->setText(cc);
            d->edAssunto->setText(assunto);
            // Returns on the refusal's message; the empty server list below confirms that nothing
            // was delivered.
            envia(d, para);
            aberto = d->isVisible();
            d->reject();
        };
        enviaDaTela();
        QVERIFY(aberto);
        QCOMPARE(mensagens.size(), 1);
        QVERIFY2(mensagens[0].contains(expected), qPrintable(mensagens[0]));
        QVERIFY(server.messages().isEmpty());
    }

    // Cancel during a sending to a server that does not answer stops it at once; the dialog
    // stays with its contents, and the next Esc closes it.
    void cancelStopsTheSending()
    {
        MailServer server(QStringLiteral("stall"));
        QVERIFY(server.started());
        configura(server, QString::fromLatin1(MailServer::password));
        // Well above the five seconds allowed below, so that a sending ended by the timeout cannot
        // pass for a cancelled one.
        qputenv("MP_SMTP_TIMEOUT", "30");
        abre();
        QElapsedTimer relogio;
        bool enviando = false, aberto = false;
        QString situacao;
        noDialogo = [&](TF_EnviaEmail* d) {
            d->edPara->setText(QStringLiteral("gerente@frigorifico.com.br"));
            // Does not go through envia, which would wait for the end of a sending that this test
            // has to interrupt.
            alt(d, Qt::Key_E, [d] { return d->sending(); });
            enviando = d->sending() && !d->edPara->isEnabled();
            // Lets the sending get under way, so that the cancel meets one in progress.
            QTest::qWait(500);
            relogio.start();
            // The same dialog takes Alt+N as cancel; the status line leaving "Enviando" shows that
            // it was heard, and the wait below that the sending really ended.
            alt(d, Qt::Key_N, [d] { return !d->lblSituacao->text().startsWith("Enviando"); });
            if (!QTest::qWaitFor([d] { return !d->sending(); }, 20000))
                qWarning("the sending did not end");
            aberto = d->isVisible();
            situacao = d->lblSituacao->text();
            // With no sending left to stop, Esc now closes the dialog.
            QTest::keyClick(d, Qt::Key_Escape);
        };
        enviaDaTela();
        QVERIFY(enviando);
        // Read after the dialog has closed, so the limit covers the cancel, the end of the sending
        // and the Esc together.
        QVERIFY(relogio.elapsed() < 5000);
        QVERIFY(aberto);
        QCOMPARE(situacao, QStringLiteral("O envio do e-mail foi cancelado."));
        // A cancel is told only in the dialog's status line, with no message box.
        QVERIFY(mensagens.isEmpty());
    }

    // Without a mail server configured the screen says so and opens no dialog.
    void noServerConfigured()
    {
        abre();
        // Here the wait ends by the message, since no dialog is counted.
        enviaDaTela();
        QCOMPARE(dialogos, 0);
        QCOMPARE(mensagens.size(), 1);
        QVERIFY2(mensagens[0].contains("não está configurado"), qPrintable(mensagens[0]));
        QVERIFY(falhas.isEmpty());
    }
};

QTEST_MAIN(TestScreenMail)
#include "test_screen_mail.moc"
