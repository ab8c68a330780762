// The operators pdf::ContentStream writes for a page, and the graphics states it asks for.

#include "PdfTestFile.h"

#include "platform/report/PdfContentStream_p.h"
#include "platform/report/PdfGraphicsStates_p.h"

#include <QTest>

using report::pdf::ContentStream;
using report::pdf::GraphicsStates;
using report::pdf::Writer;

namespace {

// A stream on a page 800 points high, begun.
struct Fixture
{
    QBuffer buffer;
    Writer writer{buffer}; // keeps the file to itself until finished
    GraphicsStates states{writer};
    ContentStream stream{states, 800};

    Fixture() { stream.begin(); }
    // What the stream wrote since the last call.
    QByteArray taken()
    {
        const QByteArray all = QByteArray::fromStdString(stream.data());
        const QByteArray fresh = all.mid(m_seen);
        m_seen = all.size();
        return fresh;
    }

private:
    qsizetype m_seen = 0;
};

} // namespace

class TestPdfContentStream : public QObject
{
    Q_OBJECT

private slots:
    void stateIsWrittenWhenItChanges()
    {
        Fixture f;
        // The page begins black, 1 pt wide, with flat caps and miter joins.
        f.stream.setFill(qRgb(0, 0, 0));
        f.stream.setStroke(qRgb(0, 0, 0));
        f.stream.setLineWidth(1);
        f.stream.setCapAndJoin(0, 0);
        QCOMPARE(f.taken(), QByteArray());

        f.stream.setFill(qRgb(255, 0, 51));
        f.stream.setFill(qRgb(255, 0, 51));
        QCOMPARE(f.taken(), QByteArray("1 0 0.2 rg\n"));
        f.stream.setStroke(qRgba(0, 0, 255, 128));
        QCOMPARE(f.taken(), QByteArray("/As128 gs\n0 0 1 RG\n"));
        f.stream.setLineWidth(0.25);
        f.stream.setCapAndJoin(2, -1);
        QCOMPARE(f.taken(), QByteArray("0.25 w\n2 J\n"));

        // After Q the state is the page's first one, whatever the stream had set.
        f.stream.saveAndClip(10, 20, 30, 40);
        f.stream.restore();
        QCOMPARE(f.taken(), QByteArray("q\n10 740 30 40 re W n\nQ\n"));
        f.stream.setFill(qRgb(255, 0, 51));
        f.stream.setStroke(qRgba(0, 0, 255, 128));
        QCOMPARE(f.taken(), QByteArray("1 0 0.2 rg\n/As128 gs\n0 0 1 RG\n"));

        // One state object for each opacity, however often it is set.
        const Writer::NamedObjects names = f.states.names();
        QCOMPARE(names.size(), size_t(1));
        QCOMPARE(names[0].first, std::string("/As128"));
    }

    void geometryTurnsTheYAxisUp()
    {
        Fixture f;
        f.stream.rectangle(10, 20, 30, 40, true, false);
        f.stream.rectangle(10, 20, 30, 40, true, true);
        f.stream.line(0, 0, 100.5, 0);
        f.stream.stroke();
        QCOMPARE(f.taken(),
                 QByteArray("10 740 30 40 re f\n10 740 30 40 re B\n0 800 m 100.5 800 l\nS\n"));
        f.stream.image("/I0", 10, 20, 30, 40);
        QCOMPARE(f.taken(), QByteArray("q\n30 0 0 40 10 740 cm\n/I0 Do\nQ\n"));
        f.stream.beginText();
        f.stream.setFont("/F1", 8);
        f.stream.startLine(10, 100);
        f.stream.nextLine(-2.5);
        f.stream.placeAt(3, 4);
        f.stream.endText();
        QCOMPARE(f.taken(),
                 QByteArray("BT\n/F1 8 Tf\n10 700 Td\n-2.5 0 Td\n1 0 0 1 3 796 Tm\nET\n"));
    }

    // Each step: "g<hex>" a glyph, "a<number>" an adjustment, "f" flush, "m<hex>" the start
    // of a text marked with that character, "e" its end.
    void showOperators_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("expected");
        // A glyph's two bytes in a literal string, zero bytes and all.
        const auto bytes = []<std::size_t N>(const char(&text)[N]) {
            return QByteArray(text, qsizetype(N - 1));
        };
        QTest::newRow("glyphs alone") << QStringList{"g1", "g2a", "f"} << bytes("(\0\1\0\x2A)Tj\n");
        QTest::newRow("an adjustment between")
            << QStringList{"g1", "a-12.5", "g2", "f"} << bytes("[(\0\1)-12.5(\0\2)]TJ\n");
        QTest::newRow("an adjustment first")
            << QStringList{"a30", "g1", "f"} << bytes("[30(\0\1)]TJ\n");
        QTest::newRow("adjustments that follow each other")
            << QStringList{"g1", "a3", "a4", "g2", "f"} << bytes("[(\0\1)3 4(\0\2)]TJ\n");
        QTest::newRow("a move alone") << QStringList{"a-500", "f"} << QByteArray("[()-500]TJ\n");
        QTest::newRow("nothing") << QStringList{"f"} << QByteArray();
        QTest::newRow("marked, beyond the basic plane")
            << QStringList{"g1", "m1F600", "g2", "e"}
            << bytes("(\0\1)Tj\n/Span<</ActualText<FEFFD83DDE00>>>BDC\n(\0\2)Tj\nEMC\n");
        // Bytes a string cannot hold as they are: its delimiters, the escape and line ends.
        QTest::newRow("bytes escaped")
            << QStringList{"g28", "g29", "g5c", "gd", "ga", "g2829", "g0d0a", "f"}
            << bytes("(\0\\(\0\\)\0\\\\\0\\r\0\\n\\(\\)\\r\\n)Tj\n");
    }
    void showOperators()
    {
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, expected);
        Fixture f;
        for (const QString& step : steps) {
            const QString argument = step.mid(1);
            switch (step.at(0).toLatin1()) {
            case 'g':
                f.stream.glyph(argument.toUInt(nullptr, 16));
                break;
            case 'a':
                f.stream.adjust(argument.toDouble());
                break;
            case 'f':
                f.stream.flushShow();
                break;
            case 'm':
                f.stream.beginMarked(char32_t(argument.toUInt(nullptr, 16)));
                break;
            case 'e':
                f.stream.endMarked();
                break;
            }
        }
        QCOMPARE(f.taken(), expected);
    }
};

QTEST_GUILESS_MAIN(TestPdfContentStream)
#include "test_pdf_content_stream.moc"
