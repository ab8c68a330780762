/*
 * Exercises text folding by itself, then a page search built on a typed string. The folding rows
 * require plain lower-case output of unchanged length. The search rows fill one page with three
 * spellings of the same name and a page-number item, then require the count and the list of boxes
 * to agree. The last test compares the two boxes found in a single text to prove that they follow
 * the position of the letters. Items intern their font in the same table that is later passed to
 * the search for measuring.
 */
#include "platform/format/TextFold.h"
#include "platform/report/FontTable.h"
#include "platform/report/Page.h"
#include "platform/report/SystemVariable.h"
#include "platform/report/TextSearch.h"

#include <QTest>

// Finding a text on a page as a reader types it: case and accents do not count, every match
// of every text is boxed where it prints.
class TestTextSearch : public QObject
{
    Q_OBJECT

    report::FontTable m_fonts;

    // The box runs from 10 above the baseline to 2 below it, so a baseline of 60 gives 50 to 62.
    report::PageItem text(float x, float baseline) const
    {
        report::PageItem item;
        item.kind = report::PageItem::Text;
        item.font = const_cast<report::FontTable&>(m_fonts).intern(report::FontDescription{});
        item.x = x;
        item.originX = x;
        item.baseline = baseline;
        item.y = baseline - 10;
        item.w = 200;
        item.h = 12;
        return item;
    }

private slots:
    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("capitals") << "FÊMEAS ABATIDAS"
                                  << "femeas abatidas";
        QTest::newRow("cedilla and tilde") << "Ação São João"
                                           << "acao sao joao";
        QTest::newRow("already plain") << "boi 123,45"
                                       << "boi 123,45";
        QTest::newRow("Spanish and symbols") << "ÑANDÚ @ / KG"
                                             << "nandu @ / kg";
        // Writing this letter as "ss" would lengthen the text and fail the size check in
        // folding().
        QTest::newRow("German sharp s keeps its place") << "Straße"
                                                        << "straße";
    }
    void folding()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(format::TextFold::fold(text), folded);
        QCOMPARE(format::TextFold::fold(text).size(), text.size());
    }

    void countsAndBoxesEveryMatch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::newRow("accents and case ignored") << "  fazenda sao joao " << 3;
        // One match in each of the first two texts and two in the third make four.
        QTest::newRow("twice in one text") << "joão" << 4;
        QTest::newRow("not on the page") << "Uberaba" << 0;
        QTest::newRow("nothing typed") << "   " << 0;
        // None of the three texts holds "12"; the match comes from the item added without text,
        // whose variable prints the number of page 12.
        QTest::newRow("the page number as it prints") << "12" << 1;
    }
    void countsAndBoxesEveryMatch()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        report::Page page(12);
        page.add(text(10, 20), u"FAZENDA SÃO JOÃO");
        page.add(text(10, 40), u"Fazenda São João - retiro");
        page.add(text(10, 60), u"fazenda sao joao, são joão");
        report::PageItem number = text(300, 80);
        number.variable = quint8(int(report::SystemVariable::Kind::PageNumber) + 1);
        page.add(number);

        const report::TextSearch search(typed);
        QCOMPARE(search.count(page, 20), count);
        const std::vector<QRectF> boxes = search.matches(page, m_fonts, 20);
        QCOMPARE(int(boxes.size()), count);
        for (const QRectF& box : boxes) {
            QVERIFY(box.width() > 0);
            QVERIFY(box.height() > 0);
        }
    }

    // A match further along its text lies further right, on its text's line, and is as wide
    // as the same letters at the start.
    void boxesFollowTheLetters()
    {
        report::Page page(1);
        page.add(text(10, 60), u"fazenda sao joao, são joão");
        const std::vector<QRectF> boxes =
            report::TextSearch(QStringLiteral("SAO JOAO")).matches(page, m_fonts, 1);
        QCOMPARE(boxes.size(), size_t(2));
        // The match starts after "fazenda ", so its box must not begin at the item's own left edge
        // of 10.
        QVERIFY(boxes[0].left() > 10);
        QVERIFY(boxes[1].left() > boxes[0].right());
        QCOMPARE(boxes[0].top(), boxes[1].top());
        QVERIFY(boxes[0].top() < 60 && boxes[0].bottom() > 60);
        QVERIFY(qAbs(boxes[0].width() - boxes[1].width()) < 1);
    }
};

QTEST_MAIN(TestTextSearch)
#include "test_text_search.moc"
