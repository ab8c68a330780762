// The analytic report as every device takes it: the logo read once per report whatever the
// number of pages, and the captions of a run without the screen.

#include "LayoutTestKit.h"

#include "erp/DemoLogo.h"
#include "platform/report/Layouter.h"
#include "reports/materia_prima/ReportRun.h"
#include "reports/materia_prima/layouts/AnaliticoReport.h"

#include <QTest>

using materia_prima::AnaliticoCaptions;
using materia_prima::AnaliticoReport;
using materia_prima::ReportParams;
using materia_prima::ReportRun;
using namespace layout_testkit;

namespace {

const QDateTime kEmissao(QDate(2024, 4, 2), QTime(9, 5));

ReportParams marco()
{
    ReportParams p;
    p.estilo = ReportParams::Estilo::Analitico;
    p.codigoEmpresa = 1;
    p.dataInicial = QDate(2024, 3, 1);
    p.dataFinal = QDate(2024, 3, 31);
    return p;
}

int imagens(const report::Document& document, int page)
{
    int n = 0;
    for (const auto held = document.page(page); const report::PageItem& item : held->items())
        n += item.kind == report::PageItem::Image ? 1 : 0;
    return n;
}

} // namespace

class TestAnaliticoReport : public QObject
{
    Q_OBJECT

    std::unique_ptr<MateriaPrimaFixture> f;

private slots:
    void init() { f = std::make_unique<MateriaPrimaFixture>(); }
    void cleanup() { f.reset(); }

    // Each report asks for the logo once, however many pages print it; the next report asks
    // again, so a logo changed between runs shows up.
    void logoAskedOncePerReport_data()
    {
        QTest::addColumn<bool>("comLogotipo");
        QTest::newRow("com logotipo") << true;
        QTest::newRow("sem logotipo") << false;
    }

    void logoAskedOncePerReport()
    {
        QFETCH(bool, comLogotipo);
        marco2024(*f);
        for (int i = 0; i < 120; ++i)
            f->recepcao(1, QStringLiteral("2024-03-15"), QStringLiteral("R"), 200, 1000 + i,
                        QStringLiteral("Miúdo %1").arg(i), 10 + i, 2.5, 30);
        ReportRun run;
        run.run(marco());
        int pedidos = 0;
        const auto logo = [&]() -> std::optional<QImage> {
            ++pedidos;
            if (!comLogotipo)
                return std::nullopt;
            return QImage::fromData(erp::demoLogoBmp(480, 160, 0x1f3a5f, 0xc8102e), "BMP");
        };
        for (int vez = 1; vez <= 2; ++vez) {
            AnaliticoReport rb(run.datasets(), AnaliticoCaptions{}, logo);
            const auto document = report::Layouter::layout(rb.report(), kEmissao);
            QVERIFY(document->pageCount() >= 3);
            QCOMPARE(pedidos, vez);
            for (int page = 0; page < document->pageCount(); ++page)
                QCOMPARE(imagens(*document, page), comLogotipo ? 1 : 0);
        }
    }

    // Without the screen, the period prints in the module's date format and the state as
    // typed upper-cased, "<Todos>" when none is chosen.
    void captionsForARunWithoutTheScreen_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("legenda");
        QTest::newRow("todos") << QString() << QStringLiteral("<Todos>");
        QTest::newRow("minúsculas") << QStringLiteral("sp") << QStringLiteral("SP");
    }

    void captionsForARunWithoutTheScreen()
    {
        QFETCH(QString, uf);
        QFETCH(QString, legenda);
        ReportParams p = marco();
        p.uf = uf;
        const AnaliticoCaptions c = AnaliticoReport::captionsFor(p);
        QCOMPARE(c.periodo, QStringLiteral("01/03/2024 a 31/03/2024"));
        QCOMPARE(c.uf, legenda);
    }
};

QTEST_MAIN(TestAnaliticoReport)
#include "test_analitico_report.moc"
