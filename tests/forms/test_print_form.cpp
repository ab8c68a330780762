/*
 * Drives a report form through its toolbar buttons and checks what the user would meet: captions
 * and hints, a click that arrives during a run, an invalid field that holds the run back, and the
 * change of language. CountingReport replaces the two click handlers with one that counts, logs
 * and, on request, clicks again or throws. ReportWindow shows that form and collects the
 * exceptions reaching the application's handler, so a test clicks a button and then reads
 * counters, log and failures. The tests that move focus need the window active first, which
 * ReportWindow waits for.
 */
#include "controls/TNumEdit.h"
#include "forms/TF_Print_Form5.h"
#include "forms/ToolbarButton.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/ui/Dispatcher.h"
#include "platform/widgets/QueryGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

// A report screen whose runs are counted; a run can click its own button
// again (as a second click arriving while the report is generated) or fail.
class CountingReport : public TF_Print_Form5
{
public:
    enum class During
    {
        Nothing,
        ClickAgain,
        Fail
    };

    // Counts runs that began, including one that throws, because the increment comes before
    // anything else in run().
    int views = 0;
    int prints = 0;
    During during = During::Nothing;
    // Holds what runInProgress() said from inside the latest run; outside a run the tests ask the
    // form directly.
    bool guardSeen = false;
    TNumEdit* codigo;
    QLineEdit* nome;
    // Logs "exit" and "run" in the order they happen, which lets a test prove that the field was
    // left before the report started.
    QStringList order;

    // codigo is created before nome, so nome follows it in Qt's tab order; enterMovesOn expects
    // the Return key to lead there.
    CountingReport()
    {
        auto* layout = new QVBoxLayout(clientArea());
        codigo = new TNumEdit(clientArea());
        codigo->setObjectName(QStringLiteral("NumEdit1"));
        codigo->setDecimals(0);
        nome = new QLineEdit(clientArea());
        layout->addWidget(codigo);
        layout->addWidget(nome);
        connect(codigo, &TNumEdit::Exit, this, [this] { order << QStringLiteral("exit"); });
    }

protected:
    void B_VisualizaClick(QObject* sender) override { run(sender, views, B_Visualiza()); }
    void B_ImprimeClick(QObject* sender) override { run(sender, prints, B_Imprime()); }

private:
    // The counter comes in by reference so that one body serves both buttons. The guard is sampled
    // before the second click or the exception. With ClickAgain, a second click that was not
    // dropped would enter run() again and click once more without end, as click() is synchronous.
    void run(QObject*, int& counter, ToolbarButton* button)
    {
        ++counter;
        order << QStringLiteral("run");
        guardSeen = runInProgress();
        if (during == During::ClickAgain)
            button->click();
        if (during == During::Fail)
            throw std::runtime_error("falha do relatório");
    }
};

// Pairs a shown form with an application error handler that stores messages instead of displaying
// them. The handler captures this object's address, so the object must stay where it was built and
// must put the former handler back before it goes.
struct ReportWindow
{
    CountingReport form;
    QStringList failures;
    ui::Dispatcher::Handler previous;

    ReportWindow()
    {
        // Installed before the form is shown; the call hands back the handler it replaces, which
        // the destructor restores.
        previous = ui::Dispatcher::setApplicationHandler(
            [this](QObject*, const std::exception& e) { failures << QString::fromUtf8(e.what()); });
        form.show();
        QApplication::setActiveWindow(&form);
        // A window that fails to become active only gives a warning here; the checks on hasFocus()
        // would then be the ones to fail.
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("form not active");
    }
    ~ReportWindow() { ui::Dispatcher::setApplicationHandler(previous); }
};

class TestPrintForm : public QObject
{
    Q_OBJECT

private slots:
    void toolbar()
    {
        ReportWindow w;
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Relatorio"));
        QCOMPARE(w.form.B_Visualiza()->text(), QStringLiteral("&Visualiza"));
        QCOMPARE(w.form.B_Visualiza()->toolTip(), QStringLiteral("Exibir o relatório em vídeo"));
        QCOMPARE(w.form.B_Sair()->toolTip(), QStringLiteral("Fechar a janela"));
        QVERIFY(w.form.B_Visualiza()->isVisible());
        QVERIFY(w.form.B_Imprime()->isVisible());
        // isVisible() is true only once the parents are shown too, so these checks count on
        // ReportWindow having called show().
        QVERIFY(!w.form.B_Exportar()->isVisible());
        QVERIFY(!w.form.B_Envia()->isVisible());
        if (qEnvironmentVariableIsSet("MP_SCREENSHOTS"))
            w.form.grab().save(qEnvironmentVariable("MP_SCREENSHOTS") +
                               QStringLiteral("/print_form.png"));
        // Comes last because it closes the form; the picture above needs it still open.
        w.form.B_Sair()->click();
        QVERIFY(!w.form.isVisible());
    }

    void guard_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("B_Visualiza") << false;
        QTest::newRow("B_Imprime") << true;
    }

    void guard()
    {
        QFETCH(bool, print);
        ReportWindow w;
        ToolbarButton* button = print ? w.form.B_Imprime() : w.form.B_Visualiza();
        // A reference, not a copy: the later comparisons must see the counter move from 1 to 2 to
        // 3.
        int& runs = print ? w.form.prints : w.form.views;

        // A second click while the first run is under way is dropped without a word.
        w.form.during = CountingReport::During::ClickAgain;
        // By the time click() returns, the run, its nested click and the release of the guard are
        // all over, so the count can be checked at once.
        button->click();
        QCOMPARE(runs, 1);
        QVERIFY(w.form.guardSeen);
        QVERIFY(w.failures.isEmpty());
        QVERIFY(!w.form.runInProgress());

        // A failing run reaches the error handling and releases the guard.
        w.form.during = CountingReport::During::Fail;
        button->click();
        QCOMPARE(runs, 2);
        QCOMPARE(w.failures, QStringList{QStringLiteral("falha do relatório")});
        QVERIFY(!w.form.runInProgress());

        // A plain third click proves that the guard is really free after the failure: the count
        // goes from 2 to 3.
        w.form.during = CountingReport::During::Nothing;
        button->click();
        QCOMPARE(runs, 3);
    }

    // The limits are 1 to 10, so typing 11 makes leaving the field fail: OutOfRange fires once, no
    // run is counted and the focus stays. After 5 is typed the same click goes through. The final
    // log holds a single "exit", so the refused attempt did not emit Exit.
    void focusedFieldIsLeftBeforeTheRun()
    {
        ReportWindow w;
        w.form.codigo->setMinValue(1);
        w.form.codigo->setMaxValue(10);
        QSignalSpy outOfRange(w.form.codigo, &TNumEdit::OutOfRange);
        w.form.codigo->setFocus();
        w.form.codigo->selectAll();
        QTest::keyClicks(w.form.codigo, QStringLiteral("11"));
        // Qt's click() does not move the focus by itself, so the check of the focused field has to
        // come from the form's handling of the click.
        w.form.B_Visualiza()->click();
        QCOMPARE(outOfRange.count(), 1);
        QCOMPARE(w.form.views, 0);
        QVERIFY(w.form.codigo->hasFocus());
        QVERIFY(!w.form.runInProgress());

        QTest::keyClick(w.form.codigo, Qt::Key_5); // replaces the selected number
        w.form.B_Visualiza()->click();
        QCOMPARE(w.form.views, 1);
        QCOMPARE(w.form.order, (QStringList{"exit", "run"}));
    }

    void enterMovesOn()
    {
        ReportWindow w;
        w.form.codigo->setFocus();
        QTest::keyClick(w.form.codigo, Qt::Key_Return);
        QVERIFY(w.form.nome->hasFocus());
    }

    // The language number is the 1-based place in the list that texts() hands to the dispatcher: 1
    // Portuguese, 2 Spanish, 3 English. Changing the order of that list means changing these
    // numbers.
    void texts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>(
            "texts"); // caption, B_Visualiza, B_Sair, B_Sair's hint, B_Envia's hint
        QTest::addColumn<QStringList>(
            "dialog"); // warning title, Yes, No to All, Cancel, a grid's question
        QTest::newRow("Spanish") << 2
                                 << QStringList{"Reporte", "&Ver", "&Salir", "Cierre la ventana",
                                                "Enviar correo"}
                                 << QStringList{"Advertencia", "&Sí", "N&o a todo", "Cancelar",
                                                "¿Eliminar el registro?"};
        QTest::newRow("English") << 3
                                 << QStringList{"Report", "&View", "E&xit", "Close the window",
                                                "Send E-mail"}
                                 << QStringList{"Warning", "&Yes", "N&o to All", "Cancel",
                                                "Delete the record?"};
        QTest::newRow("Portuguese")
            << 1
            << QStringList{"Relatorio", "&Visualiza", "&Sair", "Fechar a janela", "Enviar E-mail"}
            << QStringList{"Aviso", "&Sim", "Nã&o para tudo", "Cancelar", "Excluir o registro?"};
    }
    // The form is built before the language is set, so its captions have to change in an existing
    // window rather than be picked up at construction.
    void texts()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, dialog);
        // As the module sets it up: Qt's own texts (the dialog's buttons) come from Qt's
        // catalogue of the same language.
        i18n::LanguageDispatcher dispatcher(
            {{"Portuguese", "", "pt_BR"}, {"Spanish", "es", "es"}, {"English", "en", "en"}},
            QStringLiteral(":/i18n/materiaprima"));
        CountingReport form;
        dispatcher.setActiveLanguage(language);
        QCOMPARE((QStringList{form.windowTitle(), form.B_Visualiza()->text(), form.B_Sair()->text(),
                              form.B_Sair()->toolTip(), form.B_Envia()->toolTip()}),
                 texts);
        // "Aviso" is looked up by its Portuguese source text, while the button texts in Qt's
        // QPlatformTheme context are looked up by their English ones; a row passes only if both
        // catalogues are switched.
        QCOMPARE((QStringList{QCoreApplication::translate("QObject", "Aviso"),
                              QCoreApplication::translate("QPlatformTheme", "&Yes"),
                              QCoreApplication::translate("QPlatformTheme", "N&o to All"),
                              QCoreApplication::translate("QPlatformTheme", "Cancel"),
                              widgets::QueryGrid::deleteQuestion()}),
                 dialog);
        if (qEnvironmentVariableIsSet("MP_SCREENSHOTS"))
            form.grab().save(qEnvironmentVariable("MP_SCREENSHOTS") +
                             QStringLiteral("/print_form_%1.png").arg(language));
        // Going back to 1 checks that the change can be undone on the same form.
        dispatcher.setActiveLanguage(1);
        QCOMPARE(form.windowTitle(), QStringLiteral("Relatorio"));
    }
};

QTEST_MAIN(TestPrintForm)
#include "test_print_form.moc"
