// The words of the base forms, the preview, the export dialog and the date box come from the
// catalogue of the session's language, also in a window that is open when the language changes;
// so do the messages and failures the user reads. A marking catalogue shows which texts went
// through it: every word reads «...» while it is installed and reads as before once it goes.

#include "../MarkingTranslator.h"
#include "controls/TNumEdit.h"
#include "forms/ReportExport.h"
#include "forms/SpreadsheetOpener.h"
#include "forms/TF_Preview.h"
#include "forms/TF_Print_Form5.h"
#include "forms/TF_RelatorioExportar.h"
#include "forms/TF_Single_Form5.h"
#include "forms/ToolbarButton.h"
#include "platform/report/DataText.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ui/ReportOutput.h"
#include "platform/report/ui/Viewer.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/widgets/DateEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

using ui::MessageDialog;

namespace {

// The preview with its page box's exit check in reach.
class OpenPreview : public TF_Preview
{
public:
    using TF_Preview::NumEdit1Exit;
};

// One message as the responder caught it, with the title that was current at that moment.
struct Asked
{
    QString title;
    QString text;
};

} // namespace

class TestWindowTexts : public QObject
{
    Q_OBJECT

    report::MemoryPipeline m_rows{{QStringLiteral("PRODUTO")}};
    // Declared after m_rows, whose address it is given in initTestCase, so it is destroyed first
    // and the rows outlive it.
    report::Report m_report;
    QTemporaryDir m_dir;
    // Filled by the responder and kept across rows, so a test has to clear it before provoking a
    // message.
    QList<Asked> m_asked;

public:
    enum class Window
    {
        Single,
        Print,
        Export,
        Preview,
        DateBox
    };
    // Registers the enum with Qt's meta-object system, so it can serve as a test data column.
    Q_ENUM(Window)

private:
    // Builds a parentless window that the caller owns. The preview receives the address of
    // m_report, so it must not outlive the fixture. The date box is a bare control and is wrapped
    // in a plain window, which owns it through Qt's parent link.
    std::unique_ptr<QWidget> build(Window kind)
    {
        switch (kind) {
        case Window::Single:
            return std::make_unique<TF_Single_Form5>();
        case Window::Print:
            return std::make_unique<TF_Print_Form5>();
        case Window::Export:
            return std::make_unique<TF_RelatorioExportar>();
        case Window::Preview: {
            auto preview = std::make_unique<TF_Preview>();
            preview->ppViewer1()->setReport(&m_report);
            return preview;
        }
        case Window::DateBox: {
            auto window = std::make_unique<QWidget>();
            window->setObjectName(QStringLiteral("window"));
            auto* row = new QHBoxLayout(window.get());
            auto* date = new widgets::DateEdit(window.get());
            date->setObjectName(QStringLiteral("date"));
            row->addWidget(date);
            return window;
        }
        }
        // Reached only with a value outside the enum, as each case above returns.
        return nullptr;
    }

    // Does nothing, not even the wait, unless the environment variable names a folder for the
    // pictures.
    static void shoot(QWidget& window, const QString& name)
    {
        if (!qEnvironmentVariableIsSet("MP_SCREENSHOTS"))
            return;
        QTest::qWait(50); // the layouts settle on the new texts
        window.grab().save(qEnvironmentVariable("MP_SCREENSHOTS") + u'/' + name +
                           QStringLiteral(".png"));
    }

    // What the user reads in a message, from what the program shows in Portuguese.
    struct Message
    {
        // Becomes the data row's name, once plain and once with ", marked" added.
        const char* name;
        // Provokes the message. It receives the fixture to reach its folder and report, and must
        // lead to exactly one message, because messagesFollowTheLanguage counts them.
        std::function<void(TestWindowTexts&)> show;
        QString title; // empty: the title of the message's kind
        // The unmarked text; the test adds the marks itself when the catalogue is installed.
        QString text;
    };

    // Built once and never changed, so the index stored in a data row still picks the same entry
    // when the test runs. Each entry runs twice, plain and marked, and therefore has to be
    // repeatable.
    static const std::vector<Message>& messages()
    {
        static const std::vector<Message> all{
            {"export without a path",
             [](TestWindowTexts&) {
                 TF_RelatorioExportar dialog;
                 dialog.B_Localiza()->click();
             },
             {},
             QStringLiteral(
                 "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!")},
            {"file to replace",
             [](TestWindowTexts& t) {
                 // Creates the file so that there is something to replace; opening for writing
                 // also works on the second run, when it already exists. The responder answers No,
                 // hence the expected false.
                 const QString path = t.m_dir.filePath(QStringLiteral("existente.pdf"));
                 QFile file(path);
                 QVERIFY(file.open(QIODevice::WriteOnly));
                 file.close();
                 QVERIFY(!ReportExport::sobrescrever(path));
             },
             {},
             QStringLiteral("O Arquivo informado já existe. \n"
                            "Deseja sobrescrever o arquivo existente?")},
            {"workbook written",
             [](TestWindowTexts& t) {
                 ReportExport::exportar_excel2({}, t.m_dir.filePath(QStringLiteral("vazio.xlsx")));
             },
             QStringLiteral(".:: Processo Concluído ::."),
             QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?")},
            {"workbook refused",
             [](TestWindowTexts& t) {
                 // The folder "nao-existe" is not created anywhere in this test, so writing fails
                 // and the refusal is shown.
                 ReportExport::exportar_excel2(
                     {}, t.m_dir.filePath(QStringLiteral("nao-existe/vazio.xlsx")));
             },
             {},
             QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o "
                            "programa: Office ou OpenOffice.")},
            {"report exported",
             [](TestWindowTexts& t) {
                 // Gives each run its own name, relatorio1.pdf and then relatorio2.pdf, so that
                 // the second run does not find the first one's file in its place.
                 static int file = 0;
                 ReportExport::exportar_pdf(
                     t.m_report, t.m_dir.filePath(QStringLiteral("relatorio%1.pdf").arg(++file)));
             },
             {},
             QStringLiteral("Relatório exportado com sucesso")},
            {"no program opens the workbook",
             [](TestWindowTexts&) {
                 // Both ways of opening a workbook are replaced by ones that report failure, so
                 // the message appears whatever is installed on the machine.
                 SpreadsheetOpener::setAttempts([](const QString&) { return false; },
                                                [](const QString&) { return false; });
                 SpreadsheetOpener::abrir_planilha(QStringLiteral("planilha.xlsx"));
                 SpreadsheetOpener::setAttempts({}, {});
             },
             QStringLiteral(".:: Advertência ::."),
             QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                            "Verifique se algum destes softwares estão instalado!")},
            {"unknown failure",
             [](TestWindowTexts&) { ui::Dispatcher::run(nullptr, [] { throw 42; }); },
             {},
             QStringLiteral("Falha desconhecida")},
            {"PDF without a file",
             [](TestWindowTexts&) {
                 // The device is set to a PDF file but no file name is given. The dispatcher
                 // catches the resulting exception and turns it into the message being checked.
                 report::Report pdf;
                 pdf.output().device = report::DeviceType::PdfFile;
                 ui::Dispatcher::run(nullptr, [&] { report::ReportOutput::run(pdf); });
             },
             {},
             QStringLiteral("Arquivo PDF não informado.")},
            {"page number with a fraction",
             [](TestWindowTexts&) {
                 OpenPreview preview;
                 // The exit check is called directly rather than by moving the focus, so the
                 // preview need not be shown.
                 preview.NumEdit1()->setText(QStringLiteral("2,5"));
                 ui::Dispatcher::run(nullptr, [&] { preview.NumEdit1Exit(preview.NumEdit1()); });
             },
             {},
             QStringLiteral("'2,5' is not a valid integer value")},
        };
        return all;
    }

private slots:
    // Prepares what the tests share: one row and one detail band, which give the single page
    // behind "Página 1 de 1". If the temporary folder fails, Qt Test skips the test functions.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_rows.addRow({QStringLiteral("Boi")});
        m_report.setPipeline(&m_rows);
        m_report.detail().setHeight(5);
        m_report.detail()
            .add<report::DataText>(QStringLiteral("PRODUTO"))
            ->setGeometry(0, 0, 60, 4);
        // Stands in for the message boxes, which would otherwise wait for a user. It records title
        // and text and answers No, so questions such as replacing a file are declined.
        MessageDialog::setResponder(
            [this](const QString& text, MessageDialog::Kind, MessageDialog::Buttons) {
                m_asked.append({MessageDialog::title(), text});
                return MessageDialog::No;
            });
    }

    // The responder captures the fixture, so it is removed before the fixture is destroyed.
    void cleanupTestCase() { MessageDialog::setResponder({}); }

    void everyWordFollowsTheLanguage_data()
    {
        QTest::addColumn<Window>("window");
        QTest::newRow("TF_Single_Form5") << Window::Single;
        QTest::newRow("TF_Print_Form5") << Window::Print;
        QTest::newRow("TF_RelatorioExportar") << Window::Export;
        QTest::newRow("TF_Preview") << Window::Preview;
        QTest::newRow("DateEdit") << Window::DateBox;
    }

    // Taken from an open window: in the marking language every word reads marked, status line
    // and zoom list included; back in the source language every text reads as it did.
    void everyWordFollowsTheLanguage()
    {
        QFETCH(Window, window);
        const std::unique_ptr<QWidget> w = build(window);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (auto* preview = qobject_cast<TF_Preview*>(w.get())) {
            // The page count is final only after the layout ends; a snapshot taken earlier could
            // differ from the last one for reasons unrelated to language.
            QTRY_VERIFY(!preview->ppViewer1()->isLayingOut());
            QCOMPARE(preview->L_Status()->text(), QStringLiteral("Página 1 de 1"));
        }
        const auto before = MarkingTranslator::shownTexts(w.get());
        // Guards against an empty pass: with no texts collected, the comparisons below would
        // succeed without checking anything.
        QVERIFY(before.size() > 1);
        for (const auto& shown : before)
            QVERIFY2(!shown.text.contains(u'«'), qPrintable(shown.where));
        {
            // The catalogue lasts as long as this object. The end of the block removes it, and the
            // comparison with the first snapshot depends on that.
            MarkingTranslator marking;
            // The list holds the texts that did not take the marks, so a failure names them.
            QCOMPARE(MarkingTranslator::unmarked(before, MarkingTranslator::shownTexts(w.get())),
                     QStringList());
            shoot(*w, QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("_marked"));
        }
        QCOMPARE(MarkingTranslator::lines(MarkingTranslator::shownTexts(w.get())),
                 MarkingTranslator::lines(before));
    }

    void captionsFitTheirButtons_data()
    {
        QTest::addColumn<Window>("window");
        // True means at least one visible button must grow; false means that none may, so the row
        // also catches needless widening.
        QTest::addColumn<bool>("widens"); // a marked caption is too long for kWidth
        QTest::newRow("TF_Print_Form5") << Window::Print << true;
        QTest::newRow("TF_RelatorioExportar") << Window::Export << false;
        QTest::newRow("TF_Preview") << Window::Preview << true;
    }

    // Toolbar buttons and the zoom list keep their width for the Portuguese captions; a longer
    // caption of another language widens its control, in the open window, rather than being
    // cut short.
    void captionsFitTheirButtons()
    {
        QFETCH(Window, window);
        QFETCH(bool, widens);
        const std::unique_ptr<QWidget> w = build(window);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QList<ToolbarButton*> buttons;
        // Hidden buttons are left out, since a layout does not size them.
        for (ToolbarButton* b : w->findChildren<ToolbarButton*>())
            if (b->isVisible())
                buttons << b;
        QVERIFY(buttons.size() >= 2);
        for (const ToolbarButton* b : buttons)
            QCOMPARE(b->width(), ToolbarButton::kWidth);
        auto* preview = qobject_cast<TF_Preview*>(w.get());
        if (preview)
            QCOMPARE(preview->AdrockComboBox1()->width(), 140);
        MarkingTranslator marking;
        // A changed caption only posts a layout request. Delivering those requests here, for all
        // receivers, lets the new widths be read without returning to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        bool wider = false;
        for (const ToolbarButton* b : buttons) {
            // TextShowMnemonic keeps the "&" out of the measured width, as it is drawn as an
            // underline and not as a character.
            const int caption = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
            // The caption needs a margin on both sides: one 80 pixels wide requires at least 80
            // plus twice kCaptionMargin.
            QVERIFY2(b->width() >= caption + 2 * ToolbarButton::kCaptionMargin,
                     qPrintable(b->objectName()));
            QVERIFY(b->width() >= ToolbarButton::kWidth);
            wider = wider || b->width() > ToolbarButton::kWidth;
        }
        QCOMPARE(wider, widens);
        if (preview) {
            const QComboBox* zoom = preview->AdrockComboBox1();
            QTRY_VERIFY(zoom->width() > 140); // the layouts within layouts settle
            // The list takes just the width it asks for, so stretching to fill the row would fail
            // too.
            QCOMPARE(zoom->width(), zoom->sizeHint().width());
        }
    }

    // The export dialog's exit button gives up its Alt key to "Salvar" in every language: a
    // caption set again must not bring it back.
    void exportKeepsItsAltKeyForSaving()
    {
        TF_RelatorioExportar dialog;
        const QKeySequence altS(Qt::ALT | Qt::Key_S);
        QVERIFY(dialog.B_Sair()->shortcut().isEmpty());
        QCOMPARE(dialog.B_Localiza()->shortcut(), altS);
        {
            MarkingTranslator marking;
            // The marked caption still contains "&S", and Qt derives a button's shortcut from its
            // caption on each setText. Unless cleared again, that would give Alt+S to two buttons
            // and make the key ambiguous.
            QCOMPARE(dialog.B_Sair()->text(), QStringLiteral("«&Sair»"));
            QVERIFY(dialog.B_Sair()->shortcut().isEmpty());
            QCOMPARE(dialog.B_Localiza()->shortcut(), altS);
        }
        QVERIFY(dialog.B_Sair()->shortcut().isEmpty());
    }

    // A window that gave itself a title keeps it when the language changes; the base's stand-in
    // title follows the language.
    void ownTitleStays()
    {
        TF_Single_Form5 titled;
        titled.setWindowTitle(QStringLiteral("Inconsistências"));
        TF_Print_Form5 report;
        report.setWindowTitle(QStringLiteral("Reporting"));
        TF_Single_Form5 untitled;
        {
            MarkingTranslator marking;
            QCOMPARE(titled.windowTitle(), QStringLiteral("Inconsistências"));
            QCOMPARE(report.windowTitle(), QStringLiteral("Reporting"));
            QCOMPARE(untitled.windowTitle(), QStringLiteral("«<Inserir um Título>»"));
        }
        QCOMPARE(untitled.windowTitle(), QStringLiteral("<Inserir um Título>"));
    }

    void messagesFollowTheLanguage_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("marked");
        for (int i = 0; i < int(messages().size()); ++i) {
            // Two rows share the index i and differ only in the flag, so each message is checked
            // with and without the catalogue.
            QTest::addRow("%s", messages()[size_t(i)].name) << i << false;
            QTest::addRow("%s, marked", messages()[size_t(i)].name) << i << true;
        }
    }

    void messagesFollowTheLanguage()
    {
        QFETCH(int, message);
        QFETCH(bool, marked);
        const Message& m = messages()[size_t(message)];
        m_asked.clear();
        // Optional because only marked rows install the catalogue. It goes in before the message
        // is provoked, since texts are translated as the message is made, and it stays until the
        // test returns.
        std::optional<MarkingTranslator> marking;
        if (marked)
            marking.emplace();
        m.show(*this);
        // Checked before the entry is read: with no message there would be no first element, and a
        // second message would mean the action asked more than expected.
        QCOMPARE(m_asked.size(), 1);
        const auto shown = [&](const QString& text) {
            // An empty title stays empty even in a marked row, because it means that the caller
            // gave none.
            return marked && !text.isEmpty() ? MarkingTranslator::mark(text) : text;
        };
        QCOMPARE(m_asked[0].text, shown(m.text));
        QCOMPARE(m_asked[0].title, shown(m.title));
    }

    void messageKindTitles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("warning") << int(MessageDialog::Kind::Warning) << "Aviso";
        QTest::newRow("error") << int(MessageDialog::Kind::Error) << "Erro";
        QTest::newRow("information") << int(MessageDialog::Kind::Information) << "Informação";
        QTest::newRow("confirmation") << int(MessageDialog::Kind::Confirmation) << "Confirmação";
    }

    // The message box itself, as the user sees it: the title of its kind comes from the
    // catalogue.
    void messageKindTitles()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        // With no responder the real message box opens, which is the point of this test; the
        // earlier responder is kept for putting back.
        const MessageDialog::Responder previous = MessageDialog::setResponder({});
        QString seen;
        QTimer poll;
        // show() blocks in the box's own event loop, so the box can only be read and closed from a
        // timer that fires inside that loop. Ticks that come before the box is up find no modal
        // message box and do nothing. Without done() the test would hang.
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = box->windowTitle();
                box->done(QMessageBox::Ok);
            }
        });
        poll.start(20);
        {
            MarkingTranslator marking;
            // The kind travels through the data table as an int and is cast back here.
            MessageDialog::show(QStringLiteral("texto"), MessageDialog::Kind(kind));
        }
        poll.stop();
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave later tests facing real boxes.
        MessageDialog::setResponder(previous);
        QCOMPARE(seen, MarkingTranslator::mark(title));
    }
};

QTEST_MAIN(TestWindowTexts)
#include "test_window_texts.moc"
