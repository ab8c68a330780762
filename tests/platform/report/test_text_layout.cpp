// How texts are placed in their boxes: wrapped lines break at the blanks between words and
// only break a word that is wider than the box on its own; a right-aligned figure ends at its
// box's right edge with the advances every device draws it with.

#include "ReportTestKit.h"

#include "platform/report/DataText.h"
#include "platform/report/FontTable.h"
#include "platform/report/Layouter.h"
#include "platform/report/MeasuringDevice_p.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QTest>

using namespace report;

namespace {

const FontDescription kFont = testkit::arial(8);

// The width of `text` as the layout measures it, in millimetres.
double widthMm(const QString& text, const FontDescription& font = kFont)
{
    const QFontMetricsF metrics(FontTable::makeFont(font), measuringDevice());
    return ptToMm(metrics.horizontalAdvance(text) / kMeasuringUnitsPerPoint);
}

// The lines `text` prints as in a word-wrapped field `widthMm` wide.
QStringList wrapped(const QString& text, double widthMm)
{
    MemoryPipeline data({QStringLiteral("TEXTO")}, {{text}});
    Report report;
    report.setPipeline(&data);
    report.detail().setHeight(5);
    report.detail().setStretch(true);
    auto* field = report.detail().add<DataText>(QStringLiteral("TEXTO"));
    field->setGeometry(0, 0, widthMm, 4);
    field->setFont(kFont);
    field->setWordWrap(true);
    field->setStretch(true);
    const auto document = Layouter::layout(report);
    return testkit::allTexts(*document);
}

} // namespace

class TestTextLayout : public QObject
{
    Q_OBJECT

private slots:
    void wrapBreaksAtBlanks_data();
    void wrapBreaksAtBlanks();
    void wordWiderThanTheBox();
    void rightAlignedFigureEndsAtTheBoxEdge_data();
    void rightAlignedFigureEndsAtTheBoxEdge();
};

// The box is exactly as wide as `fits`: a line that wide still fits.
void TestTextLayout::wrapBreaksAtBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fits");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("break at a blank")
        << QStringLiteral("SACO TERMOENCOLHÍVEL 30X50 - PCT 1000")
        << QStringLiteral("SACO TERMOENCOLHÍVEL")
        << QStringList{QStringLiteral("SACO TERMOENCOLHÍVEL"), QStringLiteral("30X50 - PCT 1000")};
    QTest::newRow("a word as wide as the box")
        << QStringLiteral("Santa Catarina") << QStringLiteral("Catarina")
        << QStringList{QStringLiteral("Santa"), QStringLiteral("Catarina")};
    QTest::newRow("accented letters")
        << QStringLiteral("HIPOCLORITO DE SÓDIO ÁGUA SANITÁRIA")
        << QStringLiteral("HIPOCLORITO DE SÓDIO")
        << QStringList{QStringLiteral("HIPOCLORITO DE SÓDIO"), QStringLiteral("ÁGUA SANITÁRIA")};
    QTest::newRow("several blanks")
        << QStringLiteral("VACA   DE    14@  A") << QStringLiteral("VACA   DE")
        << QStringList{QStringLiteral("VACA   DE"), QStringLiteral("14@  A")};
    QTest::newRow("leading blanks give way to the first word")
        << QStringLiteral("  Europeu cruzado") << QStringLiteral("Europeu")
        << QStringList{QStringLiteral("Europeu"), QStringLiteral("cruzado")};
    QTest::newRow("line breaks of the text")
        << QStringLiteral("BOI\r\nGORDO\nMACHO") << QStringLiteral("BOI GORDO MACHO")
        << QStringList{QStringLiteral("BOI"), QStringLiteral("GORDO"), QStringLiteral("MACHO")};
}

void TestTextLayout::wrapBreaksAtBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, fits);
    QFETCH(QStringList, lines);
    QCOMPARE(wrapped(text, widthMm(fits)), lines);
}

// Only a word wider than the box is broken: after a hyphen when one leaves a piece that fits,
// else after the last whole letter that fits with a hyphen added, an accent never parted from
// its letter.
void TestTextLayout::wordWiderThanTheBox()
{
    const double box = widthMm(QStringLiteral("MMMM"));
    QCOMPARE(wrapped(QStringLiteral("A MMMMMMMMMM B"), box),
             (QStringList{"A", "MMM-", "MMM-", "MMMM", "B"}));
    QCOMPARE(wrapped(QStringLiteral("SACO TERMOENCOLHÍVEL 40X60"),
                     widthMm(QStringLiteral("TERMOENCOL-"))),
             (QStringList{"SACO", "TERMOENCOL-", "HÍVEL 40X60"}));

    // A decomposed accent has no width of its own: it stays on the line of its letter.
    const QString decomposed = QStringLiteral("MMMI\u0301MMM");
    QCOMPARE(wrapped(decomposed, widthMm(QStringLiteral("MMMI-"))),
             (QStringList{QStringLiteral("MMMI\u0301-"), QStringLiteral("MMM")}));

    QCOMPARE(wrapped(QStringLiteral("TRIPARIA SUL-MATO-GROSSENSE"),
                     widthMm(QStringLiteral("SUL-MATO-GRO"))),
             (QStringList{"TRIPARIA", "SUL-MATO-", "GROSSENSE"}));

    // A box narrower than one letter still gets every letter, one a line.
    QCOMPARE(wrapped(QStringLiteral("ÁÉ"), 0.5), (QStringList{"Á", "É"}));
}

void TestTextLayout::rightAlignedFigureEndsAtTheBoxEdge_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("figure");
    QTest::newRow("regular") << false << QStringLiteral("1.456,89");
    QTest::newRow("bold total") << true << QStringLiteral("22.058.968,05");
    QTest::newRow("negative") << false << QStringLiteral("-179.953,800");
}

// The layout puts a right-aligned figure where the widths it measured end it at the box's
// right edge; the PDF device (300 dpi) and the screen (96 dpi) draw each glyph with the font's
// own advances at their resolution, which must end it there too, never past it into the
// padding the layouts keep before a rule (the layouts' tests check that padding).
void TestTextLayout::rightAlignedFigureEndsAtTheBoxEdge()
{
    QFETCH(bool, bold);
    QFETCH(QString, figure);
    const FontDescription font = testkit::arial(6, bold);
    MemoryPipeline data({QStringLiteral("VALOR")}, {{figure}});
    Report report;
    report.setPipeline(&data);
    report.detail().setHeight(5);
    auto* field = report.detail().add<DataText>(QStringLiteral("VALOR"));
    field->setGeometry(10, 0, 30, 4);
    field->setFont(font);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const auto document = Layouter::layout(report);

    const PageItem* item = testkit::find(*document, figure).item;
    QVERIFY(item);
    const double boxRight = double(item->x) + item->w;
    QCOMPARE(testkit::mm(float(boxRight)), testkit::mm(float(mmToPt(6.35 + 40))));
    // Qt's advances are in 64ths of a pixel: a device may end a few hundredths of a point short
    // of the layout's width, never past the box.
    constexpr double kPast = 0.01; // points
    constexpr double kShort = 0.1;
    for (const double dpi : {300.0, 96.0}) {
        QRawFont raw = QRawFont::fromFont(document->fonts().font(item->font));
        raw.setPixelSize(font.pointSize * dpi / 72);
        const QList<quint32> glyphs = raw.glyphIndexesForString(figure);
        double advance = 0;
        for (const QPointF& a : raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics))
            advance += a.x();
        const double end = item->originX + advance * 72 / dpi;
        QVERIFY2(end <= boxRight + kPast && end >= boxRight - kShort,
                 qPrintable(QStringLiteral("%1 dpi: ends at %2 pt, box at %3 pt")
                                .arg(dpi)
                                .arg(end)
                                .arg(boxRight)));
    }
}

QTEST_MAIN(TestTextLayout)
#include "test_text_layout.moc"
