// Where bands land: pages, page header and footer, keep-together groups, stretching bands,
// regions pushed down by subreports, subreports flowing across pages and sections hidden by
// band events.

#include "../../MarkingTranslator.h"
#include "ReportTestKit.h"

#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Layouter.h"
#include "platform/report/Line.h"
#include "platform/report/Region.h"
#include "platform/report/Shape.h"
#include "platform/report/Subreport.h"
#include "platform/report/SystemVariable.h"

#include <QTest>

using namespace report;
using testkit::arial;

namespace {

// The small page of the test kit with a page header "Cabeçalho", a footer "Página N de M" and a
// 5 mm detail band printing NOME.
struct ListReport
{
    // The rows are moved into a pipeline with three columns. Page header, footer and detail all
    // take their height from kBandMm, so the expected positions in the tests are worked out in
    // whole bands, eight to the body of a page.
    explicit ListReport(std::vector<MemoryPipeline::Row> rows)
        : data({QStringLiteral("GRUPO"), QStringLiteral("NOME"), QStringLiteral("TEXTO")},
               std::move(rows))
    {
        testkit::useSmallPage(report);
        report.setPipeline(&data);
        report.pageHeader().setHeight(testkit::kBandMm);
        report.pageHeader().add<Label>(QStringLiteral("Cabeçalho"))->setGeometry(0, 0, 40, 4);
        report.pageFooter().setHeight(testkit::kBandMm);
        auto* pageNo = report.pageFooter().add<SystemVariable>(SystemVariable::Kind::PageNofM);
        pageNo->setGeometry(0, 0, 90, 4);
        pageNo->setAlignment(Qt::AlignRight);
        report.detail().setHeight(testkit::kBandMm);
        // NOME is the first element of the detail band. stretchedTextKeepsItsRoomBelow() reaches
        // it through elements().front(), so nothing may be added to the band before it.
        report.detail().add<DataText>(QStringLiteral("NOME"))->setGeometry(0, 0, 40, 4);
    }

    // Declared before report because the constructor gives report the address of data: data is
    // built first and destroyed last. For the same reason a ListReport should stay where it was
    // built and not be copied or moved.
    MemoryPipeline data;
    Report report;
};

// Numbers start at 1, so namedRows(20) gives "r1" to "r20". GRUPO is null and no value is given
// for TEXTO; tests that need either build their rows themselves.
std::vector<MemoryPipeline::Row> namedRows(int count, const QString& prefix = QStringLiteral("r"))
{
    std::vector<MemoryPipeline::Row> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({QVariant(), prefix + QString::number(i)});
    return rows;
}

// Items below the page header and above the page footer must stay between them.
void verifyBodyItemsInside(const Document& document)
{
    for (int p = 0; p < document.pageCount(); ++p) {
        // The shared pointer is held for the whole loop. The document may send a page to disk, so
        // the items must not be read through a pointer that has already been released.
        for (const auto held = document.page(p); const PageItem& item : held->items()) {
            const double top = ptToMm(item.y);
            const double bottom = ptToMm(item.y + item.h);
            // An item is sorted by its top edge alone, then judged by its bottom edge. The 0.01 mm
            // slack absorbs the conversion between points and millimetres.
            if (top < testkit::kBodyTopMm - 0.01 || top >= testkit::kBodyBottomMm)
                continue; // page header or footer
            // A failing QVERIFY2 returns from this helper only. The running test is marked as
            // failed, but the caller carries on with its next statement.
            QVERIFY2(bottom <= testkit::kBodyBottomMm + 0.01,
                     qPrintable(QStringLiteral("item at %1 mm runs into the footer on page %2")
                                    .arg(top)
                                    .arg(p + 1)));
        }
    }
}

// A band holding a subreport over its own pipeline: title "Título", one ITEM per row, summary
// "Fim", all 4 mm.
Subreport* addListSubreport(ElementContainer& holder, MemoryPipeline& data, double width)
{
    auto* sub = holder.add<Subreport>();
    // The 10 mm height is only the designed one. The printed height follows from the bands: 4 mm
    // of title, 4 mm for each row and 4 mm of summary, so two rows take 16 mm.
    sub->setGeometry(0, 0, width, 10);
    ReportBody& body = sub->body();
    // The body gets the address of the caller's pipeline, so data has to stay alive until the
    // layout is finished. The tests keep it as a local variable next to the report.
    body.setPipeline(&data);
    body.title().setHeight(4);
    body.title().add<Label>(QStringLiteral("Título"))->setGeometry(0, 0, 40, 4);
    body.detail().setHeight(4);
    body.detail().add<DataText>(QStringLiteral("ITEM"))->setGeometry(0, 0, 40, 4);
    body.summary().setHeight(4);
    body.summary().add<Label>(QStringLiteral("Fim"))->setGeometry(0, 0, 40, 4);
    return sub;
}

MemoryPipeline itemRows(int count, const QString& prefix = QStringLiteral("item "))
{
    MemoryPipeline data({QStringLiteral("ITEM")});
    for (int i = 1; i <= count; ++i)
        data.addRow({prefix + QString::number(i)});
    return data;
}

} // namespace

// Qt Test runs each private slot as a test of its own. A slot ending in _data is not a test: it
// fills the table for the slot of the same name, which then runs once per row. Every test builds
// its own report, so none depends on the order of the others.
class TestPagination : public QObject
{
    Q_OBJECT

private slots:
    void headerAndFooterOnEveryPage();
    void pagesArriveOneAtATime();
    void pageNumberFollowsTheLanguage();
    void pagesWaitOnDiskAndComeBack();
    void keepTogether_data();
    void keepTogether();
    void stretchedDetailBand();
    void stretchedBandMovesWhole();
    void stretchedTextKeepsItsRoomBelow();
    void regionPushedDownBySubreport_data();
    void regionPushedDownBySubreport();
    void subreportFlowsAcrossPages();
    void hiddenSections_data();
    void hiddenSections();
};

void TestPagination::headerAndFooterOnEveryPage()
{
    ListReport list(namedRows(20));
    const auto document = Layouter::layout(list.report);

    QCOMPARE(document->pageCount(), 3); // 8 + 8 + 4 rows
    for (int p = 0; p < 3; ++p) {
        const QStringList texts = testkit::texts(*document, p);
        // Index 0 is the page header, index 1 the first row and the last text the footer. With
        // eight rows to a page the first rows are r1, r9 and r17, which is p * 8 + 1.
        QCOMPARE(texts.count(QStringLiteral("Cabeçalho")), 1);
        QCOMPARE(texts.last(), QStringLiteral("Página %1 de 3").arg(p + 1));
        QCOMPARE(texts.at(1), QStringLiteral("r%1").arg(p * 8 + 1));
    }
    QCOMPARE(testkit::find(*document, QStringLiteral("r9")).topMm, testkit::kBodyTopMm);
    verifyBodyItemsInside(*document);
}

void TestPagination::pagesArriveOneAtATime()
{
    ListReport list(namedRows(20));
    Layouter layouter(list.report);
    const auto document = layouter.document();

    // Fetching a single page must leave the document incomplete. The total is not known at this
    // point, so the footer shows "?" in its place.
    QVERIFY(layouter.layoutNextPage());
    QCOMPARE(document->pageCount(), 1);
    QVERIFY(!document->isComplete());
    QCOMPARE(testkit::texts(*document, 0).last(), QStringLiteral("Página 1 de ?"));

    layouter.layoutAll();
    QVERIFY(document->isComplete());
    // The page delivered earlier now has to show the real total, although it was laid out before
    // the total was known.
    QCOMPARE(testkit::texts(*document, 0).last(), QStringLiteral("Página 1 de 3"));
    // Laying out page by page and then to the end is one pass over the data. Opening the pipeline
    // a second time, for instance to count the pages first, would fail here.
    QCOMPARE(list.data.openCount(), 1);
}

// "Página N de M" is printed in the session's language.
void TestPagination::pageNumberFollowsTheLanguage()
{
    ListReport list(namedRows(20));
    {
        // The block limits the life of the translator. The same report is laid out again after it
        // and must print the plain text, so a translated string may not stick to the report.
        MarkingTranslator marking;
        const auto document = Layouter::layout(list.report);
        QCOMPARE(testkit::texts(*document, 1).last(),
                 MarkingTranslator::mark(QStringLiteral("Página 2 de 3")));
    }
    const auto document = Layouter::layout(list.report);
    QCOMPARE(testkit::texts(*document, 1).last(), QStringLiteral("Página 2 de 3"));
}

void TestPagination::pagesWaitOnDiskAndComeBack()
{
    ListReport inMemory(namedRows(200));
    const auto reference = Layouter::layout(inMemory.report);
    // Under the default budget 25 pages stay in memory, which makes this document the reference
    // for the spooled one.
    QCOMPARE(reference->pagesOnDisk(), 0);

    // A budget of one byte keeps only the page used last in memory.
    ListReport spooled(namedRows(200));
    Layouter layouter(spooled.report);
    const auto document = layouter.document();
    // The budget is set before the first page is laid out, so it applies from the start of the
    // run.
    document->setMemoryBudget(1);
    QVERIFY(layouter.layoutNextPage());
    // This reference is held across layoutAll(), as a device would hold the page it is drawing,
    // while the document moves on through the other 24 pages.
    const std::shared_ptr<const Page> first = document->page(0);
    const QByteArray firstBytes = first->serialize();
    layouter.layoutAll();

    QCOMPARE(document->pageCount(), 25);
    // 200 rows at eight to a page make 25 pages. All but the one used last are on disk.
    QCOMPARE(document->pagesOnDisk(), 24);
    // A page held by a device stays whole while the document sends its copy to disk.
    QCOMPARE(first->serialize(), firstBytes);
    // First, last, middle, then first again: with room for one page, each step pushes out the page
    // before it, so page 0 has to come back from disk a second time and still match.
    for (int p : {0, 24, 12, 0}) {
        QCOMPARE(document->page(p)->serialize(), reference->page(p)->serialize());
        QCOMPARE(testkit::texts(*document, p), testkit::texts(*reference, p));
    }
    QCOMPARE(testkit::texts(*document, 24).last(), QStringLiteral("Página 25 de 25"));
    QVERIFY(!Page::deserialize(QByteArray("short")));
    // Whole page data with two bytes cut off the end. Truncated input must give no page at all,
    // not one with some items missing.
    QByteArray cut = firstBytes;
    cut.chop(2);
    QVERIFY(!Page::deserialize(cut));
}

void TestPagination::keepTogether_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("rowsA");
    QTest::addColumn<int>("rowsB");
    // Counted from 1, as a reader counts pages. Found::page counts from 0, which is why the test
    // adds 1 before it compares.
    QTest::addColumn<int>("pageOfB");

    // Bands are 5 mm, eight to a page; a group is header + rows + footer.
    QTest::newRow("B does not fit, kept: moves") << true << 3 << 3 << 2;
    QTest::newRow("B does not fit, not kept: starts below A") << false << 3 << 3 << 1;
    // A takes 3 bands and B takes 5, which fills the 8 bands to the last millimetre. A group that
    // ends exactly at the bottom of the body must not be moved.
    QTest::newRow("B fits exactly") << true << 1 << 3 << 1;
    // B needs 12 bands and no page holds more than 8. Moving it would not keep it together, so it
    // starts right below A.
    QTest::newRow("B longer than a page: flows") << true << 1 << 10 << 1;
}

void TestPagination::keepTogether()
{
    QFETCH(bool, keep);
    QFETCH(int, rowsA);
    QFETCH(int, rowsB);
    QFETCH(int, pageOfB);

    std::vector<MemoryPipeline::Row> rows;
    for (int i = 0; i < rowsA; ++i)
        rows.push_back({QStringLiteral("A"), QStringLiteral("a%1").arg(i + 1)});
    for (int i = 0; i < rowsB; ++i)
        rows.push_back({QStringLiteral("B"), QStringLiteral("b%1").arg(i + 1)});
    ListReport list(std::move(rows));
    Group* group = list.report.addGroup(QStringLiteral("GRUPO"));
    group->setKeepTogether(keep);
    group->header().setHeight(testkit::kBandMm);
    group->header().add<DataText>(QStringLiteral("GRUPO"))->setGeometry(0, 0, 20, 4);
    group->footer().setHeight(testkit::kBandMm);
    group->footer().add<DataText>(QStringLiteral("GRUPO"))->setGeometry(50, 0, 20, 4);

    const auto document = Layouter::layout(list.report);
    // The header and the footer of the group both print the group value, so "B" is found twice:
    // index 0 is the header and index 1 the footer.
    const testkit::Found headerB = testkit::find(*document, QStringLiteral("B"), 0);
    QCOMPARE(headerB.page + 1, pageOfB);
    // Only the case that moves is checked further: the header must open the new page, and the
    // footer must be on that same page, which shows that the whole group went along.
    if (keep && pageOfB == 2) {
        QCOMPARE(headerB.topMm, testkit::kBodyTopMm);
        QCOMPARE(testkit::find(*document, QStringLiteral("B"), 1).page, headerB.page);
    }
    verifyBodyItemsInside(*document);
}

void TestPagination::stretchedDetailBand()
{
    const QString longText =
        QStringLiteral("Nota fiscal recebida sem o peso da balança conferido pelo fiscal");
    ListReport list({{QVariant(), QStringLiteral("a"), longText},
                     {QVariant(), QStringLiteral("b"), QStringLiteral("curto")}});
    Band& detail = list.report.detail();
    detail.setStretch(true);
    auto* text = detail.add<DataText>(QStringLiteral("TEXTO"));
    text->setGeometry(45, 0, 30, testkit::kBandMm);
    text->setWordWrap(true);
    text->setStretch(true);
    auto* rule = detail.add<Line>(Line::Position::Left);
    rule->setGeometry(80, 0, 1, testkit::kBandMm);
    // The rule has no text to make it grow, so it takes its height from the band. The text cell is
    // what stretches the band.
    rule->setStretchWithParent(true);

    const auto document = Layouter::layout(list.report);
    const testkit::Found a = testkit::find(*document, QStringLiteral("a"));
    const testkit::Found b = testkit::find(*document, QStringLiteral("b"));

    // The wrapped lines, in order, give back the text; each starts at the box's left edge.
    QStringList lines;
    // Keeps the page alive for the rest of the test, because page, the items and the pointer in
    // firstLine all refer to it.
    const auto held = document->page(0);
    const Page& page = *held;
    for (const PageItem& item : page.items()) {
        // 50 mm is the 5 mm page margin plus the 45 mm of the cell. Each wrapped line is a text
        // item of its own, and this x picks out the TEXTO column without the names at 5 mm.
        if (item.kind == PageItem::Text && qAbs(ptToMm(item.x) - 50) < 0.01)
            lines << page.text(item).toString();
    }
    lines.removeLast(); // "curto"
    QVERIFY2(lines.size() >= 3, qPrintable(lines.join(u'|')));
    // Joining with single spaces must give the original text, so a line break replaces exactly one
    // space and no word is lost, doubled or out of order.
    QCOMPARE(lines.join(u' '), longText);

    const PageItem* firstLine = testkit::find(*document, lines.first()).item;
    const float lineSpacing = document->fonts().metrics(firstLine->font).lineSpacing;
    // One line fits the designed box; each line more adds one line's spacing to the row.
    QVERIFY(testkit::mm(document->fonts().metrics(firstLine->font).height) < testkit::kBandMm);
    // With three lines the row is 5 mm plus two line spacings. The sum is made in points as float
    // and converted last, since millimetres added up separately could differ by rounding.
    QCOMPARE(b.topMm - a.topMm,
             testkit::mm(float(mmToPt(testkit::kBandMm)) + float(lines.size() - 1) * lineSpacing));

    // The column rule follows the stretched row down.
    const auto ruleItem = std::find_if(page.items().begin(), page.items().end(),
                                       [](const PageItem& i) { return i.kind == PageItem::Line; });
    QVERIFY(ruleItem != page.items().end());
    QCOMPARE(testkit::mm(ruleItem->h), b.topMm - a.topMm);
}

void TestPagination::stretchedBandMovesWhole()
{
    // Seven rows take 35 of the 40 mm. The 5 mm left would hold "longo" at its designed height but
    // not once its text wraps, so the decision has to use the stretched height.
    auto rows = namedRows(7);
    rows.push_back({QVariant(), QStringLiteral("longo"),
                    QStringLiteral("uma duas três quatro cinco seis sete oito nove dez")});
    ListReport list(std::move(rows));
    list.report.detail().setStretch(true);
    auto* text = list.report.detail().add<DataText>(QStringLiteral("TEXTO"));
    text->setGeometry(45, 0, 25, testkit::kBandMm);
    text->setWordWrap(true);
    text->setStretch(true);

    const auto document = Layouter::layout(list.report);
    const testkit::Found row = testkit::find(*document, QStringLiteral("longo"));
    QVERIFY(testkit::find(*document, QStringLiteral("r7")).topMm + testkit::kBandMm <
            testkit::kBodyBottomMm); // there was room for an unstretched row
    // Pages count from 0 here, so this is the second page.
    QCOMPARE(row.page, 1);
    QCOMPARE(row.topMm, testkit::kBodyTopMm);
    // Every line of the row went along, none stayed behind on page 1.
    QVERIFY(testkit::texts(*document, 1).join(u' ').contains(QStringLiteral("uma duas")));
    QVERIFY(!testkit::texts(*document, 0).join(u' ').contains(QStringLiteral("uma")));
    verifyBodyItemsInside(*document);
}

void TestPagination::stretchedTextKeepsItsRoomBelow()
{
    // A list row as the reports draw it: 3 mm, the text cell 0.3 mm inside it at top and
    // bottom, column rules the full height of the row that follow it when it grows.
    ListReport list(
        {{QVariant(), QStringLiteral("a"), QStringLiteral("um")},
         {QVariant(), QStringLiteral("b"), QStringLiteral("Antônio Carlos Paiva de Albuquerque")},
         {QVariant(), QStringLiteral("c"), QStringLiteral("dois")},
         {QVariant(), QStringLiteral("d"), QStringLiteral("três")}});
    Band& detail = list.report.detail();
    detail.setHeight(3);
    detail.setStretch(true);
    // This is the NOME cell from ListReport, 4 mm high there, fitted into the 3 mm row. Its top is
    // 0.3 mm down in every row, so the offset cancels out when the tops of two rows are
    // subtracted.
    detail.elements().front()->setGeometry(0, 0.3, 40, 2.4);
    auto* text = detail.add<DataText>(QStringLiteral("TEXTO"));
    text->setGeometry(45, 0.3, 12, 2.4);
    text->setFont(testkit::arial(6));
    text->setWordWrap(true);
    text->setStretch(true);
    for (double x : {44.0, 58.0}) {
        auto* rule = detail.add<Line>(Line::Position::Left);
        rule->setGeometry(x, 0, 1, 3);
        rule->setStretchWithParent(true);
    }

    const auto document = Layouter::layout(list.report);
    const double a = testkit::find(*document, QStringLiteral("a")).topMm;
    const double b = testkit::find(*document, QStringLiteral("b")).topMm;
    const double c = testkit::find(*document, QStringLiteral("c")).topMm;
    const double d = testkit::find(*document, QStringLiteral("d")).topMm;
    // Rows of one line keep their designed height.
    QCOMPARE(b - a, 3.0);
    QCOMPARE(d - c, 3.0);

    // The grown row keeps the room of a row of one line below its last line.
    const testkit::Found first = testkit::find(*document, QStringLiteral("Antônio"));
    // The item is dereferenced on the next line, so a text that is not found has to end the test
    // here.
    QVERIFY(first.item);
    const float lineSpacing = document->fonts().metrics(first.item->font).lineSpacing;
    int lines = 0;
    const auto held = document->page(0);
    for (const PageItem& item : held->items()) {
        const double top = ptToMm(item.y);
        // Counts the text items of the TEXTO column from the top of row b up to, but not
        // including, the top of row c. Both cells start 0.3 mm inside their row, so the tops of
        // the names serve as limits.
        lines += item.kind == PageItem::Text && qAbs(ptToMm(item.x) - 50) < 0.01 &&
                         top > b - 0.01 && top < c - 0.01
                     ? 1
                     : 0;
    }
    QVERIFY2(lines >= 3, qPrintable(QString::number(lines)));
    // With three lines the row is 3 mm plus two line spacings. The 3 mm already contain the 0.3 mm
    // above and below the text, so a row that lost its lower margin would come out too short.
    QCOMPARE(c - b, testkit::mm(float(mmToPt(3.0)) + float(lines - 1) * lineSpacing));
}

void TestPagination::regionPushedDownBySubreport_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("no rows: title and summary only") << 0;
    QTest::newRow("two rows") << 2;
    QTest::newRow("four rows") << 4;
}

void TestPagination::regionPushedDownBySubreport()
{
    QFETCH(int, rows);
    MemoryPipeline items = itemRows(rows);
    // The main pipeline has no rows, yet the title and the summary must still print; everything
    // this test checks is in those two bands.
    ListReport list({});
    Band& title = list.report.title();
    title.setHeight(18);
    title.setStretch(true);
    auto* upper = title.add<Region>();
    upper->setGeometry(0, 0, 80, 10);
    addListSubreport(*upper, items, 80);
    auto* lower = title.add<Region>();
    lower->setGeometry(0, 12, 80, 6);
    // The lower region keeps its designed distance from the end of the upper one, 12 - 10 = 2 mm,
    // wherever that end falls.
    lower->setShiftRelativeTo(upper);
    lower->add<Label>(QStringLiteral("Compras"))->setGeometry(0, 0, 40, 4);
    list.report.summary().setHeight(testkit::kBandMm);
    list.report.summary().add<Label>(QStringLiteral("Resumo"))->setGeometry(0, 0, 40, 4);

    const auto document = Layouter::layout(list.report);
    // No rows give 8 mm, two give 16 and four give 24. The designed height is 10 mm, so the first
    // case pulls the lower region up and the other two push it down.
    const double subreportMm = 4 + 4 * rows + 4;
    const double comprasMm = testkit::kBodyTopMm + subreportMm + 2;
    QCOMPARE(testkit::find(*document, QStringLiteral("Fim")).topMm,
             testkit::kBodyTopMm + subreportMm - 4);
    QCOMPARE(testkit::find(*document, QStringLiteral("Compras")).topMm, comprasMm);
    // The title ends with the lower region, 6 mm below its top. Without rows that is 8 + 2 + 6 =
    // 16 mm, less than the designed 18, so the title band has to shrink as well as grow.
    QCOMPARE(testkit::find(*document, QStringLiteral("Resumo")).topMm, comprasMm + 6);
}

void TestPagination::subreportFlowsAcrossPages()
{
    MemoryPipeline items = itemRows(20);
    ListReport list({});
    Band& title = list.report.title();
    title.setHeight(18);
    title.setStretch(true);
    auto* upper = title.add<Region>();
    upper->setGeometry(0, 0, 80, 10);
    addListSubreport(*upper, items, 80);
    auto* lower = title.add<Region>();
    lower->setGeometry(0, 12, 80, 6);
    lower->setShiftRelativeTo(upper);
    lower->add<Label>(QStringLiteral("Depois"))->setGeometry(0, 0, 40, 4);

    const auto document = Layouter::layout(list.report);
    // 22 bands of 4 mm, ten to a 40 mm page, then the label 2 mm below the last.
    QCOMPARE(document->pageCount(), 3);
    // Page 1 holds the subreport title and items 1 to 9, page 2 items 10 to 19, and page 3 item 20
    // and "Fim".
    QCOMPARE(testkit::find(*document, QStringLiteral("item 9")).page, 0);
    const testkit::Found tenth = testkit::find(*document, QStringLiteral("item 10"));
    QCOMPARE(tenth.page, 1);
    QCOMPARE(tenth.topMm, testkit::kBodyTopMm);
    QCOMPARE(testkit::find(*document, QStringLiteral("Fim")).page, 2);
    const testkit::Found after = testkit::find(*document, QStringLiteral("Depois"));
    QCOMPARE(after.page, 2);
    // On the last page the two remaining bands take 8 mm, and the 2 mm gap is measured from there.
    // The shift has to follow the end of the subreport on its final page, not its total height.
    QCOMPARE(after.topMm, testkit::kBodyTopMm + 2 * 4 + 2);
    // Pages 2 and 3 are opened in the middle of the title band, and they need the page header like
    // any other.
    for (int p = 0; p < 3; ++p)
        QCOMPARE(testkit::texts(*document, p).first(), QStringLiteral("Cabeçalho"));
    verifyBodyItemsInside(*document);
}

void TestPagination::hiddenSections_data()
{
    QTest::addColumn<int>("abateRows");
    QTest::addColumn<int>("comprasRows");
    QTest::newRow("both sections") << 2 << 2;
    QTest::newRow("no slaughter") << 0 << 2;
    QTest::newRow("no purchases") << 2 << 0;
}

void TestPagination::hiddenSections()
{
    QFETCH(int, abateRows);
    QFETCH(int, comprasRows);
    MemoryPipeline abate = itemRows(abateRows, QStringLiteral("abate "));
    MemoryPipeline compras = itemRows(comprasRows, QStringLiteral("compra "));
    ListReport list({{QStringLiteral("EMPRESA 1")}});
    // As in the synthetic report, the detail prints nothing: the group header carries it all.
    list.report.detail().setHeight(0);
    list.report.detail().setVisible(false);
    Group* company = list.report.addGroup(QStringLiteral("GRUPO"));
    Band& header = company->header();
    // The second region ends at 16 + 15 = 31 mm. Between the regions lies 1 mm, from 15 to 16, and
    // that gap has to survive every shift.
    header.setHeight(31);
    header.setStretch(true);

    // Title bar of the first section, its subreport, then the second section that moves up
    // when the first is hidden.
    auto* bar = header.add<Region>();
    bar->setGeometry(0, 0, 90, 5);
    auto* barShape = bar->add<Shape>(QColor(Qt::black));
    // The names are what beforePrint looks the elements up by, so a name changed here has to be
    // changed there too.
    barShape->setName(QStringLiteral("ppShape2"));
    barShape->setGeometry(0, 0, 90, 5);
    auto* barTitle = bar->add<Label>(QStringLiteral("Abate"));
    barTitle->setColor(Qt::white);
    barTitle->setGeometry(1, 0.5, 40, 4);
    auto* first = header.add<Region>();
    first->setName(QStringLiteral("ppRegion1"));
    first->setGeometry(0, 5, 90, 10);
    auto* abateSub = first->add<Subreport>();
    abateSub->setGeometry(0, 0, 90, 10);
    abateSub->body().setPipeline(&abate);
    abateSub->body().detail().setHeight(4);
    abateSub->body().detail().add<DataText>(QStringLiteral("ITEM"))->setGeometry(0, 0, 40, 4);
    auto* second = header.add<Region>();
    second->setName(QStringLiteral("ppRegion3"));
    second->setGeometry(0, 16, 90, 15);
    // Ties the second section to the end of the first region, so it moves down when that region
    // grows and up when it is hidden.
    second->setShiftRelativeTo(first);
    second->add<Shape>(QColor(Qt::black))->setGeometry(0, 0, 90, 5);
    second->add<Label>(QStringLiteral("Compras"))->setGeometry(1, 0.5, 40, 4);
    auto* comprasSub = second->add<Subreport>();
    comprasSub->setGeometry(0, 5, 90, 10);
    comprasSub->body().setPipeline(&compras);
    comprasSub->body().detail().setHeight(4);
    comprasSub->body().detail().add<DataText>(QStringLiteral("ITEM"))->setGeometry(0, 0, 40, 4);

    // Runs before the band is placed, so what it hides takes no room. The lambda captures the two
    // pipelines by reference, which holds because the layout runs inside this function.
    header.beforePrint = [&](Band& band) {
        // Only the black bar is hidden, not the label on it, while the two regions go with
        // everything inside them.
        band.find(QStringLiteral("ppShape2"))->setVisible(abate.rowCount() > 0);
        band.find(QStringLiteral("ppRegion1"))->setVisible(abate.rowCount() > 0);
        band.find(QStringLiteral("ppRegion3"))->setVisible(compras.rowCount() > 0);
    };

    const auto document = Layouter::layout(list.report);
    const QStringList texts = testkit::allTexts(*document);
    QVERIFY(texts.contains(QStringLiteral("Abate"))); // the white title stays, unseen
    QCOMPARE(texts.contains(QStringLiteral("abate 1")), abateRows > 0);
    QCOMPARE(texts.contains(QStringLiteral("Compras")), comprasRows > 0);
    QCOMPARE(texts.contains(QStringLiteral("compra 2")), comprasRows > 0);
    // Each visible section draws one filled bar, so the number of rectangles equals the number of
    // sections shown.
    QCOMPARE(testkit::count(*document, 0, PageItem::Rect),
             (abateRows > 0 ? 1 : 0) + (comprasRows > 0 ? 1 : 0));
    if (comprasRows > 0) {
        // Below the slaughter rows, or in their place when they are hidden.
        const double firstEnd = 5 + 4 * abateRows;
        QCOMPARE(testkit::find(*document, QStringLiteral("Compras")).topMm,
                 testkit::kBodyTopMm + firstEnd + 1 + 0.5);
    }
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it, at the very end.
QTEST_MAIN(TestPagination)
#include "test_pagination.moc"
