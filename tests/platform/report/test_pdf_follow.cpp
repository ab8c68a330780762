// The PDF written while the report is laid out: pages on a second thread as they are finished.

#include "ReportTestKit.h"

#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Layouter.h"
#include "platform/report/OutputError.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/SystemVariable.h"

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace report;

namespace {

// Rows r1..rN, eight to a page, "Página N de M" at the foot of each page; the pipeline throws
// when it reaches row `failAt` (0: never).
class Rows : public MemoryPipeline
{
public:
    Rows(int count, int failAt) : MemoryPipeline({QStringLiteral("NOME")}), m_failAt(failAt)
    {
        for (int i = 1; i <= count; ++i)
            addRow({QStringLiteral("r%1").arg(i)});
    }
    bool next() override
    {
        if (++m_read == m_failAt)
            throw std::runtime_error("the data source went away");
        return MemoryPipeline::next();
    }

private:
    int m_failAt;
    int m_read = 1;
};

struct List
{
    List(int rows, int failAt = 0) : data(rows, failAt)
    {
        testkit::useSmallPage(report);
        report.setPipeline(&data);
        report.pageHeader().setHeight(testkit::kBandMm);
        report.pageHeader().add<Label>(QStringLiteral("Cabeçalho"))->setGeometry(0, 0, 40, 4);
        report.pageFooter().setHeight(testkit::kBandMm);
        auto* pageNo = report.pageFooter().add<SystemVariable>(SystemVariable::Kind::PageNofM);
        pageNo->setGeometry(0, 0, 90, 4);
        report.detail().setHeight(testkit::kBandMm);
        report.detail().add<DataText>(QStringLiteral("NOME"))->setGeometry(0, 0, 40, 4);
    }
    Rows data;
    Report report;
};

QString pdfText(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    f.close();
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), file, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestPdfFollow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdftotext) is not installed");
    }

    void pagesCarryTheCountOnceItIsKnown()
    {
        List list(200);
        Layouter layouter(list.report);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        PdfDevice(*layouter.document()).write(layouter, out);
        QVERIFY(layouter.isFinished());
        QCOMPARE(layouter.document()->pageCount(), 25);

        const QStringList pages = pdfText(out.data()).split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 25);
        for (int p = 0; p < 25; ++p) {
            QVERIFY2(pages[p].contains(QStringLiteral("Página %1 de 25").arg(p + 1)),
                     qPrintable(pages[p]));
            QVERIFY(pages[p].contains(QStringLiteral("r%1\n").arg(p * 8 + 1)));
        }
    }

    // Each page is read once: once written it leaves the document, which keeps the count.
    // With a budget of one byte the pages wait on disk until the writer reads them back.
    void writtenPagesLeaveTheDocument()
    {
        List list(200);
        Layouter layouter(list.report);
        const auto document = layouter.document();
        document->setMemoryBudget(1);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        PdfDevice(*document).write(layouter, out);

        QCOMPARE(document->pageCount(), 25);
        QCOMPARE(document->pagesOnDisk(), 0);
        for (int p : {0, 12, 24})
            QVERIFY_THROWS_EXCEPTION(std::logic_error, document->page(p));
        const QStringList pages = pdfText(out.data()).split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 25);
        for (int p = 0; p < 25; ++p)
            QVERIFY2(pages[p].contains(QStringLiteral("r%1\n").arg(p * 8 + 8)),
                     qPrintable(pages[p]));
    }

    void aFailingLayoutEndsTheWriter()
    {
        List list(200, 100);
        Layouter layouter(list.report);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        PdfDevice device(*layouter.document());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, device.write(layouter, out));
        QVERIFY(!layouter.document()->isComplete());
    }

    // The writer's error reaches the caller; how far the layout got by then is a matter of
    // timing.
    void aFailingWriterEndsTheLayout()
    {
        List list(4000);
        Layouter layouter(list.report);
        testkit::FullDevice out(2000);
        PdfDevice device(*layouter.document());
        try {
            device.write(layouter, out);
            QFAIL("a full device was taken for a written PDF");
        } catch (const OutputError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("No space left")),
                     e.what());
        }
    }
};

QTEST_MAIN(TestPdfFollow)
#include "test_pdf_follow.moc"
