// The analytic report laid out on a stand-in database: sections, filters and totals as the PDF
// prints them, the engine's average terms, an empty period, and the page bands on every page.

#include "LayoutTestKit.h"

#include "erp/DemoLogo.h"
#include "platform/report/Layouter.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/ReportRun.h"
#include "reports/materia_prima/layouts/ColumnGrid.h"
#include "reports/materia_prima/layouts/ExportFormats.h"
#include "reports/materia_prima/layouts/LayoutKit.h"
#include "reports/materia_prima/layouts/RB_Analitico.h"

#include <QTemporaryDir>
#include <QTest>

using materia_prima::AnaliticoCaptions;
using materia_prima::ColumnGrid;
using materia_prima::LayoutKit;
using materia_prima::RB_Analitico;
using materia_prima::ReportParams;
using materia_prima::ReportRun;
using namespace layout_testkit;

namespace {

// The issue time is fixed and handed to each layout call, so the printed date and time don't
// depend on the clock. The expected texts "02/04/2024" and "09:05" in pdfHoldsSectionsAndTotals
// are this value as printed, so the two must change together.
const QDateTime kEmissao(QDate(2024, 4, 2), QTime(9, 5));

// Sets the style, the company and the period; what isn't set here keeps the defaults of
// ReportParams. The dates decide which receptions reach the report.
ReportParams analitico(const QDate& de, const QDate& ate)
{
    ReportParams p;
    p.estilo = ReportParams::Estilo::Analitico;
    p.codigoEmpresa = 1;
    p.dataInicial = de;
    p.dataFinal = ate;
    return p;
}

// The filter texts the layout prints as it gets them. They aren't derived from ReportParams: a
// test that runs another period has to replace periodo itself, as emptyPeriodPrintsHeaders does.
AnaliticoCaptions legendas()
{
    AnaliticoCaptions c;
    c.empresa = QStringLiteral("1 - Frigorífico Boa Carne");
    c.periodo = QStringLiteral("01/03/2024 a 31/03/2024");
    c.fornecedor = QStringLiteral("Todos os fornecedores");
    c.especie = QStringLiteral("Todas as espécies");
    c.municipio = QStringLiteral("Todos os municípios");
    // The angle brackets belong to the text and are looked for in the output together with the
    // word.
    c.uf = QStringLiteral("<Todos>");
    c.produtos = QStringLiteral("Todos os produtos");
    return c;
}

// Returns a callable rather than an image, so the bitmap is built and decoded at each call, when
// the layout asks for it. The optional is filled here; an empty one means no logo, which
// pageBandsOnEveryPage covers with its own provider.
RB_Analitico::LogoProvider logotipo()
{
    return [] {
        return std::optional<QImage>(
            QImage::fromData(erp::demoLogoBmp(480, 160, 0x1f3a5f, 0xc8102e), "BMP"));
    };
}

// Makes the name of the current data row fit for a file name: "grande usina" becomes
// "grande_usina", and the PDF is called rb_analitico_grande_usina. In a test without data rows
// there is no tag and the result is empty.
QString tag()
{
    return QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_');
}

} // namespace

// The tests share one path: marco2024 fills the fixture, ReportRun queries it for a period,
// RB_Analitico is built over the resulting datasets and Layouter turns its report into a document.
// The checks then read the document's page items, or the text and bookmarks of the PDF written
// from it.
class TestRbAnalitico : public QObject
{
    Q_OBJECT

    std::unique_ptr<MateriaPrimaFixture> f;
    // Lives as long as the test object, across all tests and data rows, and is deleted with it.
    // File names therefore have to differ between tests and between rows, or one PDF would replace
    // another.
    QTemporaryDir m_dir;

private slots:
    // Qt Test calls this before each test and again before each data row, so receptions added by
    // one never show up in the next.
    void init() { f = std::make_unique<MateriaPrimaFixture>(); }
    // Runs after a failed or skipped test too. The run, the report and the document are locals of
    // the test, so they are gone before the fixture is released.
    void cleanup() { f.reset(); }

    // Title, filters, headings, the sections in the order of the dataset and the totals the
    // query summed, with decimal comma and thousands full stops; the figures of a large plant
    // print whole and no text runs into another.
    // An export of the lines shows each figure with the mask the layout prints it with.
    void exportFormatsFollowTheLayout()
    {
        marco2024(*f, 1.0, 1.0);
        ReportRun run;
        run.run(analitico(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        RB_Analitico rb(run.datasets(), logotipo());
        // The map goes from a dataset field to its spreadsheet format, and is worked out from the
        // report itself, so a changed mask in the layout shows up here.
        const QHash<QString, QString> formats = materia_prima::formatosDeExportacao(rb.report());
        QCOMPARE(formats.value(QStringLiteral("QTDE_NOTA")), QStringLiteral("#,##0;-#,##0"));
        QCOMPARE(formats.value(QStringLiteral("PESO_NOTA")),
                 QStringLiteral("#,##0.000;-#,##0.000"));
        QCOMPARE(formats.value(QStringLiteral("VALOR_COMPRA_BRUTO")),
                 QStringLiteral("#,##0.00;-#,##0.00"));
        QVERIFY(!formats.contains(QStringLiteral("DATA"))); // dates keep the workbook's date format
        // Only the digit group is widened, "#,0" to "#,##0"; the decimals, the negative part and a
        // third part for zero pass through as they are.
        QCOMPARE(materia_prima::formatoDePlanilha(QStringLiteral("#,0.00;-#,0.00;Zero")),
                 QStringLiteral("#,##0.00;-#,##0.00;Zero"));
        // Its columns are headed as the report heads them, each caption a field of the lines.
        const QHash<QString, QString> captions = RB_Analitico::exportCaptions();
        QCOMPARE(captions.value(QStringLiteral("PESO_NOTA")), QStringLiteral("Peso"));
        QCOMPARE(captions.value(QStringLiteral("VALOR_ARROBA")), QStringLiteral("Custo @"));
        // The keys of the caption map are checked against the real query, because a misspelt field
        // name would otherwise be a caption that belongs to no column.
        db::Query& lines = run.datasets().analitico();
        for (auto it = captions.cbegin(); it != captions.cend(); ++it)
            QVERIFY2(lines.findField(it.key()).has_value(), qPrintable(it.key()));
    }

    // Both factors go to marco2024. The first row leaves the figures small; the second makes them
    // long enough to test the width of the columns, which the length check on the grand total
    // confirms.
    void pdfHoldsSectionsAndTotals_data()
    {
        QTest::addColumn<double>("escala");
        QTest::addColumn<double>("preco");
        QTest::newRow("pequeno") << 1.0 << 1.0;
        QTest::newRow("grande usina") << 25000.0 << 30.0;
    }

    void pdfHoldsSectionsAndTotals()
    {
        QFETCH(double, escala);
        QFETCH(double, preco);
        marco2024(*f, escala, preco);
        ReportRun run;
        run.run(analitico(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        RB_Analitico rb(run.datasets(), logotipo());
        rb.setCaptions(legendas());
        const auto document = report::Layouter::layout(rb.report(), kEmissao);
        // The PDF is written before the check for poppler, so writing it is exercised even on a
        // machine that can't read its text back.
        const QString file =
            writePdf(*document, m_dir.path(), QStringLiteral("rb_analitico_%1").arg(tag()));
        // QSKIP returns from the function, so nothing below runs for this row without pdftotext,
        // the checks on the document's own items included.
        if (!hasPoppler())
            QSKIP("poppler-utils (pdftotext) is not installed");

        db::Query& d = run.datasets().analitico();
        const AnaliticoCaptions c = legendas();
        // Each entry is searched for on its own in the whole text of the PDF, so the order of this
        // list has no meaning, and an entry may be part of a longer line.
        QStringList expected = {
            QStringLiteral("Relatório Analítico (Abate / Matéria Prima)"),
            QStringLiteral("ABT010"),
            QStringLiteral("Empresa:"),
            c.empresa,
            QStringLiteral("Período:"),
            c.periodo,
            QStringLiteral("Fornecedor:"),
            c.fornecedor,
            QStringLiteral("Município:"),
            c.municipio,
            QStringLiteral("UF:"),
            c.uf,
            QStringLiteral("Espécie:"),
            c.especie,
            QStringLiteral("Produto:"),
            c.produtos,
            QStringLiteral("Rastr."),
            QStringLiteral("ICMS"),
            QStringLiteral("Vlr Frete"),
            QStringLiteral("Custo Total"),
            QStringLiteral("05/03/2024"),
            QStringLiteral("Fazenda Santa Rita"),
            QStringLiteral("Uberaba"),
            QStringLiteral("MG"),
            QStringLiteral("Farinha de osso"),
            QStringLiteral("BREVANTO - Sistemas Corporativos"),
            firstValue(d, "P_USUARIO").toString(),
            QStringLiteral("Emissão:"),
            QStringLiteral("02/04/2024"),
            QStringLiteral("09:05"),
            QStringLiteral("Pag.:"),
        };
        // The grand totals come ready from the query and are read from its first row. Each is
        // formatted with a mask constant of LayoutKit, so the comparison covers the rounding and
        // separators as well as the value.
        for (const auto& [field, mask] :
             {std::pair{"QUANTIDADE_TOTAL_GERAL", LayoutKit::kInteiro},
              std::pair{"PESO_TOTAL_GERAL", LayoutKit::kTresDecimais},
              std::pair{"VALOR_COMPRA_BRUTO_TOTAL_GERAL", LayoutKit::kDuasDecimais},
              std::pair{"VALOR_ICMS_TOTAL_GERAL", LayoutKit::kDuasDecimais},
              std::pair{"TOTAL_TOTAL_GERAL", LayoutKit::kDuasDecimais},
              std::pair{"MEDIA_VALOR_ARROBA_TOTAL_GERAL", LayoutKit::kDuasDecimais}})
            expected << formatted(firstValue(d, field).toDouble(), mask);
        // Keyed by the section's break value: the rows of one section write to the same key, so
        // one total per section is left at the end of the loop.
        QHash<QString, QString> porSexo;
        for (d.first(); !d.eof(); d.next())
            porSexo[d.fieldByName(QStringLiteral("QUEBRA")).asString()] =
                formatted(d.fieldByName(QStringLiteral("TOTAL_TOTAL_SEXO")).asFloat(),
                          LayoutKit::kDuasDecimais);
        // Three sections are expected: females, males and purchases. Without this check a section
        // missing from the data would just shorten the list of expected texts.
        QCOMPARE(porSexo.size(), 3);
        // as_const keeps the range loop from detaching the hash, which a loop over a non-const Qt
        // container may do.
        for (const QString& total : std::as_const(porSexo))
            expected << total;
        const QString geral =
            formatted(firstValue(d, "TOTAL_TOTAL_GERAL").toDouble(), LayoutKit::kDuasDecimais);
        if (escala > 1)
            QVERIFY2(geral.size() >= 16, qPrintable(geral));

        const QString text = pdfText(file);
        for (const QString& e : expected)
            QVERIFY2(text.contains(e), qPrintable(e));
        // indexOf gives -1 for a missing text. The first heading is therefore checked against
        // zero; the other two must lie beyond the one before, which also proves that they were
        // found.
        const qsizetype femeas = text.indexOf(QStringLiteral("FÊMEAS ABATIDAS"));
        const qsizetype machos = text.indexOf(QStringLiteral("MACHOS ABATIDOS"));
        const qsizetype compras = text.indexOf(QStringLiteral("COMPRAS"));
        QVERIFY(femeas >= 0);
        QVERIFY(machos > femeas);
        QVERIFY(compras > machos);
        // The helper returns the offending texts, so an empty list is a pass and a failure prints
        // them one per line.
        const QStringList crowded = crowdedTexts(*document);
        QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join(QLatin1Char('\n'))));
        // The distance is the padding constant of the grid itself, so the limit follows the layout
        // when the padding changes.
        const QStringList nearRules = figuresNearRules(*document, ColumnGrid::kPadding);
        QVERIFY2(nearRules.isEmpty(), qPrintable(nearRules.join(QLatin1Char('\n'))));
    }

    // The "Prazo" column: the rows' terms, each section closed by the average of its own
    // rows, and the average of all rows at the end, which the engine computes.
    void averageTermsBySection()
    {
        marco2024(*f);
        ReportRun run;
        run.run(analitico(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        // An empty logo provider and no captions: the report has to lay out without either.
        RB_Analitico rb(run.datasets(), {});
        const auto document = report::Layouter::layout(rb.report(), kEmissao);
        // The column is read from page 0 alone further down, so the comparison holds only while
        // everything fits on one page.
        QCOMPARE(document->pageCount(), 1);

        // Filled in the order in which the column reads down the page: heading, terms of a
        // section, its average, the next section, and the overall average last.
        QStringList expected = {QStringLiteral("Prazo")};
        db::Query& d = run.datasets().analitico();
        double secao = 0, geral = 0;
        int linhasSecao = 0, linhas = 0;
        // The loop header has no step: next() is called in the body, after the row's values are
        // taken, so that the following row can be compared with the section just read.
        for (d.first(); !d.eof();) {
            const QString quebra = d.fieldByName(QStringLiteral("QUEBRA")).asString();
            const double prazo = d.fieldByName(QStringLiteral("PRAZO_MEDIO")).asFloat();
            expected << formatted(prazo, LayoutKit::kInteiro);
            secao += prazo;
            geral += prazo;
            ++linhasSecao;
            ++linhas;
            d.next();
            // A section ends at the last row or where the break value changes. eof() is asked
            // first, so no field is read once the rows have run out.
            if (d.eof() || d.fieldByName(QStringLiteral("QUEBRA")).asString() != quebra) {
                // Two rows with terms 20 and 30, for example, add "20", "30" and then "25". Sum
                // and count then go back to zero, while the overall ones keep running.
                expected << formatted(secao / linhasSecao, LayoutKit::kInteiro);
                secao = 0;
                linhasSecao = 0;
            }
        }
        // The mean of the rows, not of the section averages: one row of 10 and a section of three
        // rows of 30 give 100 / 4 = 25, where the mean of the two averages would be 20.
        expected << formatted(geral / linhas, LayoutKit::kInteiro);
        // Pins the number of rows marco2024 yields, so that a change in the data is noticed here
        // and not as a puzzling difference in the column.
        QCOMPARE(linhas, 8);

        // The page is kept in a local because the reference taken from it, and the items read
        // through that reference, must not outlive it.
        const auto held = document->page(0);
        const report::Page& page = *held;
        // The heading's left edge identifies the column. The floats are compared for exact
        // equality, so heading, terms and averages must all be placed at the very same x.
        const float coluna = find(*document, QStringLiteral("Prazo")).front()->x;
        QStringList printed;
        for (const report::PageItem& item : page.items()) {
            if (item.kind == report::PageItem::Text && item.x == coluna)
                printed << page.text(item).toString();
        }
        QCOMPARE(printed, expected);
    }

    // No row in the period: the page still carries the header with its filters and the
    // column headings, and the total line has no figures.
    void emptyPeriodPrintsHeaders()
    {
        marco2024(*f);
        ReportRun run;
        run.run(analitico(QDate(2025, 1, 1), QDate(2025, 1, 31)));
        // Confirms that the period really is empty while the fixture does hold data; the checks
        // that follow would mean nothing otherwise.
        QVERIFY(run.datasets().analitico().isEmpty());
        RB_Analitico rb(run.datasets(), logotipo());
        AnaliticoCaptions c = legendas();
        c.periodo = QStringLiteral("01/01/2025 a 31/01/2025");
        rb.setCaptions(c);
        const auto document = report::Layouter::layout(rb.report(), kEmissao);
        writePdf(*document, m_dir.path(), QStringLiteral("rb_analitico_vazio"));

        QCOMPARE(document->pageCount(), 1);
        // texts gives a list, and contains on a list compares whole items. That is why a bare "1"
        // can stand for the page number here without matching part of a date.
        const QStringList printed = texts(*document, 0);
        for (const QString& e :
             {QStringLiteral("Relatório Analítico (Abate / Matéria Prima)"), c.empresa, c.periodo,
              c.fornecedor, c.municipio, c.uf, c.especie, c.produtos, QStringLiteral("Data"),
              QStringLiteral("Custo"), QStringLiteral("KG"), QStringLiteral("Total"),
              QStringLiteral("Pag.:"), QStringLiteral("1")})
            QVERIFY2(printed.contains(e), qPrintable(e));
        // Matches a text that is a decimal figure and nothing else, such as "1.234,50" or "0,00",
        // so a total printed as zero fails too. Dates and the page number have no decimal comma
        // and don't match.
        const QRegularExpression figura(QStringLiteral("^-?[\\d.]+,\\d+$"));
        QCOMPARE(printed.filter(figura), QStringList());
        QCOMPARE(find(*document, QStringLiteral("FÊMEAS ABATIDAS")).size(), size_t(0));
    }

    // Every page, the last one included, prints the logo, the filters, the user and its
    // number; ppHeaderBand2BeforePrint asks for the logo once per page and leaves the box
    // empty when the company has none.
    void pageBandsOnEveryPage_data()
    {
        QTest::addColumn<bool>("comLogotipo");
        QTest::newRow("com logotipo") << true;
        QTest::newRow("sem logotipo") << false;
    }

    void pageBandsOnEveryPage()
    {
        QFETCH(bool, comLogotipo);
        marco2024(*f);
        // The extra receptions fall inside the period, each with its own number and product name,
        // and make the list long enough for the three pages demanded below.
        for (int i = 0; i < 120; ++i)
            f->recepcao(1, QStringLiteral("2024-03-15"), QStringLiteral("R"), 200, 1000 + i,
                        QStringLiteral("Miúdo %1").arg(i), 10 + i, 2.5, 30);
        ReportRun run;
        run.run(analitico(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        int pedidos = 0;
        // The lambda captures the counter by reference and counts each request, whether or not it
        // answers with an image. In logotipo()() the first call makes the provider and the second
        // runs it.
        RB_Analitico rb(run.datasets(), [&]() -> std::optional<QImage> {
            ++pedidos;
            return comLogotipo ? logotipo()() : std::nullopt;
        });
        rb.setCaptions(legendas());
        const auto document = report::Layouter::layout(rb.report(), kEmissao);
        writePdf(*document, m_dir.path(), QStringLiteral("rb_analitico_paginas_%1").arg(tag()));

        const int pages = document->pageCount();
        // With three pages there is a first, a last and at least one in between, so a band missing
        // from just one kind of page is caught.
        QVERIFY(pages >= 3);
        // Must come after the layout, which is what calls the provider.
        QCOMPARE(pedidos, pages);
        const QString usuario = firstValue(run.datasets().analitico(), "P_USUARIO").toString();
        QVERIFY(!usuario.isEmpty());
        for (int i = 0; i < pages; ++i) {
            const QStringList printed = texts(*document, i);
            for (const QString& e :
                 {legendas().empresa, legendas().produtos, usuario, QString::number(i + 1)})
                QVERIFY2(printed.contains(e),
                         qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(e)));
            int imagens = 0;
            // The init statement keeps the page alive for the whole loop; a temporary page inside
            // the range expression could be gone before its items are read.
            for (const auto held = document->page(i); const report::PageItem& item : held->items())
                imagens += item.kind == report::PageItem::Image ? 1 : 0;
            QCOMPARE(imagens, comLogotipo ? 1 : 0);
        }
        QVERIFY(texts(*document, pages - 1).contains(QStringLiteral("Total")));
    }

    // The parts of the list (females, males, purchases) are the report's outline, each at the
    // page its heading prints on, and the PDF carries the same outline as bookmarks.
    void outlineNamesEachPartAtItsPage()
    {
        marco2024(*f);
        ReportRun run;
        run.run(analitico(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        RB_Analitico rb(run.datasets(), logotipo());
        rb.setCaptions(legendas());
        const auto document = report::Layouter::layout(rb.report(), kEmissao);
        // The form outlineAndBookmarks returns: a title line, then one "name: page" line for each
        // part.
        QStringList expected{QStringLiteral("bookmarks:")};
        for (const QString& part : {QStringLiteral("FÊMEAS ABATIDAS"),
                                    QStringLiteral("MACHOS ABATIDOS"), QStringLiteral("COMPRAS")}) {
            // find stores the zero-based page index here, so a heading on index 0 is expected as
            // "FÊMEAS ABATIDAS: 1". If the heading isn't found exactly once, the size check ends
            // the test before the index is used.
            int page = -1;
            QCOMPARE(find(*document, part, &page).size(), size_t(1));
            expected << QStringLiteral("%1: %2").arg(part).arg(page + 1);
        }
        const auto [outline, bookmarks] =
            outlineAndBookmarks(*document, m_dir.path(), QStringLiteral("rb_analitico_partes"));
        QCOMPARE(outline, expected);
        // An empty result for the bookmarks stands for a missing qpdf. The outline is compared
        // first, so that half is checked on every machine.
        if (bookmarks.isEmpty())
            QSKIP("qpdf is not installed");
        QCOMPARE(bookmarks, expected);
    }
};

QTEST_MAIN(TestRbAnalitico)
#include "test_rb_analitico.moc"
