/*
 * Raises failures inside ui::Dispatcher::run and records where they reach the user: boxes collects
 * message-box texts, windowMemo what the error window showed. Hooks stand in for both kinds of
 * dialog, so nothing waits for a click. The tests share one fixture and one started module, and Qt
 * Test runs them in the order declared. The first needs the module without a connection and ends
 * with the hand-over that the later ones rely on, so it must stay first.
 */
#include "ErpFixture.h"

#include "module/ModuleLifecycle.h"
#include "module/TF_Erro.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Failures in the module's windows: how they reach the user before and after
// the hand-over, and the error window itself.
class TestErro : public QObject
{
    Q_OBJECT

    std::unique_ptr<ErpFixture> f;
    QStringList boxes;      // texts of plain message boxes
    QStringList windowMemo; // memo texts each time the error window was shown

    void fail(const QString& message)
    {
        ui::Dispatcher::run(nullptr, [&] { throw db::DatabaseError(message); });
    }

    QString translated(const QString& raw)
    {
        return f
            ->scalar(QStringLiteral("select orvex_pkg_erro_mensagem_erro('%1')")
                         .arg(QString(raw).replace(u'\'', QLatin1String("''"))))
            .toString();
    }

    int inconsistencies()
    {
        return f->scalar(QStringLiteral("select count(*) from INCONSISTENCIA_CONTABILIZACAO"))
            .toInt();
    }

private slots:
    void initTestCase()
    {
        ui::MessageDialog::setResponder([this](const QString& text, ui::MessageDialog::Kind, int) {
            boxes << text;
            return ui::MessageDialog::Ok;
        });
        // Reads the memo at the moment the window would open, then returns 1 at once in place of a
        // modal loop. Other windows are let through unrecorded.
        ui::ModalRunner::setRunner([this](QWidget* w) {
            if (auto* e = qobject_cast<TF_Erro*>(w))
                windowMemo << e->Memo1->toPlainText();
            return 1;
        });
        f = std::make_unique<ErpFixture>();
        lifecycle::startUp();
    }

    void cleanupTestCase()
    {
        // The module lets go before the fixture is destroyed, since it works on the fixture's
        // connection.
        lifecycle::release();
        f.reset();
    }

    // Qt Test calls this before each test, so the lists hold what that test alone caused.
    void init()
    {
        boxes.clear();
        windowMemo.clear();
    }

    void beforeTheHandOverAPlainBoxShowsIt()
    {
        fail(QStringLiteral("UNIQUE constraint failed: EMPRESA.CODIGO_EMPRESA"));
        QCOMPARE(boxes, QStringList{"UNIQUE constraint failed: EMPRESA.CODIGO_EMPRESA"});
        QVERIFY(windowMemo.isEmpty());
        QVERIFY(F_Erro->technicalMessage().isEmpty());
        lifecycle::dbSync(&f->handle); // from here on the error window shows failures
    }

    void errorWindowShowsTheDatabaseMessage()
    {
        const QString first = QStringLiteral("UNIQUE constraint failed: EMPRESA.CODIGO_EMPRESA");
        const QString second = QStringLiteral("no such table: NAO_EXISTE");
        // If the translation equalled the raw text, the comparisons below could not tell whether
        // the window had translated anything.
        QVERIFY(translated(first) != first); // the stand-in knows this one

        fail(first);
        QCOMPARE(windowMemo, QStringList{translated(first)});
        QCOMPARE(F_Erro->technicalMessage(), first);

        fail(second);
        // The list now holds both failures, hence last().
        QCOMPARE(windowMemo.last(), translated(second));
        QCOMPARE(F_Erro->technicalMessage(), second);
        QVERIFY(boxes.isEmpty());

        F_Erro->Copiarinformaestcnicas1Click();
        QString shown = translated(second);
        // The clipboard text uses CR LF throughout, so the line breaks of the translated message
        // are converted for the comparison.
        shown.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("****** Mensagem Exibida ******\r\n") + shown +
                     QStringLiteral("\r\n\r\n****** Mensagem Técnica ******\r\n") + second +
                     QStringLiteral("\r\n"));

        // What the user sees, for a look.
        const QString dir = qEnvironmentVariable("MP_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            F_Erro->grab().save(dir + QStringLiteral("/error-window.png"));
        }
    }

    void markerInLowerCaseTakesTheOrdinaryPath()
    {
        // In lower case, ctb_online must not be taken for an accounting failure: the error window
        // opens as for any other message.
        fail(QStringLiteral("ORA-20100: ctb_online rejeitado"));
        QCOMPARE(windowMemo.size(), 1);
        QCOMPARE(F_Erro->technicalMessage(), QStringLiteral("ORA-20100: ctb_online rejeitado"));
    }

    void untranslatableFailureShowsTheRawText()
    {
        // Without its table the translation itself fails, and the window must fall back to the raw
        // message. The table gets its name back before the comparison, because a failing QCOMPARE
        // leaves the function at once and later tests would miss the table.
        f->exec(QStringLiteral("ALTER TABLE ERRO_MENSAGEM RENAME TO ERRO_MENSAGEM_FORA"));
        fail(QStringLiteral("disk I/O error"));
        f->exec(QStringLiteral("ALTER TABLE ERRO_MENSAGEM_FORA RENAME TO ERRO_MENSAGEM"));
        QCOMPARE(windowMemo, QStringList{"disk I/O error"});
    }

    void accountingFailureRecordsListsAndCleansUp()
    {
        // Starts at -1, so a report that was not called differs from one that found no rows.
        int seen = -1;
        TF_Erro::setInconsistencyReport([&] { seen = inconsistencies(); });
        ui::Dispatcher::run(nullptr, [] {
            db::Query q;
            q.setDatabaseName(QStringLiteral("Data_Base"));
            q.setSql(QStringLiteral("select orvex_fis_pkg_ctb_online_contabiliza(1, 55, 'NF', "
                                    "'123', 'Conta inexistente')"));
            q.open();
        });
        QCOMPARE(seen, 1);              // recorded before the report
        QCOMPARE(inconsistencies(), 0); // and cleaned up after it
        QVERIFY(windowMemo.isEmpty());  // the message window stays closed
        QVERIFY(boxes.isEmpty());
    }

    // The hook throws after counting, so the rows must be cleaned up on the error path too: 1
    // during the report, 0 after it.
    void accountingCleanupRunsWhenTheReportFails()
    {
        int seen = -1;
        TF_Erro::setInconsistencyReport([&] {
            seen = inconsistencies();
            throw std::runtime_error("report window failed");
        });
        ui::Dispatcher::run(nullptr, [] {
            db::Query q;
            q.setDatabaseName(QStringLiteral("Data_Base"));
            q.setSql(QStringLiteral("select orvex_fis_pkg_ctb_online_contabiliza(1, 56, 'NF', "
                                    "'124', 'Centro de custo')"));
            q.open();
        });
        // The empty function replaces the hook, which refers to the local variable seen.
        TF_Erro::setInconsistencyReport({});
        QCOMPARE(seen, 1);
        QCOMPARE(inconsistencies(), 0);
        // The failure of the report still reaches the user.
        QVERIFY(boxes.contains(QStringLiteral("report window failed")));
    }

    void enterClosesTheWindow()
    {
        QVERIFY(F_Erro->Fechar1->shortcuts().contains(QKeySequence(Qt::Key_Return)));
        F_Erro->show();
        QVERIFY(QTest::qWaitForWindowExposed(F_Erro));
        // The key goes to the memo, which has a use for Return itself as a text editor, so this
        // shows that the button's shortcut wins.
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
        QTRY_VERIFY(!F_Erro->isVisible());
    }
};

// Creates a QApplication, which the widgets and the clipboard need.
QTEST_MAIN(TestErro)
#include "test_erro.moc"
