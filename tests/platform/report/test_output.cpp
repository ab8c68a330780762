// The devices that put a laid-out report on paper: the PDF file and the printer, checked with
// poppler's tools on the files they write.

#include "ReportTestKit.h"

#include "platform/report/DataText.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Layouter.h"
#include "platform/report/Line.h"
#include "platform/report/OutputError.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/PdfFonts_p.h"
#include "platform/report/PdfWriter_p.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemVariable.h"
#include "platform/report/ui/PrinterDevice.h"
#include "platform/report/ui/ReportOutput.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace report;
using testkit::arial;

Q_DECLARE_METATYPE(report::PageSetup::Orientation)

namespace {

// Output of a poppler tool, or a null string when the tool is not installed.
QString runTool(const QString& program, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// 120 purchase lines on A4: three portrait pages or four landscape ones.
struct PurchaseList
{
    PurchaseList() : data({QStringLiteral("PRODUTO"), QStringLiteral("VALOR")})
    {
        for (int i = 1; i <= 120; ++i)
            data.addRow({QStringLiteral("Produto %1").arg(i), 1234.5 * i});
        report.setPipeline(&data);

        Band& header = report.pageHeader();
        header.setHeight(12);
        auto* title = header.add<Label>(QStringLiteral("Reporting Matéria-Prima"));
        title->setFont(arial(14, true));
        title->setGeometry(0, 0, 120, 7);
        header.add<Shape>(QColor(Qt::lightGray))->setGeometry(170, 1, 27, 5);
        auto* code = header.add<Label>(QStringLiteral("ABT010"));
        code->setFont(arial(8, true));
        code->setAlignment(Qt::AlignCenter);
        code->setGeometry(170, 1, 27, 5);
        header.add<Line>(Line::Position::Bottom)->setGeometry(0, 8, 197, 4);

        report.detail().setHeight(5);
        report.detail().add<DataText>(QStringLiteral("PRODUTO"))->setGeometry(0, 0, 60, 4);
        auto* value = report.detail().add<DataText>(QStringLiteral("VALOR"));
        value->setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
        value->setAlignment(Qt::AlignRight);
        value->setGeometry(70, 0, 40, 4);

        Band& footer = report.pageFooter();
        footer.setHeight(6);
        footer.add<Line>()->setGeometry(0, 0, 197, 1);
        auto* maker = footer.add<Label>(QStringLiteral("BREVANTO - Sistemas Corporativos"));
        maker->setFont(FontDescription{QStringLiteral("Verdana"), 8});
        maker->setGeometry(0, 1, 80, 4);
        auto* pageNo = footer.add<SystemVariable>(SystemVariable::Kind::PageNofM);
        pageNo->setAlignment(Qt::AlignRight);
        pageNo->setGeometry(137, 1, 60, 4);
    }

    MemoryPipeline data;
    Report report;
};

// Word boxes of page 1 in points, as pdftotext reads them from the file.
QMultiHash<QString, QRectF> wordBoxes(const QString& file)
{
    QMultiHash<QString, QRectF> boxes;
    const QString html =
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                 QStringLiteral("-l"), QStringLiteral("1"), file, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)<"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        boxes.insert(m.captured(5),
                     QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return boxes;
}

} // namespace

class TestOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pdfFile_data();
    void pdfFile();
    void pdfPlacesTextsAsLaidOut();
    void pdfDrawsShapesAndClipsAsLaidOut_data();
    void pdfDrawsShapesAndClipsAsLaidOut();
    void pdfDrawsCharactersTheFontLacks();
    void pdfTextReadsAsWritten_data();
    void pdfTextReadsAsWritten();
    void pdfHoldsEachImageOnce();
    void pdfStreamRefusals_data();
    void pdfStreamRefusals();
    void pdfNumbers_data();
    void pdfNumbers();
    void pdfFontSubsetDrawsTheGlyphsUsed();
    void printerPrintsChosenPages();
    void pdfFailures();

private:
    QTemporaryDir m_dir;
};

void TestOutput::initTestCase()
{
    QVERIFY(m_dir.isValid());
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("poppler-utils (pdfinfo, pdftotext) is not installed");
}

void TestOutput::pdfFile_data()
{
    QTest::addColumn<PageSetup::Orientation>("orientation");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("size");

    QTest::newRow("portrait") << PageSetup::Orientation::Portrait << 3
                              << "595\\S* x 84\\d\\S* pts \\(A4\\)";
    QTest::newRow("landscape") << PageSetup::Orientation::Landscape << 4
                               << "84\\d\\S* x 595\\S* pts \\(A4\\)";
}

void TestOutput::pdfFile()
{
    QFETCH(PageSetup::Orientation, orientation);
    QFETCH(int, pages);
    QFETCH(QString, size);

    PurchaseList list;
    list.report.page().setA4(orientation);
    list.report.setDocumentName(QStringLiteral("Compras de Matéria-Prima"));
    list.report.output().creator = QStringLiteral("Reporting MP");
    list.report.output().device = DeviceType::PdfFile;
    list.report.output().fileName =
        m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    QVERIFY(ReportOutput::run(list.report));
    const QString file = list.report.output().fileName;

    const QString info = runTool(QStringLiteral("pdfinfo"), {file});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+") + size)),
             qPrintable(info));
    QVERIFY2(
        info.contains(QRegularExpression(QStringLiteral("Title:\\s+Compras de Matéria-Prima\\n"))),
        qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Reporting MP\\n"))),
             qPrintable(info));

    const QString text = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), file, QStringLiteral("-")});
    for (const QString& expected :
         {QStringLiteral("Reporting Matéria-Prima"), QStringLiteral("1.234,50"),
          QStringLiteral("148.140,00"), QStringLiteral("Produto 120"),
          QStringLiteral("Página 1 de %1").arg(pages),
          QStringLiteral("Página %1 de %1").arg(pages)})
        QVERIFY2(text.contains(expected), qPrintable(expected));

    // Arial and Verdana went in as the installed families that stand in for them, each as a
    // subset (the tag before the name) embedded in the file.
    const QString fonts = runTool(QStringLiteral("pdffonts"), {file});
    if (!fonts.isNull()) {
        for (const char* name : {"LiberationSans-Bold", "LiberationSans", "DejaVuSans"}) {
            const QRegularExpression embedded(
                QStringLiteral("\\n[A-Z]{6}\\+%1 .* yes +yes +yes ").arg(QLatin1String(name)));
            QVERIFY2(fonts.contains(embedded), qPrintable(name + (QLatin1Char('\n') + fonts)));
        }
    }

    if (!testkit::screenshotDir().isEmpty()) {
        const QString prefix = m_dir.filePath(QStringLiteral("page"));
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"),
                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                 QStringLiteral("-png"), QStringLiteral("-singlefile"), file, prefix});
        testkit::saveScreenshot(QImage(prefix + QStringLiteral(".png")),
                                QStringLiteral("report_pdf_%1").arg(QTest::currentDataTag()));
    }
}

void TestOutput::pdfPlacesTextsAsLaidOut()
{
    // What a device draws must be what the layout measured: same place, same size.
    PurchaseList list;
    const auto document = Layouter::layout(list.report);
    const QString file = m_dir.filePath(QStringLiteral("placed.pdf"));
    list.report.output().device = DeviceType::PdfFile;
    list.report.output().fileName = file;
    QVERIFY(ReportOutput::run(list.report));
    const auto boxes = wordBoxes(file);

    // A figure drawn from its glyph advances, right-aligned in its box.
    const PageItem* value = testkit::find(*document, QStringLiteral("1.234,50")).item;
    QVERIFY(boxes.contains(QStringLiteral("1.234,50")));
    const QRectF drawn = boxes.value(QStringLiteral("1.234,50"));
    QVERIFY2(qAbs(drawn.left() - value->originX) < 0.5, qPrintable(QString::number(drawn.left())));
    QVERIFY2(qAbs(drawn.right() - (value->x + value->w)) < 0.5,
             qPrintable(QString::number(drawn.right())));

    // The page number, written when painted and aligned by the painter in the device's font.
    const PageItem* pageNo = testkit::find(*document, QStringLiteral("Página 1 de 3")).item;
    // Measured at 7,200 dpi, where no rounding to screen pixels creeps in.
    QImage fine(1, 1, QImage::Format_RGB32);
    fine.setDotsPerMeterX(qRound(7200 / 0.0254));
    fine.setDotsPerMeterY(qRound(7200 / 0.0254));
    const QFontMetricsF metrics(document->fonts().font(pageNo->font), &fine);
    const double width = metrics.horizontalAdvance(QStringLiteral("Página 1 de 3")) / 100;
    QVERIFY(boxes.contains(QStringLiteral("Página")));
    const double start = boxes.value(QStringLiteral("Página")).left();
    QVERIFY2(qAbs(start - (pageNo->x + pageNo->w - width)) < 0.5,
             qPrintable(QString::number(start)));
}

void TestOutput::pdfDrawsShapesAndClipsAsLaidOut_data()
{
    // Areas of the page, in points (1 pixel at 72 dpi), and whether anything is drawn there.
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("inked");

    QTest::newRow("first rule") << QRect(20, 30, 1, 20) << true;
    QTest::newRow("last rule") << QRect(80, 30, 1, 20) << true;
    QTest::newRow("middle rule") << QRect(50, 30, 1, 20) << true;
    QTest::newRow("between the first rules") << QRect(24, 22, 22, 36) << false;
    QTest::newRow("between the last rules") << QRect(55, 22, 21, 36) << false;
    QTest::newRow("beyond the rules' flat ends") << QRect(15, 62, 70, 6) << false;
    QTest::newRow("under-rule") << QRect(25, 80, 90, 1) << true;
    QTest::newRow("filled box") << QRect(152, 22, 36, 36) << true;
    QTest::newRow("outlined box, outline") << QRect(200, 20, 1, 40) << true;
    QTest::newRow("outlined box, inside") << QRect(204, 24, 32, 32) << false;
    QTest::newRow("translucent box, light") << QRect(244, 24, 22, 12) << false;
    QTest::newRow("clipped text in its box") << QRect(150, 98, 30, 26) << true;
    QTest::newRow("clipped text past its box") << QRect(182, 90, 90, 40) << false;
    QTest::newRow("wide black rule") << QRect(30, 132, 80, 2) << true;
    QTest::newRow("white rule painted over it") << QRect(30, 139, 80, 2) << false;
}

void TestOutput::pdfDrawsShapesAndClipsAsLaidOut()
{
    QFETCH(QRect, area);
    QFETCH(bool, inked);

    PageSetup paper;
    paper.setCustomSize(QSizeF(100, 60));
    Document document(paper);
    auto page = std::make_unique<Page>(1);
    PageItem rule;
    rule.kind = PageItem::Line;
    rule.penWidth = 2;
    rule.h = 40;
    rule.y = 20;
    for (float x : {20.5f, 50.5f, 80.5f}) {
        rule.x = x;
        page->add(rule);
    }
    rule.x = 20;
    rule.y = 80.5f;
    rule.w = 100;
    rule.h = 0;
    page->add(rule);
    rule.y = 140;
    rule.penWidth = 20;
    page->add(rule);
    rule.penWidth = 6;
    rule.color = qRgb(255, 255, 255);
    page->add(rule);
    rule.color = qRgb(0, 0, 0);
    PageItem box;
    box.kind = PageItem::Rect;
    box.fill = qRgb(0, 0, 0);
    box.x = 150;
    box.y = 20;
    box.w = 40;
    box.h = 40;
    page->add(box);
    box.fill = 0;
    box.penWidth = 2;
    box.x = 201;
    page->add(box);
    box.penWidth = 0;
    box.fill = qRgba(0, 0, 0, 70);
    box.x = 240;
    box.w = 30;
    box.h = 20;
    page->add(box);
    PageItem text;
    text.kind = PageItem::Text;
    text.flags = PageItem::ClipToBox;
    text.font = document.fonts().intern(arial(20, true));
    text.x = text.originX = 150;
    text.y = 100;
    text.w = 30;
    text.h = 24;
    text.baseline = 118;
    page->add(text, u"WWWWWWWWWW");
    document.appendPage(std::move(page));
    document.setComplete();

    const QString file = m_dir.filePath(QStringLiteral("shapes.pdf"));
    PdfDevice(document).write(file);
    const QString prefix = m_dir.filePath(QStringLiteral("shapes"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), file, prefix});
    const QImage image(prefix + QStringLiteral(".png"));
    if (image.isNull())
        QSKIP("pdftoppm is not installed");
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    if (inked)
        QVERIFY2(dark > 0, "nothing drawn");
    else
        QCOMPARE(dark, 0);
}

void TestOutput::pdfDrawsCharactersTheFontLacks()
{
    // Liberation Sans has no check mark: it comes from a font that has it, keeps its place in
    // the text, and the text after it stays where the layout measured it.
    const QString checked = QStringLiteral("Conferido \u2713 OK");
    PurchaseList list;
    auto* label = list.report.pageHeader().add<Label>(checked);
    label->setGeometry(122, 1, 45, 5);
    const auto document = Layouter::layout(list.report);
    const PageItem* item = testkit::find(*document, checked).item;
    QVERIFY(item);
    const QRawFont raw = QRawFont::fromFont(document->fonts().font(item->font));
    QVERIFY(!raw.supportsCharacter(QChar(0x2713)));

    const QString file = m_dir.filePath(QStringLiteral("fallback.pdf"));
    PdfDevice(*document).write(file);
    const QString text = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    QVERIFY2(text.contains(checked), qPrintable(text));
    const QString fonts = runTool(QStringLiteral("pdffonts"), {file});
    QVERIFY2(fonts.contains(QRegularExpression(QStringLiteral("\\+DejaVuSans .* yes +yes +yes "))),
             qPrintable(fonts));

    QImage fine(1, 1, QImage::Format_RGB32);
    fine.setDotsPerMeterX(qRound(7200 / 0.0254));
    fine.setDotsPerMeterY(qRound(7200 / 0.0254));
    const QFontMetricsF metrics(document->fonts().font(item->font), &fine);
    const double ok =
        item->originX + metrics.horizontalAdvance(QStringLiteral("Conferido \u2713 ")) / 100;
    const auto boxes = wordBoxes(file);
    QVERIFY(boxes.contains(QStringLiteral("OK")));
    const double drawn = boxes.value(QStringLiteral("OK")).left();
    QVERIFY2(qAbs(drawn - ok) < 0.5, qPrintable(QStringLiteral("%1 %2").arg(drawn).arg(ok)));
}

void TestOutput::pdfTextReadsAsWritten_data()
{
    // Characters that share their glyph with another one or stand for several letters: the
    // PDF's text must still be the report's, or a search for it finds nothing.
    QTest::addColumn<QString>("text");

    QTest::newRow("ligature") << QStringLiteral("Pre\u00e7o \ufb01nal");
    QTest::newRow("soft hyphen") << QStringLiteral("Frigor\u00ed\u00adfico");
    QTest::newRow("hyphen after a soft one") << QStringLiteral("Fran\u00adgo Boi-Gordo");
}

void TestOutput::pdfTextReadsAsWritten()
{
    QFETCH(QString, text);

    PurchaseList list;
    list.report.pageHeader().add<Label>(text)->setGeometry(122, 1, 45, 5);
    const auto document = Layouter::layout(list.report);
    const QString file = m_dir.filePath(QStringLiteral("text.pdf"));
    PdfDevice(*document).write(file);
    const QString read = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    QVERIFY2(read.contains(text), qPrintable(read.section(QLatin1Char('\n'), 0, 2)));
}

void TestOutput::pdfHoldsEachImageOnce()
{
    // The logo of every page header is one image in the file, at its own pixels.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter(&logo).fillRect(0, 0, 20, 20, QColor(200, 30, 30));
    PurchaseList list;
    list.report.pageHeader().add<Image>(logo)->setGeometry(150, 1, 16, 8);
    const auto document = Layouter::layout(list.report);
    QCOMPARE(document->pageCount(), 3);
    const QString file = m_dir.filePath(QStringLiteral("images.pdf"));
    PdfDevice(*document).write(file);

    const QString listed = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    if (listed.isNull())
        QSKIP("pdfimages is not installed");
    QSet<QString> objects;
    int uses = 0;
    for (const QString& line : listed.split(QLatin1Char('\n'))) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() < 12 || fields[0].toInt() == 0)
            continue; // header lines
        ++uses;
        QCOMPARE(fields[3], QStringLiteral("40"));
        QCOMPARE(fields[4], QStringLiteral("20"));
        objects.insert(fields[10]);
    }
    QCOMPARE(uses, 3);
    QCOMPARE(objects.size(), 1);
}

void TestOutput::pdfStreamRefusals_data()
{
    QTest::addColumn<double>("room"); // share of the whole file the device takes
    QTest::addColumn<bool>("fails");

    QTest::newRow("at once") << 0.0 << true;
    QTest::newRow("half way") << 0.5 << true;
    QTest::newRow("room for all") << 1.0 << false;
}

void TestOutput::pdfStreamRefusals()
{
    QFETCH(double, room);
    QFETCH(bool, fails);

    PurchaseList list;
    const auto document = Layouter::layout(list.report);
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    PdfDevice(*document).write(whole);
    QVERIFY(whole.size() > 1000);

    testkit::FullDevice device(qint64(double(whole.size()) * room));
    try {
        PdfDevice(*document).write(device);
        QVERIFY(!fails);
    } catch (const OutputError& e) {
        QVERIFY2(fails, qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("No space left on device")),
                 qPrintable(e.message()));
    }
}

void TestOutput::pdfNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("written");

    QTest::newRow("whole") << 842.0 << "842";
    QTest::newRow("trailing zeros") << 12.5 << "12.5";
    QTest::newRow("three decimals") << 0.753 << "0.753";
    QTest::newRow("rounded up into the units") << 1.9996 << "2";
    QTest::newRow("negative") << -36.0625 << "-36.063";
    QTest::newRow("negative, rounded to nothing") << -0.0004 << "0";
    QTest::newRow("large") << 1234567.25 << "1234567.25";
}

void TestOutput::pdfNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, written);

    std::string out = "x ";
    pdf::Writer::number(out, value);
    QCOMPARE(QString::fromStdString(out), QStringLiteral("x ") + written);
}

void TestOutput::pdfFontSubsetDrawsTheGlyphsUsed()
{
    // The subset draws what it was asked for (an accented capital too, which the font may
    // build from other glyphs) as the whole font does, at the same indexes, and nothing else
    // (a glyph between those asked for is empty).
    Document document{PageSetup()};
    const QRawFont whole =
        QRawFont::fromFont(document.fonts().font(document.fonts().intern(arial(10))));
    const pdf::Face* face = pdf::exactFace(whole);
    QVERIFY(face);
    const auto glyphOf = [&](QChar c) {
        quint32 index = 0;
        int count = 1;
        whole.glyphIndexesForChars(&c, 1, &index, &count);
        return index;
    };
    const quint32 a = glyphOf(QLatin1Char('A'));
    const quint32 aAcute = glyphOf(QChar(0x00c1));
    const quint32 b = glyphOf(QLatin1Char('B'));
    QVERIFY(a && aAcute && b);
    QVERIFY(a < b && b < aAcute);
    std::vector<bool> used(size_t(pdf::metrics(face).glyphCount), false);
    used[a] = used[aAcute] = true;

    const QByteArray file = pdf::subset(face, used);
    QVERIFY(!file.isEmpty());
    const QRawFont cut(file, 10);
    QVERIFY(cut.isValid());
    QRawFont sized = whole;
    sized.setPixelSize(10);
    for (const quint32 glyph : {a, aAcute}) {
        QVERIFY(!cut.pathForGlyph(glyph).isEmpty());
        QCOMPARE(cut.pathForGlyph(glyph).boundingRect(), sized.pathForGlyph(glyph).boundingRect());
    }
    QVERIFY(!sized.pathForGlyph(b).isEmpty());
    QVERIFY(cut.pathForGlyph(b).isEmpty());
}

void TestOutput::printerPrintsChosenPages()
{
    PurchaseList list;
    const auto document = Layouter::layout(list.report);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.filePath(QStringLiteral("printer.pdf")));
    PrinterDevice device(*document);
    device.configure(printer);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    device.print(printer);

    const QString info = runTool(QStringLiteral("pdfinfo"), {printer.outputFileName()});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("595\\S* x 84\\d\\S* pts \\(A4\\)"))),
             qPrintable(info));
    const QString text =
        runTool(QStringLiteral("pdftotext"), {printer.outputFileName(), QStringLiteral("-")});
    QVERIFY(text.contains(QStringLiteral("Página 2 de 3")));
    QVERIFY(text.contains(QStringLiteral("Página 3 de 3")));
    QVERIFY(!text.contains(QStringLiteral("Página 1 de 3")));
}

void TestOutput::pdfFailures()
{
    PurchaseList list;
    list.report.output().device = DeviceType::PdfFile;
    QVERIFY_THROWS_EXCEPTION(OutputError, ReportOutput::run(list.report));
    list.report.output().fileName = m_dir.filePath(QStringLiteral("missing/folder/report.pdf"));
    QVERIFY_THROWS_EXCEPTION(OutputError, ReportOutput::run(list.report));

    list.report.output().device = DeviceType::Screen;
    QVERIFY(!ReportOutput::run(list.report));
}

QTEST_MAIN(TestOutput)
#include "test_output.moc"
