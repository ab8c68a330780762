/*
 * Drives the preview window with real key and mouse events and checks the page, zoom, focus,
 * status text and clipboard that follow. The demo database and both reports are built once in
 * initTestCase and shared by the tests, while each preview is made by open and destroyed in
 * cleanup. The modal runner is swapped for one that returns at once, so Execute comes back with
 * the window still showing and the test can go on working it. Beeps and exceptions that reach the
 * application handler are collected in members, and an unexpected exception fails the test in
 * cleanup.
 */
#include "../MarkingTranslator.h"
#include "../erp/StandInDatabase.h"
#include "base/DatabaseContract.h"
#include "base/ShortQuery.h"
#include "controls/Beep.h"
#include "controls/TNumEdit.h"
#include "erp/DemoData.h"
#include "forms/PreviewFindBar.h"
#include "forms/PreviewSidePanel.h"
#include "forms/TF_Preview.h"
#include "forms/TF_Print_Form5.h"
#include "forms/ToolbarButton.h"
#include "platform/db/ConnectionOptions.h"
#include "platform/db/Database.h"
#include "platform/report/Document.h"
#include "platform/report/ui/Viewer.h"
#include "platform/report/ui/ViewerFind.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/ModalRunner.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/ReportRun.h"
#include "reports/materia_prima/layouts/RB_Analitico.h"
#include "reports/materia_prima/layouts/RB_Relatorio.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <optional>

using materia_prima::ReportParams;

// A report screen as the module builds them: its view button previews its report.
class ViewingScreen : public TF_Print_Form5
{
public:
    // Not owned. It has to be set before the view button is clicked, because the click handler
    // passes it on as it stands.
    report::Report* layout = nullptr;

protected:
    void B_VisualizaClick(QObject* sender) override { Preview(sender, layout); }
};

// The raw-material report of the demo plant in both layouts, and a preview
// window over one of them, opened through Execute.
class TestPreview : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandInDatabase> m_erp;
    std::unique_ptr<db::Database> m_database;
    // Each layout below is built from the datasets of its run, so the runs stand before the
    // layouts and outlive them.
    std::unique_ptr<materia_prima::ReportRun> m_sinteticoRun;
    std::unique_ptr<materia_prima::ReportRun> m_analiticoRun;
    std::unique_ptr<materia_prima::RB_Relatorio> m_sintetico;
    std::unique_ptr<materia_prima::RB_Analitico> m_analitico;
    // Replaced by every call of open and reset in cleanup; the reference that open returns is good
    // only until then.
    std::unique_ptr<TF_Preview> m_preview;
    // Counted by the player set in initTestCase, set back to zero before each test.
    int m_beeps = 0;
    // Whether the viewer was still laying out pages when it last reported page 1.
    bool m_layingOutAtFirstPage = false;
    // Messages of the exceptions the dispatcher handed over. A test that provokes one must compare
    // and clear the list itself, or cleanup fails it.
    QStringList m_failures;

    // Opens a fresh preview over the report and returns it shown, active and ready for key events.
    // The previous runner is put back before returning, so only this one Execute runs without a
    // modal loop.
    TF_Preview& open(report::Report& report)
    {
        m_preview = std::make_unique<TF_Preview>();
        // Showing the window and returning 0 at once stands in for the modal loop; with a real
        // one, Execute would not return until the window was closed.
        auto previous = ui::ModalRunner::setRunner([this](QWidget* window) {
            window->show();
            // The cast relies on the window handed over being the TF_Preview created above.
            report::Viewer* viewer = static_cast<TF_Preview*>(window)->ppViewer1();
            // Cleared for each window, so that a value left by an earlier preview cannot satisfy
            // the check.
            m_layingOutAtFirstPage = false;
            // Connected after show, so a page reported during show itself is not recorded. The
            // window is the context object, which ends the connection when it is destroyed.
            QObject::connect(viewer, &report::Viewer::pageChanged, window,
                             [this, viewer](int page) {
                                 // Written again at each return to page 1: once the layout has
                                 // finished, going back there turns the flag to false.
                                 if (page == 1)
                                     m_layingOutAtFirstPage = viewer->isLayingOut();
                             });
            return 0;
        });
        m_preview->Execute(&report);
        ui::ModalRunner::setRunner(previous);
        // The focus checks and shortcuts of the tests need an active window. If activation times
        // out only a warning is logged, and the hasFocus checks that follow are what fail.
        QApplication::setActiveWindow(m_preview.get());
        if (!QTest::qWaitForWindowActive(m_preview.get()))
            qWarning("preview not active");
        return *m_preview;
    }

    static void shoot(TF_Preview& preview, const QString& name)
    {
        // Pictures are written only when MP_SCREENSHOTS names a folder, so a normal run leaves no
        // files behind.
        if (qEnvironmentVariableIsSet("MP_SCREENSHOTS"))
            preview.grab().save(qEnvironmentVariable("MP_SCREENSHOTS") + u'/' + name +
                                QStringLiteral(".png"));
    }

    // A name the analytic list prints on more than one page, on some of them more than once:
    // the pages, 1-based, each with how many times its texts hold the name (whatever its
    // case).
    static std::pair<QString, QList<std::pair<int, int>>>
    nameOnSeveralPages(const report::Document& document)
    {
        // Candidates come from the last page alone. Each is therefore found there at least once,
        // which keeps the list of pages below from being empty and makes its last entry the last
        // page.
        const QStringList lastTexts = document.pageTexts(document.pageCount() - 1);
        QString best;
        QList<std::pair<int, int>> bestPages;
        for (const QString& text : lastTexts) {
            // Short texts and texts with a digit are passed over, which leaves out headings like
            // "COMPRAS" (7 characters) as well as dates, codes and amounts.
            if (text.size() < 12 || text.contains(QRegularExpression(QStringLiteral("\\d"))))
                continue;
            QList<std::pair<int, int>> pages;
            for (int i = 0; i < document.pageCount(); ++i) {
                int n = 0;
                // Counts the name inside longer texts too, not only texts equal to it, since the
                // find box is expected to report the same number.
                for (const QString& t : document.pageTexts(i))
                    n += int(t.count(text, Qt::CaseInsensitive));
                if (n > 0)
                    pages.append({i + 1, n});
            }
            // A row's name (not a heading of every page), twice on some page.
            const bool twice = std::any_of(pages.cbegin(), pages.cend() - 1,
                                           [](const auto& page) { return page.second >= 2; });
            // The last entry does not count for the double, because the search test needs a
            // further page after the one with two matches. Pages {2: 1, 4: 3, 9: 1} qualify
            // through page 4; {2: 1, 9: 2} do not, as only the last has two. The name on the most
            // pages wins, the first one on a tie.
            if (twice && pages.size() < document.pageCount() && pages.size() > bestPages.size()) {
                best = text;
                bestPages = pages;
            }
        }
        // Without a qualifying name both parts are empty, so the caller has to check the number of
        // pages before indexing.
        return {best, bestPages};
    }

    // The text as a hurried user types it: small letters, no accents.
    static QString plain(const QString& text)
    {
        // Decomposition splits an accented letter into its base letter and a combining mark;
        // dropping the marks and lowering the rest turns "FÊMEAS" into "femeas".
        QString out;
        for (const QChar c : text.normalized(QString::NormalizationForm_D))
            if (!c.isMark())
                out += c.toLower();
        return out;
    }

private slots:
    void initTestCase()
    {
        m_erp = std::make_unique<StandInDatabase>();
        erp::DemoOptions options;
        // Enough data for a long analytic list: the tests need at least four pages, and a layout
        // still going on when the first page appears.
        options.lines = 3000;
        erp::fillDemo(m_erp->handle(), options);
        m_database = std::make_unique<db::Database>();
        m_database->setDatabaseName(dataBaseAlias());
        m_database->setConnectionOptions(contract::connectionOptions());
        m_database->setParams({QStringLiteral("SERVER NAME=") + m_erp->path()});
        m_database->open();

        ReportParams params;
        params.codigoEmpresa = 1;
        params.dataInicial = QDate(2026, 1, 1);
        params.dataFinal = QDate(2026, 12, 31);
        m_sinteticoRun = std::make_unique<materia_prima::ReportRun>();
        m_sinteticoRun->run(params);
        m_sintetico = std::make_unique<materia_prima::RB_Relatorio>(m_sinteticoRun->datasets());
        // Only the style changes between the two runs, so both layouts print the same company and
        // period.
        params.estilo = ReportParams::Estilo::Analitico;
        m_analiticoRun = std::make_unique<materia_prima::ReportRun>();
        m_analiticoRun->run(params);
        // The image callback returns an empty optional, so this layout is given no picture.
        m_analitico = std::make_unique<materia_prima::RB_Analitico>(
            m_analiticoRun->datasets(), [] { return std::optional<QImage>(); });
        // The player and the handler below are set once for the whole run, and both write to
        // members of this object.
        controls::Beep::setPlayer([this] { ++m_beeps; });
        ui::Dispatcher::setApplicationHandler([this](QObject*, const std::exception& e) {
            m_failures << QString::fromUtf8(e.what());
        });
    }

    // Runs before every test function and also before every data row, so counts never carry over
    // from one row to the next.
    void init()
    {
        m_beeps = 0;
        m_failures.clear();
    }

    void cleanup()
    {
        // The window goes first, so that an exception reported while it is being destroyed is
        // still in the list when it is checked.
        m_preview.reset();
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(u'\n')));
    }

    void showsTheFirstPageAndItsStatus_data()
    {
        QTest::addColumn<bool>("analitico");
        QTest::newRow("Sintético") << false;
        QTest::newRow("Analítico") << true;
    }
    void showsTheFirstPageAndItsStatus()
    {
        QFETCH(bool, analitico);
        TF_Preview& p = open(analitico ? m_analitico->report() : m_sintetico->report());
        QCOMPARE(p.windowTitle(), QStringLiteral("Visualização"));
        QVERIFY(p.isMaximized());
        QCOMPARE(p.ppViewer1()->absolutePageNo(), 1);
        QCOMPARE(p.NumEdit1()->value(), 1.0);
        QCOMPARE(p.AdrockComboBox1()->currentText(), QStringLiteral("Largura da Página"));
        QCOMPARE(p.AdrockComboBox1()->count(), 9);
        QCOMPARE(p.ppViewer1()->zoomMode(), report::ZoomMode::PageWidth);
        // Still false just after opening; pageBoxGoesToTheTypedPage sees it turn true after
        // Ctrl+G.
        QVERIFY(!p.executed());
        // Keeps the event loop running while it waits, so the remaining pages can be laid out.
        QTRY_VERIFY(!p.ppViewer1()->isLayingOut());
        // The first page showed while the rest of the long report was still being laid out.
        if (analitico)
            QVERIFY(m_layingOutAtFirstPage);
        QCOMPARE(p.L_Status()->text(), p.ppViewer1()->statusText());
        QVERIFY(!p.L_Status()->text().isEmpty());
        shoot(p, analitico ? QStringLiteral("preview_analitico")
                           : QStringLiteral("preview_sintetico"));
    }

    void navigationButtonsMoveThePageBox()
    {
        TF_Preview& p = open(m_analitico->report());
        // The page count is final only once the layout has finished, and the jump to the last page
        // is checked against it.
        p.ppViewer1()->finishLayout();
        const int pages = p.ppViewer1()->pageCount();
        QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));
        // Each step starts from the page the one before left. With 7 pages the buttons lead to 2,
        // 3, 7, 6 and 1. At least four pages are required so that the jump from page 3 to the last
        // one is a real move.
        const QList<std::pair<const char*, int>> steps = {{"SpeedButton5", 2},
                                                          {"SpeedButton5", 3},
                                                          {"SpeedButton6", pages},
                                                          {"SpeedButton4", pages - 1},
                                                          {"SpeedButton3", 1}};
        for (const auto& [button, page] : steps) {
            // The buttons are looked up by object name. An unknown name gives null and the click
            // would crash, so the table must follow the names set in the form.
            p.findChild<QToolButton*>(QString::fromLatin1(button))->click();
            QCOMPARE(p.ppViewer1()->absolutePageNo(), page);
            QCOMPARE(p.NumEdit1()->value(), double(page));
            QCOMPARE(p.L_Status()->text(), p.ppViewer1()->statusText());
        }
    }

    void pageBoxGoesToTheTypedPage()
    {
        TF_Preview& p = open(m_analitico->report());
        // Ctrl+G does more than move the focus: it also completes the layout, so that any page
        // number typed next can be reached.
        QTest::keyClick(&p, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(p.NumEdit1()->hasFocus());
        QVERIFY(p.executed());
        QVERIFY(!p.ppViewer1()->isLayingOut()); // every page exists now
        // The digit has to replace the 1 already in the box; added to it, it would ask for page 13
        // or 31.
        QTest::keyClicks(p.NumEdit1(), QStringLiteral("3"));
        QTest::keyClick(p.NumEdit1(), Qt::Key_Return);
        QCOMPARE(p.ppViewer1()->absolutePageNo(), 3);
        // Return is accepted without a sound, and the focus stays in the box for the next number.
        QCOMPARE(m_beeps, 0);
        QVERIFY(p.NumEdit1()->hasFocus());
        // A number past the end shows the last page, and the box says which.
        p.NumEdit1()->selectAll();
        // Relies on the report having fewer than 999 pages.
        QTest::keyClicks(p.NumEdit1(), QStringLiteral("999"));
        QTest::keyClick(p.NumEdit1(), Qt::Key_Return);
        QCOMPARE(p.ppViewer1()->absolutePageNo(), p.ppViewer1()->pageCount());
        QCOMPARE(p.NumEdit1()->value(), double(p.ppViewer1()->pageCount()));

        // A pasted fraction is no page number.
        p.NumEdit1()->setText(QStringLiteral("2,5"));
        // setText puts the comma in without going through key input. The conversion then throws,
        // the exception reaches the application handler, and the page stays where it was.
        QTest::keyClick(p.NumEdit1(), Qt::Key_Return);
        QCOMPARE(m_failures, QStringList{QStringLiteral("'2,5' is not a valid integer value")});
        QCOMPARE(p.ppViewer1()->absolutePageNo(), p.ppViewer1()->pageCount());
        // This exception was expected; left in the list it would make cleanup fail the test.
        m_failures.clear();
    }

    // Every paging key, typed into the page box and into the pages, which have the focus
    // when the window opens.
    void keyboardPaging_data()
    {
        QTest::addColumn<bool>("inPages");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("startPage"); // "first", "second", "last"
        QTest::addColumn<QString>("startAt");   // "top", "middle", "bottom"
        QTest::addColumn<QString>("endPage");
        QTest::addColumn<QString>(
            "endAt"); // also "middle+step", "middle+10steps", "middle-10steps"

        struct Row
        {
            const char* name;
            int key;
            int modifiers;
            const char* startPage;
            const char* startAt;
            const char* endPage;
            const char* endAt;
        };
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        // The paging keys scroll ten steps inside a page and turn it only at its edge, landing on
        // the opposite edge of the neighbour: PgDn at the bottom of page 2 gives the top of page
        // 3. Plain Home and End stay on the page. Ctrl+End goes to the top of the last page, not
        // to its bottom.
        const Row rows[] = {
            {"PgDn at the bottom", Qt::Key_PageDown, none, "second", "bottom", "third", "top"},
            {"PgDn inside", Qt::Key_PageDown, none, "second", "middle", "second", "middle+10steps"},
            {"PgDn at the end of the last page", Qt::Key_PageDown, none, "last", "bottom", "last",
             "bottom"},
            {"PgUp at the top", Qt::Key_PageUp, none, "second", "top", "first", "bottom"},
            {"PgUp inside", Qt::Key_PageUp, none, "second", "middle", "second", "middle-10steps"},
            {"PgUp at the top of the first page", Qt::Key_PageUp, none, "first", "top", "first",
             "top"},
            {"Down", Qt::Key_Down, none, "second", "middle", "second", "middle+step"},
            {"Ctrl+Home", Qt::Key_Home, ctrl, "second", "middle", "first", "top"},
            {"Ctrl+Shift+Home", Qt::Key_Home, ctrl | Qt::ShiftModifier, "second", "middle",
             "second", "top"},
            {"Home", Qt::Key_Home, none, "second", "middle", "second", "top"},
            {"Ctrl+End", Qt::Key_End, ctrl, "second", "middle", "last", "top"},
            {"End", Qt::Key_End, none, "second", "middle", "second", "bottom"},
        };
        // Both targets share one table, so a key must do the same whether the page box or the
        // viewer has the focus.
        for (bool inPages : {false, true})
            for (const Row& r : rows)
                QTest::addRow("%s, %s", inPages ? "pages" : "page box", r.name)
                    << inPages << r.key << r.modifiers << QString::fromLatin1(r.startPage)
                    << QString::fromLatin1(r.startAt) << QString::fromLatin1(r.endPage)
                    << QString::fromLatin1(r.endAt);
    }
    void keyboardPaging()
    {
        QFETCH(bool, inPages);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, startPage);
        QFETCH(QString, startAt);
        QFETCH(QString, endPage);
        QFETCH(QString, endAt);

        TF_Preview& p = open(m_analitico->report());
        report::Viewer* viewer = p.ppViewer1();
        QVERIFY(viewer->hasFocus());
        p.AdrockComboBox1()->setCurrentText(
            QStringLiteral("150%")); // a page taller than the window
        // Choosing a zoom hands the focus to the page box, so the rows for the pages have to give
        // it back to the viewer.
        QVERIFY(p.NumEdit1()->hasFocus());
        QWidget* target = p.NumEdit1();
        if (inPages) {
            viewer->setFocus();
            target = viewer;
        }
        QScrollBar* bar = viewer->verticalScrollBar();
        // Leaves at least ten steps on either side of the middle, so that neither ten-step move is
        // cut off at an end. With a step of 9 and a maximum of 200, the middle is 100 and the
        // moves end at 10 and 190.
        QVERIFY(bar->maximum() > 20 * bar->singleStep());
        const int last = viewer->pageCount();
        // Any name other than the three listed means the last page.
        auto pageOf = [last](const QString& name) {
            return name == QLatin1String("first")    ? 1
                   : name == QLatin1String("second") ? 2
                   : name == QLatin1String("third")  ? 3
                                                     : last;
        };
        const int middle = bar->maximum() / 2;
        // The page is turned before the bar is set, as turning a page can move the bar itself.
        viewer->gotoPage(pageOf(startPage));
        bar->setValue(startAt == QLatin1String("top")      ? 0
                      : startAt == QLatin1String("bottom") ? bar->maximum()
                                                           : middle);

        // The key is sent straight to the chosen widget, whichever one has the focus.
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(viewer->absolutePageNo(), pageOf(endPage));
        QCOMPARE(p.NumEdit1()->value(), double(pageOf(endPage)));
        const int step = bar->singleStep();
        // The bottom and the step are read after the key, for the page now shown; the middle is
        // the value the bar was set to before it.
        const QHash<QString, int> positions = {{"top", 0},
                                               {"bottom", bar->maximum()},
                                               {"middle", middle},
                                               {"middle+step", middle + step},
                                               {"middle+10steps", middle + 10 * step},
                                               {"middle-10steps", middle - 10 * step}};
        // A name missing from the table would read as 0, the same as "top", so the names in the
        // data rows must match these exactly.
        QCOMPARE(bar->value(), positions.value(endAt));
    }

    void zoom_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("marked");
        // In the source language and in one that marks the words: the item's position picks
        // the zoom, not its caption.
        for (const bool marked : {false, true}) {
            const char* language = marked ? ", marked" : "";
            QTest::addRow("whole page%s", language)
                << "Página Inteira" << int(report::ZoomMode::WholePage) << -1 << marked;
            QTest::addRow("normal size%s", language)
                << "Tamanho Normal" << int(report::ZoomMode::Percentage) << 100 << marked;
            // The doubled percent sign prints one, so this row is named "10%" or "10%, marked".
            QTest::addRow("10%%%s", language)
                << "10%" << int(report::ZoomMode::Percentage) << 10 << marked;
            QTest::addRow("75%%%s", language)
                << "75%" << int(report::ZoomMode::Percentage) << 75 << marked;
            QTest::addRow("150%%%s", language)
                << "150%" << int(report::ZoomMode::Percentage) << 150 << marked;
            QTest::addRow("page width%s", language)
                << "Largura da Página" << int(report::ZoomMode::PageWidth) << -1 << marked;
        }
    }
    void zoom()
    {
        QFETCH(QString, item);
        QFETCH(int, mode);
        QFETCH(int, percent);
        QFETCH(bool, marked);
        TF_Preview& p = open(m_sintetico->report());
        // Leave the first item so that choosing it again is a change.
        p.AdrockComboBox1()->setCurrentIndex(7);
        // The language changes while the preview is open: the list keeps its item and zoom.
        std::optional<MarkingTranslator> marking;
        // The translator is created only for the marked rows and only once the preview is open, so
        // it is the running window that has to take over the new captions. It lives until the end
        // of the test.
        if (marked) {
            marking.emplace();
            // Item 7 is shown at 100 percent; neither the item nor the zoom may move when the
            // captions are replaced.
            QCOMPARE(p.AdrockComboBox1()->currentIndex(), 7);
            QCOMPARE(p.ppViewer1()->zoomPercentage(), 100);
            // Captions the translator counts as no word stay as they are, so only the others are
            // looked up in their marked form.
            if (!MarkingTranslator::isNoWord(item))
                item = MarkingTranslator::mark(item);
        }
        QTest::keyClick(&p, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(p.AdrockComboBox1()->hasFocus());
        // Checked first because setCurrentText on a list that is not editable silently does
        // nothing for a text it lacks.
        QVERIFY(p.AdrockComboBox1()->findText(item) >= 0);
        p.AdrockComboBox1()->setCurrentText(item);
        QCOMPARE(int(p.ppViewer1()->zoomMode()), mode);
        // The modes that fit the page to the window carry -1, as their percentage depends on the
        // window size.
        if (percent > 0)
            QCOMPARE(p.ppViewer1()->zoomPercentage(), percent);
        QVERIFY(p.NumEdit1()->hasFocus());
        if (item == u"Página Inteira")
            shoot(p, QStringLiteral("preview_whole_page"));
    }

    void printFormPreviewReleasesTheWindow()
    {
        TF_Print_Form5 form;
        // Becomes null when the window is destroyed, which is how the test sees that Preview has
        // let go of it.
        QPointer<QWidget> shown;
        report::Report* shownReport = nullptr;
        bool fail = false;
        auto previous = ui::ModalRunner::setRunner([&](QWidget* window) {
            shown = window;
            // Read inside the runner, because the window no longer exists once Preview has
            // returned.
            shownReport = static_cast<TF_Preview*>(window)->ppViewer1()->report();
            if (fail)
                throw std::runtime_error("falha do visualizador");
            return 0;
        });
        form.Preview(&form, &m_sintetico->report());
        QVERIFY(qobject_cast<TF_Preview*>(shown.data()) == nullptr); // gone once Execute returned
        QCOMPARE(shownReport, &m_sintetico->report());

        // Second round, with the viewer throwing: the exception must come out of Preview, and the
        // window must be destroyed all the same. The pointer is cleared so that the last
        // comparison speaks for this round alone.
        fail = true;
        shownReport = nullptr;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, form.Preview(&form, &m_sintetico->report()));
        QVERIFY(shown.isNull());
        QCOMPARE(shownReport, &m_sintetico->report());
        ui::ModalRunner::setRunner(previous);
    }

    void viewButtonOfAReportScreenOpensThePreview()
    {
        ViewingScreen screen;
        screen.layout = &m_analitico->report();
        int pages = 0;
        bool guarded = false;
        // All values are taken while the preview is up, since they can't be read after the click
        // returns. Any other kind of window leaves pages at 0 and fails the check below.
        auto previous = ui::ModalRunner::setRunner([&](QWidget* window) {
            auto* preview = qobject_cast<TF_Preview*>(window);
            if (preview) {
                preview->ppViewer1()->finishLayout();
                pages = preview->ppViewer1()->pageCount();
            }
            // The screen must count as busy while its preview is open, and be free again after the
            // click.
            guarded = screen.runInProgress();
            return 0;
        });
        screen.B_Visualiza()->click();
        ui::ModalRunner::setRunner(previous);
        QVERIFY(guarded);
        QVERIFY(pages > 1);
        QVERIFY(!screen.runInProgress());
    }

    // Ctrl+Z reaches the zoom list from every control, also from the page box, where a zoom
    // change and Ctrl+G leave the focus (the box's own undo does not take the key).
    void zoomKeyFromEveryControl()
    {
        TF_Preview& p = open(m_sintetico->report());
        QComboBox* zoom = p.AdrockComboBox1();
        QTest::keyClick(p.ppViewer1(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(zoom->hasFocus());
        // One step down from the first item. The change applies at once and passes the focus to
        // the page box, which sets up the next key.
        QTest::keyClick(zoom, Qt::Key_Down); // "Página Inteira"
        QCOMPARE(int(p.ppViewer1()->zoomMode()), int(report::ZoomMode::WholePage));
        QVERIFY(p.NumEdit1()->hasFocus());
        QTest::keyClick(p.NumEdit1(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(zoom->hasFocus());
        QTest::keyClick(zoom, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(p.NumEdit1()->hasFocus());
        // Typed but not confirmed, so there is something an undo could take back if the box
        // handled Ctrl+Z itself.
        QTest::keyClicks(p.NumEdit1(), QStringLiteral("2"));
        QTest::keyClick(p.NumEdit1(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(zoom->hasFocus());
        QCOMPARE(p.NumEdit1()->text(), QStringLiteral("2")); // nothing undone
    }

    // Esc on the open zoom list closes the list and keeps the window and the zoom.
    void escOnOpenZoomListClosesTheListOnly()
    {
        TF_Preview& p = open(m_sintetico->report());
        QComboBox* zoom = p.AdrockComboBox1();
        zoom->setFocus();
        zoom->showPopup();
        QWidget* list = QApplication::activePopupWidget();
        QVERIFY(list);
        // keyClick delivers to exactly the widget it is given, so the key goes to the popup's
        // focus widget, or to the popup if it has none.
        QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Down);
        QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Escape);
        // The popup may close with a delay, hence the wait.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(p.isVisible());
        // The Down key only moved the highlight; Esc drops it and the first item stays chosen.
        QCOMPARE(zoom->currentIndex(), 0);
        // With the list closed, the same key in the same control now closes the window.
        QTest::keyClick(zoom, Qt::Key_Escape);
        QVERIFY(!p.isVisible());
    }

    void escCloses()
    {
        TF_Preview& p = open(m_sintetico->report());
        QTest::keyClick(p.NumEdit1(), Qt::Key_Escape);
        // Closing only hides the window. m_preview owns it until cleanup, so it can still be asked
        // here.
        QVERIFY(!p.isVisible());
    }

    // A supplier's name typed in small letters without its accents: Enter turns to the first
    // page that prints it, F3 and Shift+F3 (Enter and Shift+Enter in the box) go from match to
    // match and from page to page, and the status line counts the matches of the page.
    void findGoesFromMatchToMatchAcrossPages()
    {
        TF_Preview& p = open(m_analitico->report());
        report::Viewer* viewer = p.ppViewer1();
        // The name is chosen from the texts of the last page, which must exist first.
        viewer->finishLayout();
        const auto [name, pages] = nameOnSeveralPages(*viewer->document());
        QVERIFY2(pages.size() >= 2, qPrintable(name));
        // The search starts on the page shown: one with two matches at least, and a later one.
        qsizetype at = 0;
        // Ends before the last entry, because nameOnSeveralPages returns only names with a double
        // on an earlier page; that is also why pages[at + 1] exists below.
        while (pages[at].second < 2)
            ++at;
        const int startPage = pages[at].first;
        viewer->gotoPage(startPage);

        QTest::keyClick(viewer, Qt::Key_F, Qt::ControlModifier);
        QLineEdit* box = p.findBar()->edit();
        QVERIFY(p.findBar()->isVisible());
        QVERIFY(box->hasFocus());
        QTest::keyClicks(box, plain(name));
        QTest::keyClick(box, Qt::Key_Return);
        report::ViewerFind* find = p.findBar()->find();
        // The search goes on in the event loop, so its result can be read only after it has ended.
        QTRY_VERIFY(!find->isSearching());
        // The page shown is searched first, so its own matches come before those of later pages.
        QCOMPARE(viewer->absolutePageNo(), startPage);
        const int first = pages[at].second;
        QCOMPARE(find->matchCount(), first);
        QCOMPARE(p.L_Status()->text(), QStringLiteral("Página %1 de %2 \u2014 ocorrência 1 de %3 "
                                                      "nesta página")
                                           .arg(startPage)
                                           .arg(viewer->pageCount())
                                           .arg(first));
        shoot(p, QStringLiteral("preview_find"));

        // Through the matches of the page, then on to the next page that has the name.
        for (int i = 1; i < first; ++i)
            QTest::keyClick(box, Qt::Key_F3);
        // With 3 matches on the page, F3 was pressed twice, from match 1 to match 3. These steps
        // stay on the page and need no wait.
        QCOMPARE(find->currentMatch(), first);
        // From the last match of the page the next step has to search onward, so this one is
        // waited for.
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(!find->isSearching());
        QCOMPARE(viewer->absolutePageNo(), pages[at + 1].first);
        QCOMPARE(find->currentMatch(), 1);
        QCOMPARE(p.NumEdit1()->value(), double(pages[at + 1].first));
        // Back: the previous page's last match.
        QTest::keyClick(viewer, Qt::Key_F3, Qt::ShiftModifier);
        QTRY_VERIFY(!find->isSearching());
        QCOMPARE(viewer->absolutePageNo(), startPage);
        QCOMPARE(find->currentMatch(), first);
        // One match back on the same page; this is where two matches are needed, as with one the
        // step would leave the page.
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(find->currentMatch(), first - 1);
        // Closed, the find box leaves no marks on the pages turned to.
        QTest::keyClick(box, Qt::Key_Escape);
        viewer->gotoPage(pages[at + 1].first);
        QCOMPARE(find->matchCount(), 0);
    }

    // A text no page holds leaves the page as it was and says so; Esc closes the find box
    // first, the window only with a second Esc.
    void findWithoutMatchAndEscOrder()
    {
        TF_Preview& p = open(m_analitico->report());
        report::Viewer* viewer = p.ppViewer1();
        viewer->gotoPage(2);
        p.B_Localizar()->click();
        QLineEdit* box = p.findBar()->edit();
        QVERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("nenhum fornecedor assim"));
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(!p.findBar()->find()->isSearching());
        QCOMPARE(viewer->absolutePageNo(), 2);
        // Only a search that went through to the end of the report can say that the text is
        // missing, so the layout must be complete by now.
        QVERIFY(!viewer->isLayingOut()); // every page was looked at
        // Only the end is compared, as the message may follow other status text.
        QVERIFY2(p.L_Status()->text().endsWith(
                     QStringLiteral("Texto não encontrado: \"nenhum fornecedor assim\"")),
                 qPrintable(p.L_Status()->text()));

        // Closing the find box brings back the viewer's own status text and gives the viewer the
        // focus, so the next Esc reaches the window.
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(p.isVisible());
        QVERIFY(p.findBar()->isHidden());
        QCOMPARE(p.L_Status()->text(), viewer->statusText());
        QVERIFY(viewer->hasFocus());
        QTest::keyClick(viewer, Qt::Key_Escape);
        QVERIFY(!p.isVisible());
    }

    // The side panel's pictures and outline turn the page; the picture of the page shown is
    // the current one.
    void thumbnailsAndOutlineTurnThePage()
    {
        TF_Preview& p = open(m_analitico->report());
        report::Viewer* viewer = p.ppViewer1();
        QVERIFY(p.sidePanel()->isHidden());
        // A button's Alt key clicks it a moment later, as a click shows the button pressed.
        QTest::keyClick(&p, Qt::Key_P, Qt::AltModifier); // "&Páginas"
        QTRY_VERIFY(p.sidePanel()->isVisible());
        QTest::keyClick(&p, Qt::Key_R, Qt::AltModifier); // "Pa&rtes"
        QTRY_VERIFY(p.sidePanel()->outline()->isVisible());
        // The list of pictures can be compared with the page count only once no more pages are
        // being added.
        QTRY_VERIFY(!viewer->isLayingOut());
        QListView* thumbnails = p.sidePanel()->thumbnails();
        QCOMPARE(thumbnails->model()->rowCount(), viewer->pageCount());
        // Rows count from 0 and pages from 1, so row 2 is page 3.
        const QModelIndex third = thumbnails->model()->index(2, 0);
        // The click is aimed at the item's rectangle in the viewport, so the item has to be
        // scrolled into view first.
        thumbnails->scrollTo(third);
        QTest::mouseClick(thumbnails->viewport(), Qt::LeftButton, {},
                          thumbnails->visualRect(third).center());
        QCOMPARE(viewer->absolutePageNo(), 3);
        // Turning the page in the viewer must also move the current picture, the opposite
        // direction to the click above.
        QTest::keyClick(viewer, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(thumbnails->currentIndex().row(), viewer->pageCount() - 1);

        // The parts of the analytic list, each at the page that prints its heading.
        QTreeWidget* outline = p.sidePanel()->outline();
        const auto document = viewer->document();
        QStringList parts;
        for (int i = 0; i < outline->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = outline->topLevelItem(i);
            parts << item->text(0);
            // Column 1 holds the page number counted from 1 and pageTexts counts from 0: a part
            // listed at page 5 is looked up at index 4. The heading must be a whole text of that
            // page, not a piece of one.
            QVERIFY(document->pageTexts(item->text(1).toInt() - 1).contains(item->text(0)));
        }
        QCOMPARE(parts,
                 (QStringList{QStringLiteral("FÊMEAS ABATIDAS"), QStringLiteral("MACHOS ABATIDOS"),
                              QStringLiteral("COMPRAS")}));
        // Index 2 is certain to be "COMPRAS" after the comparison above.
        QTreeWidgetItem* compras = outline->topLevelItem(2);
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                          outline->visualItemRect(compras).center());
        QCOMPARE(viewer->absolutePageNo(), compras->text(1).toInt());
        shoot(p, QStringLiteral("preview_side_panel"));
        // Both views were switched on earlier. Switching one off leaves the panel open for the
        // other, and it hides only when the second goes too.
        p.B_Miniaturas()->click();
        QVERIFY(p.sidePanel()->isVisible());
        p.B_Estrutura()->click();
        QVERIFY(p.sidePanel()->isHidden());
    }

    // Ctrl+C copies the texts the selection touches, a row of the page a line; Ctrl+A
    // selects the page.
    void copyTakesTheSelectedTexts()
    {
        TF_Preview& p = open(m_sintetico->report());
        report::Viewer* viewer = p.ppViewer1();
        const auto page = viewer->document()->page(0);
        QRectF abate;
        for (const report::PageItem& item : page->items())
            if (item.kind == report::PageItem::Text && page->text(item) == u"Abate")
                abate = QRectF(item.x, item.y, item.w, item.h);
        // The rectangle stays empty if no text of the page is exactly "Abate", so the test stops
        // here instead of selecting nothing.
        QVERIFY(!abate.isEmpty());
        // Drawn in by one unit on each side, so that the selection touches this text but not a
        // neighbour that shares its border.
        viewer->setSelection(abate.adjusted(1, 1, -1, -1));
        // Emptied first, so that text left from before cannot pass for the copy.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(viewer, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Abate"));
        QTest::keyClick(viewer, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(viewer, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
        // The list is searched for a whole line, so each of these headings must stand alone in its
        // row.
        QVERIFY(lines.contains(QStringLiteral("Abate")));
        QVERIFY(lines.contains(QStringLiteral("Compras")));
        // The lines follow the page from top to bottom, so the earlier heading must come first.
        QVERIFY(lines.indexOf(QStringLiteral("Abate")) < lines.indexOf(QStringLiteral("Compras")));
    }
};

// Creates the application object and runs the private slots. The include after it is needed
// because the Q_OBJECT class is defined in a source file, so its generated code must be compiled
// here.
QTEST_MAIN(TestPreview)
#include "test_preview.moc"
