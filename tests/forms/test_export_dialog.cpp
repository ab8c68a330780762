// The export dialog and its operations as the user meets them: the path check, the PDF with
// its overwrite question, the workbook with its closing question and the ways of opening it,
// and the typed workbook with widened columns.

#include "../platform/db/SqliteFixture.h"
#include "forms/ReportExport.h"
#include "forms/SpreadsheetOpener.h"
#include "forms/TF_Print_Form5.h"
#include "forms/TF_RelatorioExportar.h"
#include "forms/ToolbarButton.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

using ui::MessageDialog;

namespace {

// One message box as the code under test requested it, recorded by the responder in place of being
// shown.
struct Asked
{
    QString title;
    QString text;
    MessageDialog::Kind kind;
};

} // namespace

// Runs the export code with its outside contacts replaced: message boxes are answered from
// `answer` and logged in `asked`, modal windows return at once, and attempts to open a file are
// logged in `opened`. initTestCase installs these hooks once, while init and cleanup give every
// test, and every data row, a new database and empty logs. The report and its one-row pipeline are
// shared by all tests.
class TestExportDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<SqliteFixture> f;
    // The query needs the database and the database uses the fixture's handle, so these are built
    // in declaration order and released in reverse.
    std::unique_ptr<db::Database> d;
    std::unique_ptr<db::Query> q;
    report::MemoryPipeline data{{QStringLiteral("PRODUTO")}};
    report::Report relatorio;
    QList<Asked> asked;
    // The reply to every message box until a test changes it, so it must be set before the action
    // that asks.
    MessageDialog::Button answer = MessageDialog::Ok;
    QStringList opened;

    QString path(const QString& name) const { return f->dir.filePath(name); }

    // Rows of the first worksheet as the spreadsheet reader sees them.
    static QJsonArray sheetRows(const QString& xlsx)
    {
        // Reads the file with an independent library, so the check does not rely on the code that
        // wrote it. Dates become ISO text because JSON has no date type. If Python fails, its
        // output is empty and so is the returned array.
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import json,sys,openpyxl\n"
                                "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                "print(json.dumps([[c.value if not hasattr(c.value,'isoformat') "
                                "else c.value.isoformat() for c in r] for r in ws.iter_rows()]))"),
                 xlsx});
        p.waitForFinished(60000);
        return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    }

    static double columnWidth(const QString& xlsx, const char* column)
    {
        // Asks the same library for the width stored for a column letter; the printed number is
        // converted back to a double.
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys,openpyxl\n"
                                "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                "print(ws.column_dimensions[sys.argv[2]].width)"),
                 xlsx, QString::fromLatin1(column)});
        p.waitForFinished(60000);
        return p.readAllStandardOutput().trimmed().toDouble();
    }

private slots:
    void initTestCase()
    {
        // A nonzero result also covers an interpreter that cannot be started. Skipping in
        // initTestCase skips the whole class.
        if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                              {QStringLiteral("-c"), QStringLiteral("import openpyxl")}) != 0)
            QSKIP("python3-openpyxl is not installed");
        MessageDialog::setResponder(
            [this](const QString& text, MessageDialog::Kind kind, MessageDialog::Buttons) {
                asked.append({MessageDialog::title(), text, kind});
                return answer;
            });
        // Returning 0 immediately keeps a modal window from starting its own event loop, where the
        // test would hang.
        ui::ModalRunner::setRunner([](QWidget*) { return 0; });
        // An attempt that returns true counts as opened, so by default the office fallback should
        // never appear in the log.
        SpreadsheetOpener::setAttempts(
            [this](const QString& file) {
                opened << "desktop:" + file;
                return true;
            },
            [this](const QString& file) {
                opened << "office:" + file;
                return true;
            });
        data.addRow({QStringLiteral("Boi")});
        relatorio.setPipeline(&data);
        relatorio.detail().setHeight(5);
        relatorio.detail()
            .add<report::DataText>(QStringLiteral("PRODUTO"))
            ->setGeometry(0, 0, 60, 4);
    }

    void init()
    {
        asked.clear();
        opened.clear();
        // Tests switch the reply to Yes or No, so it is put back for the next one.
        answer = MessageDialog::Ok;
        f = std::make_unique<SqliteFixture>();
        // The values are chosen for the checks below: the longest NOME has 21 characters, OBS
        // holds a null and a short text, and the DATA column is declared as DATE.
        f->exec("CREATE TABLE T (CODIGO REAL, NOME TEXT, DATA DATE, VALOR REAL, OBS TEXT);"
                "INSERT INTO T VALUES (1, 'Boi Gordo do Pantanal', '2026-03-05', 1234.5, NULL);"
                "INSERT INTO T VALUES (2, 'Vaca', '2026-03-06', 7, 'abc');");
        d = std::make_unique<db::Database>();
        d->setDatabaseName(QStringLiteral("Data_Base"));
        // The database works on the fixture's own connection, so the fixture must be there for as
        // long as the database is used.
        d->adoptHandle(&f->handle);
        q = std::make_unique<db::Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setSql(QStringLiteral("SELECT * FROM T ORDER BY CODIGO"));
        q->open();
    }

    void cleanup()
    {
        // Query first, then database, then fixture: each one uses the next.
        q.reset();
        d.reset();
        f.reset();
    }

    void cleanupTestCase()
    {
        // The hooks are global and capture this object, so they must not stay behind when it is
        // destroyed.
        MessageDialog::setResponder({});
        ui::ModalRunner::setRunner({});
        SpreadsheetOpener::setAttempts({}, {});
    }

    // Takes one dialog through four saves in a row: without a path, as a workbook, as a PDF, and
    // as a PDF onto an existing file. The steps build on each other, since the path typed for the
    // workbook stays in the field.
    void savingFromTheDialog()
    {
        TF_RelatorioExportar dialog;
        dialog.Q_Registro = q.get();
        dialog.ppRelatorio = &relatorio;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.cxComboFormaExportar->currentText(), QStringLiteral("Excel"));
        QCOMPARE(dialog.B_Localiza()->text(), QStringLiteral("&Salvar"));
        if (!qEnvironmentVariableIsEmpty("MP_SCREENSHOTS"))
            dialog.grab().save(qEnvironmentVariable("MP_SCREENSHOTS") +
                               QStringLiteral("/export_dialog.png"));

        // No path: the message, the focus in the path.
        dialog.B_Localiza()->click();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text,
                 QStringLiteral(
                     "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        QCOMPARE(QApplication::focusWidget(), dialog.caminho);

        // A workbook: written, then the closing question; Yes opens it. Alt+S saves ("&Sair"
        // shares the letter; Esc is the way out).
        asked.clear();
        answer = MessageDialog::Yes;
        const QString xlsx = path(QStringLiteral("dados.xlsx"));
        dialog.caminho->setText(xlsx);
        QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
        // Polls because a click caused by a shortcut may arrive only after the key event has
        // returned.
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, QStringLiteral(".:: Processo Concluído ::."));
        QCOMPARE(asked[0].text,
                 QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"));
        // One entry shows that the desktop attempt was made once and that the office attempt did
        // not follow it.
        QCOMPARE(opened, QStringList{"desktop:" + xlsx});
        // The header and the two records of T.
        QCOMPARE(sheetRows(xlsx).size(), 3);

        // PDF: ".pdf" always appended; the dialog stays open for another save.
        asked.clear();
        dialog.cxComboFormaExportar->setCurrentIndex(1);
        dialog.B_Localiza()->click();
        // The field still holds dados.xlsx, so the file becomes dados.xlsx.pdf; the existing
        // extension is not replaced.
        QVERIFY(QFile::exists(xlsx + QStringLiteral(".pdf")));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("Relatório exportado com sucesso"));
        QVERIFY(dialog.isVisible());

        // Again onto the existing file: No writes nothing and says nothing more.
        asked.clear();
        answer = MessageDialog::No;
        // Swaps the exported PDF for a file of four known bytes, so that any overwriting would be
        // visible.
        QFile::remove(xlsx + QStringLiteral(".pdf"));
        QFile marker(xlsx + QStringLiteral(".pdf"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write("kept");
        marker.close();
        dialog.B_Localiza()->click();
        // The overwrite question is the only message; a report of success would have been the
        // second.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text,
                 QStringLiteral(
                     "O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"));
        // The same file object is opened again, now to read what is on the disk after the refusal.
        QVERIFY(marker.open(QIODevice::ReadOnly));
        QCOMPARE(marker.readAll(), QByteArray("kept"));
    }

    void aWorkbookThatCannotBeWrittenLeavesNoFile()
    {
        TF_Print_Form5 form;
        // The folder is never created, so the workbook cannot be written at that path.
        const QString target = path(QStringLiteral("no-folder/dados.xlsx"));
        form.exportar_excel2(q.get(), target);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta "
                                               "instalado o programa: Office ou OpenOffice."));
        QVERIFY(!QFile::exists(target));
        // After a failure the question about viewing the workbook must not come, and nothing may
        // be opened.
        QVERIFY(opened.isEmpty());
    }

    // The open database and the files its engine keeps beside it are never a save target, with
    // whatever name the user types.
    void theOpenDatabaseIsNeverASaveTarget()
    {
        TF_RelatorioExportar dialog;
        dialog.Q_Registro = q.get();
        dialog.ppRelatorio = &relatorio;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Agreeing to every question shows that the refusal does not depend on the user saying No.
        answer = MessageDialog::Yes;
        // SQLite keeps its rollback journal under the database's name plus "-journal". No such
        // file exists at this point, so a check for existing files alone would not stop the save.
        const QString journal = f->path + QStringLiteral("-journal");
        dialog.caminho->setText(journal);
        dialog.B_Localiza()->click();
        // Only requires that the user is told something; the wording is left open.
        QVERIFY(!asked.isEmpty());
        QVERIFY(!QFile::exists(journal));
        QVERIFY(opened.isEmpty());
    }

    void openingTriesTheDesktopThenOfficeThenWarns_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("office");
        QTest::addColumn<QStringList>("tried");
        QTest::addColumn<bool>("warned");
        // Office would succeed as well here, yet it must not be tried once the desktop has opened
        // the file.
        QTest::newRow("desktop") << true << true << QStringList{"desktop"} << false;
        QTest::newRow("office") << false << true << QStringList{"desktop", "office"} << false;
        QTest::newRow("neither") << false << false << QStringList{"desktop", "office"} << true;
    }

    void openingTriesTheDesktopThenOfficeThenWarns()
    {
        QFETCH(bool, desktop);
        QFETCH(bool, office);
        QFETCH(QStringList, tried);
        QFETCH(bool, warned);
        QStringList attempts;
        // These attempts capture local variables by reference, so they must be replaced before the
        // method returns.
        SpreadsheetOpener::setAttempts(
            [&](const QString&) {
                attempts << "desktop";
                return desktop;
            },
            [&](const QString&) {
                attempts << "office";
                return office;
            });
        SpreadsheetOpener::abrir_planilha(QStringLiteral("/tmp/x.xlsx"));
        QCOMPARE(attempts, tried);
        QCOMPARE(asked.size(), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(asked[0].title, QStringLiteral(".:: Advertência ::."));
            QCOMPARE(asked[0].text,
                     QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                                    "Verifique se algum destes softwares estão instalado!"));
        }
        // Puts back the logging attempts from initTestCase. The setting is global and init does
        // not renew it, so later tests would otherwise call lambdas whose variables are gone.
        SpreadsheetOpener::setAttempts(
            [this](const QString& file) {
                opened << "desktop:" + file;
                return true;
            },
            [this](const QString& file) {
                opened << "office:" + file;
                return true;
            });
    }

    void typedWorkbookWithWidenedColumns()
    {
        const QString xlsx = path(QStringLiteral("auto.xlsx"));
        // The last argument limits the number of fields: 0 exports all five, and 3, used further
        // down, the first three.
        ReportExport::exportar_excel(*q, xlsx, 0);
        const QJsonArray rows = sheetRows(xlsx);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].toArray(), (QJsonArray{"CODIGO", "NOME", "DATA", "VALOR", "OBS"}));
        QCOMPARE(rows[1].toArray()[0].toDouble(), 1.0);
        // The time part shows that the cell holds a real date. Had it been written as text, the
        // reader would return plain "2026-03-05".
        QCOMPARE(rows[1].toArray()[2].toString(), QStringLiteral("2026-03-05T00:00:00"));
        QCOMPARE(rows[1].toArray()[3].toDouble(), 1234.5);
        QCOMPARE(rows[2].toArray()[4].toString(), QStringLiteral("abc"));
        // Widened to the longest text + 10 characters (the file adds the cell's padding); a
        // column of nulls and short texts keeps the width of a new sheet.
        const double nome = columnWidth(xlsx, "B");
        // Column B is NOME: its longest text has 21 characters, plus 10 makes 31, and the padding
        // in the file adds less than one.
        QVERIFY2(nome >= 31 && nome < 32, qPrintable(QString::number(nome)));
        QVERIFY2(columnWidth(xlsx, "E") < 10, qPrintable(QString::number(columnWidth(xlsx, "E"))));
        QCOMPARE(asked.last().text, QStringLiteral("Relatório exportado com sucesso"));

        // The first three fields only; a query without records has no header either.
        const QString three = path(QStringLiteral("three.xlsx"));
        ReportExport::exportar_excel(*q, three, 3);
        QCOMPARE(sheetRows(three)[0].toArray().size(), 3);
        db::Query empty;
        empty.setDatabaseName(QStringLiteral("Data_Base"));
        // The condition is false for every record, so the query has its fields but no rows.
        empty.setSql(QStringLiteral("SELECT * FROM T WHERE 0"));
        empty.open();
        const QString none = path(QStringLiteral("none.xlsx"));
        ReportExport::exportar_excel(empty, none, 0);
        // A blank sheet can be read back as no rows, as one empty row, or as a row with a null
        // cell, and all three are accepted. The order matters, because the first row may be looked
        // at only when there is one.
        QVERIFY(sheetRows(none).isEmpty() || sheetRows(none)[0].toArray().isEmpty() ||
                sheetRows(none)[0].toArray().first().isNull());
    }
};

// Starts a full QApplication, which the dialog's widgets need.
QTEST_MAIN(TestExportDialog)
#include "test_export_dialog.moc"
