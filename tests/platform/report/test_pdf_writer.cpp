// The objects pdf::Writer writes, each against the text it must produce.

#include "PdfTestFile.h"

#include "platform/report/PdfFonts_p.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

using pdftest::object;
using pdftest::streamData;
using pdftest::streamDictionary;
using pdftest::written;
using report::pdf::FaceMetrics;
using report::pdf::Writer;

// Checks a PDF writer object by object: each test has a fresh Writer produce one kind of object,
// then looks it up by number in the finished bytes and compares its text exactly. Object numbers
// follow the order of reserving and writing, so the tests first reserve the numbers they pass in
// and expect any further objects to take the next ones. Streams are compared in two parts, the
// dictionary and the unpacked data. The list type of named objects is declared to Qt here, at
// global scope, because the resources test uses it as a data column.
Q_DECLARE_METATYPE(report::pdf::Writer::NamedObjects)

namespace {

// Reserves objects 1 to `count`, so that they can be written in any order.
void reserve(Writer& writer, int count)
{
    // The returned numbers are dropped: a fresh writer counts from 1, so the callers know them
    // already.
    for (int i = 0; i < count; ++i)
        writer.reserve();
}

// A face of seven glyphs of 2048 units to the em.
FaceMetrics metrics()
{
    // The advances are in font units and get scaled to thousandths of the em when written. The
    // box, ascent, descent and cap height appear in the expected descriptor unchanged, so they are
    // given in thousandths here.
    FaceMetrics m;
    // The space and the comma are there to be dropped: the font is expected under the name
    // DejaVuSansBold.
    m.postscriptName = "DejaVu Sans,Bold";
    m.unitsPerEm = 2048;
    m.glyphCount = 7;
    // One advance for each glyph, indexed by glyph number. 1229 of 2048 units becomes 600.098, and
    // 2048 becomes exactly 1000.
    m.advances = {1229, 0, 0, 569, 1139, 0, 2048};
    m.bbox[0] = -1021;
    m.bbox[1] = -463;
    m.bbox[2] = 3783;
    m.bbox[3] = 2059;
    m.ascent = 928;
    m.descent = -236;
    m.capHeight = 729;
    m.italicAngle = -11.5;
    return m;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a _data partner once for each row. The
// slots share no members, so they can run in any order.
class TestPdfWriter : public QObject
{
    Q_OBJECT

private slots:
    void information_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("creator");
        QTest::addColumn<QDateTime>("created");
        QTest::addColumn<QByteArray>("expected");
        const QDateTime utc(QDate(2026, 3, 31), QTime(23, 59, 59), QTimeZone::utc());
        // A text is written as UTF-16 in hexadecimal after the byte order mark FEFF. The euro sign
        // is one unit, 20AC, while the emoji U+1F600 needs the pair D83D DE00.
        QTest::newRow("title and creator, UTF-16 with a surrogate pair")
            << QStringLiteral("Matéria-Prima €") << QStringLiteral("Relatório 😀") << utc
            << QByteArray("<</Title<FEFF004D0061007400E9007200690061002D005000720069006D0061002020"
                          "AC>/Creator<FEFF00520065006C0061007400F300720069006F0020D83DDE00>"
                          "/Producer(Report engine)/CreationDate(D:20260331235959Z)>>");
        // A null title or creator leaves its key out instead of writing an empty string.
        QTest::newRow("neither") << QString() << QString() << utc
                                 << QByteArray("<</Producer(Report engine)"
                                               "/CreationDate(D:20260331235959Z)>>");
        // The zone is three hours ahead of UTC, so 01:30 on 1 April is written as 22:30 on 31
        // March: the conversion changes day and month as well as the hour.
        QTest::newRow("a local time given in UTC")
            << QString() << QString()
            << QDateTime(QDate(2026, 4, 1), QTime(1, 30), QTimeZone(3 * 3600))
            << QByteArray("<</Producer(Report engine)/CreationDate(D:20260331223000Z)>>");
    }
    void information()
    {
        QFETCH(QString, title);
        QFETCH(QString, creator);
        QFETCH(QDateTime, created);
        QFETCH(QByteArray, expected);
        int id = 0;
        const QByteArray file =
            written([&](Writer& w) { id = w.writeInfo(title, creator, created); });
        QCOMPARE(object(file, id), expected);
    }

    void catalogAndTrailer()
    {
        // With 1 to 4 reserved, the catalog takes number 5. The table then has six entries, since
        // object 0 counts too.
        int catalog = 0;
        const QByteArray file = written([&](Writer& w) {
            reserve(w, 4);
            catalog = w.writeCatalog(3);
        });
        QCOMPARE(catalog, 5);
        QCOMPARE(object(file, 5), QByteArray("<</Type/Catalog/Pages 3 0 R>>"));
        // Objects reserved and never written are free in the cross-reference table.
        QVERIFY(file.contains("xref\n0 6\n0000000000 65535 f \n0000000000 00000 f \n"));
        // The root stays 0 although a catalog was written as object 5: writeCatalog returns its
        // number but does not enter it in the trailer.
        QVERIFY(file.contains("trailer\n<</Size 6/Root 0 0 R/Info 0 0 R>>\nstartxref\n"));
    }

    void pageAndPageTree()
    {
        const QByteArray file = written([](Writer& w) {
            reserve(w, 5);
            // The page names its parent, resources and contents by number alone, so it can be
            // written before the page tree. Numbers are rounded to three decimals and lose
            // trailing zeros: 841.8898 becomes 841.89.
            w.writePage(4, 1, QSizeF(595.2756, 841.8898), 2, 3);
            w.writePageTree(1, {4, 5});
        });
        QCOMPARE(object(file, 4),
                 QByteArray("<</Type/Page/Parent 1 0 R/MediaBox[0 0 595.276 841.89]"
                            "/Resources 2 0 R/Contents 3 0 R>>"));
        QCOMPARE(object(file, 1), QByteArray("<</Type/Pages/Count 2/Kids[4 0 R 5 0 R]>>"));
    }

    void resources_data()
    {
        QTest::addColumn<Writer::NamedObjects>("fonts");
        QTest::addColumn<Writer::NamedObjects>("images");
        QTest::addColumn<Writer::NamedObjects>("states");
        QTest::addColumn<QByteArray>("expected");
        // A kind with no entries leaves out its whole sub-dictionary, down to an empty dictionary
        // when all three lists are empty.
        QTest::newRow("none") << Writer::NamedObjects{} << Writer::NamedObjects{}
                              << Writer::NamedObjects{} << QByteArray("<<>>");
        QTest::newRow("each kind")
            << Writer::NamedObjects{{"/F0", 5}, {"/F1", 6}} << Writer::NamedObjects{{"/I0", 7}}
            << Writer::NamedObjects{{"/Af128", 8}}
            << QByteArray("<</Font<</F0 5 0 R/F1 6 0 R>>/XObject<</I0 7 0 R>>"
                          "/ExtGState<</Af128 8 0 R>>>>");
        QTest::newRow("images alone")
            << Writer::NamedObjects{} << Writer::NamedObjects{{"/I0", 7}} << Writer::NamedObjects{}
            << QByteArray("<</XObject<</I0 7 0 R>>>>");
    }
    void resources()
    {
        QFETCH(Writer::NamedObjects, fonts);
        QFETCH(Writer::NamedObjects, images);
        QFETCH(Writer::NamedObjects, states);
        QFETCH(QByteArray, expected);
        const QByteArray file = written([&](Writer& w) {
            reserve(w, 1);
            w.writeResources(1, fonts, images, states);
        });
        QCOMPARE(object(file, 1), expected);
    }

    void alphaState_data()
    {
        QTest::addColumn<bool>("stroke");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QByteArray>("expected");
        // CA is the opacity for strokes and ca the one for fills. The alpha runs from 0 to 255 and
        // is divided by 255: 128 gives 0.502.
        QTest::newRow("stroke") << true << 128 << QByteArray("<</Type/ExtGState/CA 0.502>>");
        QTest::newRow("fill") << false << 255 << QByteArray("<</Type/ExtGState/ca 1>>");
        QTest::newRow("clear fill") << false << 0 << QByteArray("<</Type/ExtGState/ca 0>>");
    }
    void alphaState()
    {
        QFETCH(bool, stroke);
        QFETCH(int, alpha);
        QFETCH(QByteArray, expected);
        const QByteArray file = written([&](Writer& w) {
            reserve(w, 1);
            w.writeAlphaState(1, stroke, alpha);
        });
        QCOMPARE(object(file, 1), expected);
    }

    void imageWithSoftMask()
    {
        int image = 0;
        const QByteArray file = written([&](Writer& w) {
            // Two pixels of three colour bytes each, then one alpha byte for each pixel. The
            // lengths are explicit because the colour data holds zero bytes, where a plain literal
            // would end.
            image = w.writeImage(2, 1, std::string_view("\xff\x00\x00\x00\x00\xff", 6),
                                 std::string_view("\x80\xff", 2));
        });
        // The mask first, so that the image names an object already written.
        QCOMPARE(image, 2);
        QCOMPARE(streamDictionary(file, 1),
                 QByteArray("<</Filter/FlateDecode/Type/XObject/Subtype/Image/Width 2/Height 1"
                            "/BitsPerComponent 8/ColorSpace/DeviceGray>>"));
        QCOMPARE(streamData(file, 1), QByteArray("\x80\xff", 2));
        QCOMPARE(streamDictionary(file, 2),
                 QByteArray("<</Filter/FlateDecode/Type/XObject/Subtype/Image/Width 2/Height 1"
                            "/BitsPerComponent 8/ColorSpace/DeviceRGB/SMask 1 0 R>>"));
        QCOMPARE(streamData(file, 2), QByteArray("\xff\x00\x00\x00\x00\xff", 6));
    }

    void opaqueImage()
    {
        int image = 0;
        // Empty alpha data means no mask object at all, so the image itself takes number 1 and
        // nothing follows it.
        const QByteArray file = written([&](Writer& w) { image = w.writeImage(1, 1, "abc", {}); });
        QCOMPARE(image, 1);
        QCOMPARE(streamDictionary(file, 1),
                 QByteArray("<</Filter/FlateDecode/Type/XObject/Subtype/Image/Width 1/Height 1"
                            "/BitsPerComponent 8/ColorSpace/DeviceRGB>>"));
        QVERIFY(object(file, 2).isNull());
    }

    void font_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("descriptorEnd");
        QTest::newRow("embedded") << QByteArray("true")
                                  << QByteArray("/StemV 80/FontFile2 5 0 R>>");
        QTest::newRow("no outlines") << QByteArray() << QByteArray("/StemV 80>>");
    }
    void font()
    {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, descriptorEnd);
        // Both lists are indexed by glyph number. Glyphs 0, 3, 4 and 6 are used, which gives a
        // gap, a run of two and single glyphs for the width array; glyph 0 is used but has no
        // character.
        const std::vector<bool> used{true, false, false, true, true, false, true};
        const std::vector<char32_t> chars{0, 0, 0, U' ', U'😀', 0, U'é'};
        const FaceMetrics face = metrics();
        const QByteArray file = written([&](Writer& w) {
            reserve(w, 1);
            // Only the number of the outer font is passed in. The descendant font, descriptor,
            // character map and font program take 2 to 5 in that order.
            w.writeFont(1, "ABCDEF", face, used, chars, program);
        });
        QCOMPARE(object(file, 1),
                 QByteArray("<</Type/Font/Subtype/Type0/BaseFont/ABCDEF+DejaVuSansBold"
                            "/Encoding/Identity-H/DescendantFonts[2 0 R]/ToUnicode 4 0 R>>"));
        // The widths in runs of glyphs used, in thousandths of the em.
        QCOMPARE(object(file, 2),
                 QByteArray("<</Type/Font/Subtype/CIDFontType2/BaseFont/ABCDEF+DejaVuSansBold"
                            "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                            "/FontDescriptor 3 0 R/CIDToGIDMap/Identity"
                            "/W[0[600.098]3[277.832 556.152]6[1000]]>>"));
        // The descriptor's end differs by row: without a font program the FontFile2 key must be
        // missing, not point to an absent object.
        QCOMPARE(object(file, 3),
                 "<</Type/FontDescriptor/FontName/ABCDEF+DejaVuSansBold/Flags 32"
                 "/FontBBox[-1021 -463 3783 2059]/ItalicAngle -11.5/Ascent 928/Descent -236"
                 "/CapHeight 729" +
                     descriptorEnd);
        // Glyph 0 has no character: it is left out of the map.
        const QByteArray cmap = streamData(file, 4);
        QVERIFY2(cmap.contains("\n3 beginbfchar\n<0003><0020>\n<0004><D83DDE00>\n<0006><00E9>\n"
                               "endbfchar\nendcmap\n"),
                 cmap.constData());
        if (program.isEmpty()) {
            QVERIFY(object(file, 5).isNull());
        } else {
            // Length1 is the size of the program before compression, here the four bytes of
            // "true".
            QCOMPARE(streamDictionary(file, 5), QByteArray("<</Filter/FlateDecode/Length1 4>>"));
            QCOMPARE(streamData(file, 5), program);
        }
    }

    void toUnicodeInBlocksOfAHundred()
    {
        const std::vector<bool> used(150, true);
        std::vector<char32_t> chars(150);
        // Glyph g stands for U+0100 + g, so glyph 0 has a character this time and is mapped like
        // the others.
        for (size_t g = 0; g < chars.size(); ++g)
            chars[g] = char32_t(0x100 + g);
        FaceMetrics face = metrics();
        face.postscriptName = "  ";
        const QByteArray file = written([&](Writer& w) {
            reserve(w, 1);
            w.writeFont(1, "ABCDEF", face, used, chars, {});
        });
        // A PostScript name with nothing a PDF name may hold is still a name.
        QVERIFY(object(file, 1).contains("/BaseFont/ABCDEF+Font/"));
        const QByteArray cmap = streamData(file, 4);
        // A CMap block may hold at most 100 entries, so 150 glyphs need two blocks. Glyph 99
        // (0063) closes the first and glyph 100 (0064) opens the second.
        QVERIFY(cmap.contains("\n100 beginbfchar\n<0000><0100>\n"));
        QVERIFY(cmap.contains("<0063><0163>\nendbfchar\n50 beginbfchar\n<0064><0164>\n"));
        QCOMPARE(cmap.count("beginbfchar"), 2);
    }
};

// No GUI application is needed, since the metrics and image bytes are given by hand.
QTEST_GUILESS_MAIN(TestPdfWriter)
#include "test_pdf_writer.moc"
