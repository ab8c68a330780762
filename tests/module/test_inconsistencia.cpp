// The list of accounting inconsistencies after a rejected accounting operation: shown only
// with rows, the grid's short description and count, the printed list with the whole one,
// and the table emptied once the window has closed.

#include "ErpFixture.h"

#include "base/TDataModule_Library.h"
#include "module/ModuleLifecycle.h"
#include "module/RelatorioInconsistencia.h"
#include "module/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/format/FormatSettings.h"
#include "platform/report/Layouter.h"
#include "platform/report/PdfDevice.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/widgets/QueryGrid.h"
#include "platform/widgets/QueryTableModel.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTest>

// The modal runner set in initTestCase receives the window in place of a user and hands it to
// onShow. Values a test needs later are copied out there, because the window is gone once the call
// has been handled.
class TestInconsistencia : public QObject
{
    Q_OBJECT

    std::unique_ptr<ErpFixture> f;
    QStringList boxes;
    int shown = 0;
    // Called by the modal runner with the window being shown. Tests store lambdas that capture
    // their locals by reference, so init clears it before another test starts.
    std::function<void(TF_ProcessarContabilizacaoInconsistencia*)> onShow;

    int inconsistencies()
    {
        return f->scalar(QStringLiteral("select count(*) from INCONSISTENCIA_CONTABILIZACAO"))
            .toInt();
    }

    // Opens the accounting query inside the dispatcher instead of straight in the test. The list
    // is shown before this returns, so callers can check shown on the next line.
    void rejectAccounting(const QString& description)
    {
        ui::Dispatcher::run(nullptr, [&] {
            db::Query q;
            q.setDatabaseName(QStringLiteral("Data_Base"));
            q.setSql(QStringLiteral(
                "select orvex_fis_pkg_ctb_online_contabiliza(1, 77, 'NF', '9001', :d)"));
            q.paramByName(QStringLiteral("d")).setText(description);
            q.open();
        });
    }

    // Returns the PDF's text as one line: "-" sends it to standard output, and simplified() turns
    // line breaks and runs of spaces into single spaces, so a phrase that wraps in print is still
    // found. If pdftotext cannot start, the result is empty.
    static QString pdfText(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

private slots:
    void initTestCase()
    {
        // Answers each message box with OK and keeps its text, which lets a test prove that none
        // came up.
        ui::MessageDialog::setResponder([this](const QString& text, ui::MessageDialog::Kind, int) {
            boxes << text;
            return ui::MessageDialog::Ok;
        });
        // Returns 1 at once instead of waiting for a user. Only the inconsistency window is
        // counted and passed to the hook.
        ui::ModalRunner::setRunner([this](QWidget* w) {
            if (auto* janela = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w)) {
                ++shown;
                if (onShow)
                    onShow(janela);
            }
            return 1;
        });
        f = std::make_unique<ErpFixture>();
        lifecycle::startUp();
        lifecycle::dbSync(&f->handle);
    }

    void cleanupTestCase()
    {
        // The module is released while both hooks can still answer; they capture this object, so
        // they are removed before it goes.
        lifecycle::release();
        ui::ModalRunner::setRunner({});
        ui::MessageDialog::setResponder({});
    }

    void init()
    {
        shown = 0;
        boxes.clear();
        onShow = nullptr;
    }

    void anEmptyTableIsNeverShown()
    {
        QCOMPARE(inconsistencies(), 0);
        MostraInconsistenciasContabeis();
        QCOMPARE(shown, 0);
    }

    void aRejectedOperationListsItsInconsistencies()
    {
        QString longa;
        // Pieces conta0 to conta9 take 7 characters with their space and the later ones 8, so the
        // loop stops after conta38 at 70 + 29 * 8 = 302. The closing marker starts there, past the
        // 250 characters expected in the grid, so finding it in the PDF proves that the whole
        // description is printed.
        for (int i = 0; longa.size() < 300; ++i)
            longa += QStringLiteral("conta%1 ").arg(i);
        longa += QStringLiteral("FIMDADESCRICAO");
        QPointer<TF_ProcessarContabilizacaoInconsistencia> seen;
        QString total, grid, empresa, periodo, printed;
        onShow = [&](TF_ProcessarContabilizacaoInconsistencia* janela) {
            seen = janela;
            // A failed QCOMPARE in this lambda returns from the hook alone; the test itself goes
            // on after rejectAccounting.
            QCOMPARE(janela->windowTitle(), QStringLiteral("Inconsistências Contábeis"));
            total = janela->lbTotal->text();
            const widgets::QueryTableModel* model = janela->cxGrid1->queryModel();
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->fieldName(c).compare(QLatin1String("DESCRICAO"), Qt::CaseInsensitive) ==
                    0)
                    grid = model->data(model->index(0, c)).toString();
            empresa = janela->sEmpresaContabil;
            periodo = janela->sPeriodoContabil;
            if (!qEnvironmentVariableIsEmpty("MP_SCREENSHOTS")) {
                janela->show();
                janela->grab().save(qEnvironmentVariable("MP_SCREENSHOTS") +
                                    QStringLiteral("/inconsistencias.png"));
            }
            janela->RelatorioBeforePrint(janela);
            const QString pdf = f->dir.filePath(QStringLiteral("inconsistencias.pdf"));
            report::PdfDevice(*report::Layouter::layout(janela->Relatorio().report())).write(pdf);
            printed = pdfText(pdf);
            if (!qEnvironmentVariableIsEmpty("MP_SCREENSHOTS"))
                QFile::copy(pdf, qEnvironmentVariable("MP_SCREENSHOTS") +
                                     QStringLiteral("/inconsistencias.pdf"));
            // The row must still exist while the window is open; the same count is 0 at the end of
            // the test.
            QCOMPARE(inconsistencies(), 1);
        };
        rejectAccounting(longa);
        QCOMPARE(shown, 1);
        QVERIFY(boxes.isEmpty());
        QCOMPARE(total, QStringLiteral("Total:1"));
        QCOMPARE(grid, longa.left(250));
        QVERIFY(!empresa.isEmpty());
        const QString hoje = format::FormatSettings::instance().formatDate(QDate::currentDate());
        QCOMPARE(periodo, hoje + QStringLiteral(" a ") + hoje);
        for (const QString& expected :
             {QStringLiteral("Relação Inconsistências Contabilização"), periodo,
              QStringLiteral("FIMDADESCRICAO"), QStringLiteral("9001")})
            QVERIFY2(printed.contains(expected),
                     qPrintable(expected + QStringLiteral(" in ") + printed.left(300)));
        // Released once the message has been handled, and the table emptied.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(seen.isNull());
        QCOMPARE(inconsistencies(), 0);
    }

    void allCompaniesReadAsTodas()
    {
        // The company is set before the window is built because its name is checked straight after
        // construction. This window does not go through MostraInconsistenciasContabeis, so the
        // test deletes its row and restores company 1 itself.
        DataModule_Library->SetEmpresa(0);
        f->exec(QStringLiteral(
            "INSERT INTO INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
            "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (0, '2026-03-05', 1, 'NF', '1', 'x')"));
        TF_ProcessarContabilizacaoInconsistencia janela;
        QCOMPARE(janela.sEmpresaContabil, QStringLiteral("<Todas>"));
        f->exec(QStringLiteral("DELETE FROM INCONSISTENCIA_CONTABILIZACAO"));
        DataModule_Library->SetEmpresa(1);
    }
};

QTEST_MAIN(TestInconsistencia)
#include "test_inconsistencia.moc"
