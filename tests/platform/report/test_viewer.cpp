// The preview's page viewer on an offscreen widget: first pages while the rest is laid out,
// navigation, zoom modes, status text and the scroll bars a preview window drives.

#include "ReportTestKit.h"

#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Line.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemVariable.h"
#include "platform/report/ui/Viewer.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace report;
using testkit::arial;

namespace {

// `rows` rows of 5 mm, 50 to an A4 page (or 8 to the kit's small page), with a title bar, a
// page header and "Página N de M" in the footer.
struct ListReport
{
    explicit ListReport(int rows, bool smallPage = false)
        : data({QStringLiteral("NOME"), QStringLiteral("VALOR")})
    {
        // Rows count from 1, so the number in the name is the row's position in the report.
        for (int i = 1; i <= rows; ++i)
            data.addRow({QStringLiteral("Fornecedor %1").arg(i), 1234.5 * i});
        if (smallPage)
            testkit::useSmallPage(report);
        report.setPipeline(&data);
        Band& header = report.pageHeader();
        header.setHeight(5);
        header.add<Shape>(QColor(Qt::black))->setGeometry(0, 0, 90, 4.5);
        auto* title = header.add<Label>(QStringLiteral("Compras"));
        title->setFont(arial(10, true));
        // White text is readable only on top of the black bar added just before.
        title->setColor(Qt::white);
        title->setGeometry(1, 0.2, 60, 4);
        report.detail().setHeight(5);
        report.detail().add<DataText>(QStringLiteral("NOME"))->setGeometry(0, 0, 50, 4);
        auto* value = report.detail().add<DataText>(QStringLiteral("VALOR"));
        value->setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
        value->setAlignment(Qt::AlignRight);
        value->setGeometry(50, 0, 40, 4);
        Band& footer = report.pageFooter();
        footer.setHeight(5);
        footer.add<Line>()->setGeometry(0, 0, 90, 1);
        footer.add<SystemVariable>(SystemVariable::Kind::PageNofM)->setGeometry(0, 1, 90, 4);
        if (!smallPage)
            report.page().setMarginsMm(QMarginsF(6.35, 6.35, 6.35, 32));
    }

    // Declared before `report`, which is given a pointer to it: members are destroyed in reverse
    // order, so the data outlives the report.
    MemoryPipeline data;
    Report report;
};

// The fixed size gives the zoom and scroll tests a known viewport. The first page may arrive only
// after setReport() returns, so the wait runs the event loop until the viewer stands on page 1.
void showViewer(Viewer& viewer, Report& report)
{
    viewer.resize(800, 600);
    viewer.show();
    viewer.setReport(&report);
    QTRY_COMPARE(viewer.absolutePageNo(), 1);
}

} // namespace

class TestViewer : public QObject
{
    Q_OBJECT

private slots:
    void showsFirstPageWhileLayingOut();
    void goingToAPageLaysOutUpToIt();
    void navigation_data();
    void navigation();
    void zoomModes();
    void scrollBars();
    void screenshot();
};

void TestViewer::showsFirstPageWhileLayingOut()
{
    ListReport list(48000, true); // 6,000 pages
    Viewer viewer;
    // The spy and the connection below have to exist before showViewer(), or the first messages
    // and the announcement of page 1 would be missed.
    QSignalSpy status(&viewer, &Viewer::statusChanged);
    bool layingOutWhenShown = false;
    int pagesWhenShown = 0;
    // The state is recorded at the moment page 1 is announced. By the time showViewer() returns,
    // more pages may be laid out and the count would prove nothing.
    connect(&viewer, &Viewer::pageChanged, this, [&](int page) {
        if (page == 1) {
            layingOutWhenShown = viewer.isLayingOut();
            pagesWhenShown = viewer.pageCount();
        }
    });
    showViewer(viewer, list.report);

    QVERIFY(layingOutWhenShown);
    QCOMPARE(pagesWhenShown, 1);
    // Waiting here also runs the event loop, which the rest of the layout needs to go on.
    QTRY_VERIFY_WITH_TIMEOUT(!viewer.isLayingOut(), 60000);
    QCOMPARE(viewer.pageCount(), 6000);
    QCOMPARE(viewer.statusText(), QStringLiteral("Página 1 de 6000"));
    // The footer of page 1 was laid out while only one page existed, yet it must now give the
    // final total.
    QCOMPARE(testkit::texts(*viewer.document(), 0).last(), QStringLiteral("Página 1 de 6000"));

    // The layout gave the event loop back between chunks, telling its progress each time.
    QStringList progress;
    // The message for page 1 is left out, so the two required below prove that progress was told
    // repeatedly after the first page.
    for (const QList<QVariant>& signal : status) {
        const QString text = signal.at(0).toString();
        if (text.startsWith(QStringLiteral("Calculando página ")) &&
            text != QStringLiteral("Calculando página 1..."))
            progress << text;
    }
    QVERIFY2(progress.size() >= 2, qPrintable(progress.join(u'|')));
    // A window that only listens to the signal must end up with the same text as one that asks for
    // it.
    QCOMPARE(status.last().at(0).toString(), viewer.statusText());
}

// The report has 8000 / 8 = 1000 pages. gotoPage() must have page 300 ready when it returns, since
// no event loop runs in between, and must stop before laying out the whole report.
void TestViewer::goingToAPageLaysOutUpToIt()
{
    ListReport list(8000, true);
    Viewer viewer;
    viewer.setReport(&list.report);
    viewer.gotoPage(300);
    QCOMPARE(viewer.absolutePageNo(), 300);
    QVERIFY(viewer.pageCount() < 1000);
    QVERIFY(viewer.isLayingOut());
}

void TestViewer::navigation_data()
{
    // A step is a word for one of the viewer's moves or a page number; navigation() turns anything
    // that is not a known word into gotoPage().
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("page");

    QTest::newRow("next twice") << QStringList{"next", "next"} << 3;
    QTest::newRow("prior on the first page") << QStringList{"prior"} << 1;
    QTest::newRow("last") << QStringList{"last"} << 5;
    QTest::newRow("next on the last page") << QStringList{"last", "next"} << 5;
    QTest::newRow("last, then first") << QStringList{"last", "first"} << 1;
    QTest::newRow("go to page 4, then prior") << QStringList{"4", "prior"} << 3;
    // Targets outside the report are brought to the nearest page: 99 becomes 5 and 0 becomes 1.
    QTest::newRow("go past the end") << QStringList{"99"} << 5;
    QTest::newRow("go to page 0") << QStringList{"3", "0"} << 1;
}

void TestViewer::navigation()
{
    QFETCH(QStringList, steps);
    QFETCH(int, page);

    ListReport list(40, true); // 5 pages
    Viewer viewer;
    showViewer(viewer, list.report);
    // Created after the viewer is shown, so that the announcement of the first page is not among
    // the recorded changes.
    QSignalSpy changes(&viewer, &Viewer::pageChanged);
    for (const QString& step : steps) {
        if (step == u"next")
            viewer.nextPage();
        else if (step == u"prior")
            viewer.priorPage();
        else if (step == u"first")
            viewer.firstPage();
        else if (step == u"last")
            viewer.lastPage();
        else
            viewer.gotoPage(step.toInt());
    }
    // The steps may leave pages still to be laid out; finishing first makes the total in the
    // status text final, and must not move the current page.
    viewer.finishLayout();
    QCOMPARE(viewer.absolutePageNo(), page);
    QCOMPARE(viewer.statusText(), QStringLiteral("Página %1 de 5").arg(page));
    // On page 1 there may have been no change at all, as with "prior" on the first page, and
    // last() must not be called on an empty list.
    if (page != 1)
        QCOMPARE(changes.last().at(0).toInt(), page);
}

void TestViewer::zoomModes()
{
    ListReport list(40); // A4 portrait
    Viewer viewer;
    showViewer(viewer, list.report);
    QScrollBar* vertical = viewer.verticalScrollBar();
    QScrollBar* horizontal = viewer.horizontalScrollBar();

    // The portrait page is taller than the wide viewport, so its height limits this mode. Fitting
    // the width alone therefore gives a larger zoom and needs vertical scrolling.
    viewer.setZoomMode(ZoomMode::WholePage);
    const int wholePage = viewer.zoomPercentage();
    QCOMPARE(vertical->maximum(), 0);
    QCOMPARE(horizontal->maximum(), 0);

    viewer.setZoomMode(ZoomMode::PageWidth);
    const int pageWidth = viewer.zoomPercentage();
    QVERIFY(pageWidth > wholePage);
    QCOMPARE(horizontal->maximum(), 0);
    QVERIFY(vertical->maximum() > 0);

    // Setting a percentage leaves the fitting mode by itself; no call to setZoomMode() is needed.
    viewer.setZoomPercentage(75);
    QCOMPARE(viewer.zoomMode(), ZoomMode::Percentage);
    QCOMPARE(viewer.zoomPercentage(), 75);
    const int at75 = vertical->maximum();
    viewer.setZoomPercentage(150);
    QCOMPARE(viewer.zoomPercentage(), 150);
    QVERIFY(vertical->maximum() > at75);
    QVERIFY(horizontal->maximum() > 0);
}

void TestViewer::scrollBars()
{
    ListReport list(120);
    Viewer viewer;
    showViewer(viewer, list.report);
    viewer.setZoomPercentage(150);
    QScrollBar* vertical = viewer.verticalScrollBar();

    // The bottom position shows the page's lower edge: the range is the page and the room
    // around it, less what the viewport shows.
    const double pixelsPerPoint = 1.5 * viewer.logicalDpiX() / 72.0;
    // At 96 dpi and 150 % a point takes 1.5 * 96 / 72 = 2 pixels, so A4's 841.89 points become
    // 1684 pixels after rounding up, plus the dead space above and below.
    const int content = int(std::ceil(list.report.page().paperSizePt().height() * pixelsPerPoint)) +
                        2 * Viewer::kDeadSpace;
    QCOMPARE(vertical->maximum(), content - viewer.viewport()->height());
    QCOMPARE(vertical->pageStep(), viewer.viewport()->height());

    // A step chosen by the caller must survive the viewer's own updates of the bars; it is read
    // back after the zoom change at the end.
    vertical->setSingleStep(7);
    vertical->setValue(vertical->maximum());
    viewer.horizontalScrollBar()->setValue(40);
    QCOMPARE(vertical->value(), vertical->maximum());
    QCOMPARE(viewer.horizontalScrollBar()->value(), 40);

    // The view stands at the bottom of page 1, so a value of 0 afterwards shows that a new page
    // opens at its top.
    viewer.nextPage();
    QCOMPARE(vertical->value(), 0);
    viewer.setZoomPercentage(100);
    QCOMPARE(vertical->singleStep(), 7);
}

void TestViewer::screenshot()
{
    ListReport list(120);
    Viewer viewer;
    viewer.resize(900, 700);
    viewer.show();
    viewer.setReport(&list.report);
    // Lays out all pages before moving on, so the picture does not depend on how far the layout
    // has got.
    viewer.finishLayout();
    viewer.nextPage();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));

    const QImage shot = viewer.grab().toImage();
    testkit::saveScreenshot(shot, QStringLiteral("report_viewer"));
    // Paper in the middle, the dead space around it in the palette's dark colour.
    const QRgb dark = viewer.palette().color(QPalette::Dark).rgb();
    QCOMPARE(shot.pixel(5, shot.height() / 2), dark);
    // The sample must fall on blank paper; a text or line printed at that point of page 2 would
    // change the colour.
    QCOMPARE(shot.pixel(shot.width() / 2, Viewer::kDeadSpace + 200), QColor(Qt::white).rgb());
}

QTEST_MAIN(TestViewer)
#include "test_viewer.moc"
