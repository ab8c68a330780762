// The synthetic report laid out on a stand-in database: what the PDF says, the sections that
// come and go with the data, and the page bands on every page.

#include "LayoutTestKit.h"

#include "platform/report/Layouter.h"
#include "platform/report/Units.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/ReportRun.h"
#include "reports/materia_prima/layouts/ColumnGrid.h"
#include "reports/materia_prima/layouts/LayoutKit.h"
#include "reports/materia_prima/layouts/RB_Relatorio.h"

#include <QTemporaryDir>
#include <QTest>

using materia_prima::ColumnGrid;
using materia_prima::LayoutKit;
using materia_prima::RB_Relatorio;
using materia_prima::ReportParams;
using materia_prima::ReportRun;
using namespace layout_testkit;

namespace {

// A constant issue time makes the footer predictable: pdfHoldsSectionsAndTotals expects it as
// "02/04/2024" and "09:05".
const QDateTime kEmissao(QDate(2024, 4, 2), QTime(9, 5));

// The tests differ in the period alone; style and company are the same for all, and the remaining
// parameters keep their defaults.
ReportParams sintetico(const QDate& de, const QDate& ate)
{
    ReportParams p;
    p.estilo = ReportParams::Estilo::Sintetico;
    p.codigoEmpresa = 1;
    p.dataInicial = de;
    p.dataFinal = ate;
    return p;
}

// The top of a text item, in millimetres from the paper's top edge.
double top(const report::PageItem* item)
{
    // Item positions are in points, 72 to the inch, so a y of 72 gives 25.4 mm. Values grow down
    // the page: a larger result is lower on the paper. The page number isn't part of it, so two
    // results compare only within one page.
    return report::ptToMm(item->y);
}

} // namespace

// Each test fills the fixture, runs the synthetic report for a period and lays out RB_Relatorio
// over the datasets of that run. Expected figures are recomputed from those same datasets, then
// looked for in the PDF's text or among the document's items.
class TestRbRelatorio : public QObject
{
    Q_OBJECT

    std::unique_ptr<MateriaPrimaFixture> f;
    // One directory serves all the tests and is removed with the object, so each PDF written to it
    // needs a name of its own.
    QTemporaryDir m_dir;

private slots:
    // Called before every test and every data row, which gives each a fresh fixture; the
    // receptions pageBandsOnEveryPage adds stay in that test.
    void init() { f = std::make_unique<MateriaPrimaFixture>(); }
    void cleanup() { f.reset(); }

    // Titles, headings and totals as printed, each figure with decimal comma and thousands
    // full stops and equal to the datasets' own sums; the figures of a large plant print
    // whole, no text runs into another.
    // A workbook of the report's data heads each section's columns as the report prints them:
    // every caption names a field of the section's dataset.
    void exportCaptionsNameTheSectionsFields()
    {
        marco2024(*f);
        ReportRun run;
        run.run(sintetico(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        using Section = RB_Relatorio::Section;
        // Pairs each section with the query that feeds it. The pointers lead into the run's
        // datasets, so run has to stay in scope while they are used.
        const std::pair<Section, db::Query*> sections[] = {
            {Section::Abate, &run.datasets().abate()},
            {Section::Compras, &run.datasets().compras()},
            {Section::Resumo, &run.datasets().resumoPorPrazoPagamento()},
        };
        for (const auto& [section, dataset] : sections) {
            const QHash<QString, QString> captions = RB_Relatorio::exportCaptions(section);
            // An empty map would pass the loop below without a single check, so it is ruled out
            // first.
            QVERIFY(!captions.isEmpty());
            for (auto it = captions.cbegin(); it != captions.cend(); ++it)
                QVERIFY2(dataset->findField(it.key()).has_value(), qPrintable(it.key()));
        }
        // The loop above checks the field names only; these two comparisons check the caption
        // text, one of them with a cedilla.
        QCOMPARE(RB_Relatorio::exportCaptions(Section::Abate).value(QStringLiteral("PESO_VIVO")),
                 QStringLiteral("Peso Vivo"));
        QCOMPARE(RB_Relatorio::exportCaptions(Section::Abate).value(QStringLiteral("CABECAS")),
                 QStringLiteral("Cabeças"));
    }

    // The same two factors reach marco2024 in each row: one row with plain figures, one with
    // figures wide enough to strain the columns.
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
        run.run(sintetico(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        // Takes the datasets and nothing else. The company, period and user in the bands come from
        // the data, which is why the expected company and user are read from relatorio().
        RB_Relatorio rb(run.datasets());
        const auto document = report::Layouter::layout(rb.report(), kEmissao);
        const QString file =
            writePdf(*document, m_dir.path(),
                     QStringLiteral("rb_relatorio_%1")
                         .arg(QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_')));
        // The PDF already exists at this point; what is skipped is reading it back and every check
        // that follows.
        if (!hasPoppler())
            QSKIP("poppler-utils (pdftotext) is not installed");

        materia_prima::MateriaPrimaDatasets& d = run.datasets();
        // The entries are looked up one by one in the PDF's text, so their order doesn't matter.
        // "Página 1 de 1" also demands that the report fit on one page at both scales.
        QStringList expected = {
            QStringLiteral("Reporting Matéria-Prima"),
            QStringLiteral("ABT010"),
            QStringLiteral("Empresa:"),
            firstValue(d.relatorio(), "P_EMPRESA").toString(),
            QStringLiteral("Período:"),
            QStringLiteral("01/03/2024 a 31/03/2024"),
            QStringLiteral("Abate"),
            QStringLiteral("Cabeças"),
            QStringLiteral("Peso Vivo"),
            QStringLiteral("Custo Compra"),
            QStringLiteral("Comissão"),
            QStringLiteral("Bovinos"),
            QStringLiteral("BUBALINOS"),
            QStringLiteral("Compras"),
            QStringLiteral("Quantidade"),
            QStringLiteral("Valor Total"),
            QStringLiteral("Farinha de osso"),
            QStringLiteral("Resumo por Prazo de Pagamento"),
            QStringLiteral("Prazo Pagamento"),
            QStringLiteral("Fora das faixas"),
            QStringLiteral("BREVANTO - Sistemas Corporativos"),
            firstValue(d.relatorio(), "P_USUARIO").toString(),
            QStringLiteral("Emissão:"),
            QStringLiteral("02/04/2024"),
            QStringLiteral("09:05"),
            QStringLiteral("Página 1 de 1"),
        };
        // These totals are added up here from the rows of the dataset, independently of the ones
        // the report prints, and then formatted with the masks of LayoutKit.
        for (const auto& [field, mask] : {std::pair{"CABECAS", LayoutKit::kInteiro},
                                          std::pair{"PESO_VIVO", LayoutKit::kTresDecimais},
                                          std::pair{"PESO_MORTO", LayoutKit::kTresDecimais},
                                          std::pair{"VALOR_COMPRA_BRUTO", LayoutKit::kDuasDecimais},
                                          std::pair{"VALOR_TOTAL", LayoutKit::kDuasDecimais}})
            expected << formatted(sum(d.abate(), field), mask);
        // An average can't be had by adding up rows, so this one is read ready-made from the first
        // row. The purchases and the payment summary are summed like the slaughter figures. The
        // summary's total has to stay last, because the next two checks look at expected.last().
        expected << formatted(firstValue(d.abate(), "MEDIA_VALOR_CABECA_TOTAL_GERAL").toDouble(),
                              LayoutKit::kDuasDecimais)
                 << formatted(sum(d.compras(), "QTDE_NOTA"), LayoutKit::kInteiro)
                 << formatted(sum(d.compras(), "PESO_NOTA"), LayoutKit::kTresDecimais)
                 << formatted(sum(d.compras(), "VALOR_NOTA"), LayoutKit::kDuasDecimais)
                 << formatted(sum(d.resumoPorPrazoPagamento(), "VALOR_RESUMO"),
                              LayoutKit::kDuasDecimais);
        // The figures are what a reader of this locale expects.
        QVERIFY(expected.last().contains(
            QRegularExpression(QStringLiteral("^\\d{1,3}(\\.\\d{3})*,\\d\\d$"))));
        if (escala > 1)
            QVERIFY2(expected.last().size() >= 16, qPrintable(expected.last()));

        const QString text = pdfText(file);
        for (const QString& e : expected)
            QVERIFY2(text.contains(e), qPrintable(e));
        // Works on the positions of the laid-out items rather than on the PDF's text, where
        // neighbouring texts that overlap could still both be found.
        const QStringList crowded = crowdedTexts(*document);
        QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join(QLatin1Char('\n'))));
        // Uses the grid's own padding as the least distance between a figure and a rule, so both
        // move together.
        const QStringList nearRules = figuresNearRules(*document, ColumnGrid::kPadding);
        QVERIFY2(nearRules.isEmpty(), qPrintable(nearRules.join(QLatin1Char('\n'))));
    }

    // Each sex is named on its first row only and closed by a bold line of its sums, before
    // the next sex starts; the grand total comes after both.
    void sexesPrintOnceWithSubtotals()
    {
        marco2024(*f);
        ReportRun run;
        run.run(sintetico(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        RB_Relatorio rb(run.datasets());
        const auto document = report::Layouter::layout(rb.report(), kEmissao);

        db::Query& abate = run.datasets().abate();
        // Sums per sex, built from the rows. A key seen for the first time starts at 0.0, so no
        // entry has to be prepared.
        QHash<QString, double> valores;
        QHash<QString, double> cabecas;
        for (abate.first(); !abate.eof(); abate.next()) {
            const QString sexo = abate.fieldByName(QStringLiteral("TIPO_SEXO")).asString();
            valores[sexo] += abate.fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat();
            cabecas[sexo] += abate.fieldByName(QStringLiteral("CABECAS")).asFloat();
        }
        // Guards the data this test rests on: with three rows for two sexes, one sex has more than
        // one row, which is what makes printing the name just once worth checking.
        QCOMPARE(abate.recordCount(), 3);

        const QString femeas = QStringLiteral("FÊMEAS");
        const QString machos = QStringLiteral("MACHOS");
        QCOMPARE(find(*document, femeas).size(), size_t(1));
        QCOMPARE(find(*document, machos).size(), size_t(1));
        // The lower limit for the males' subtotal, since this text prints below their rows.
        const double bovinos = top(find(*document, QStringLiteral("Bovinos")).front());
        // Each sex gets the strip of the page where its subtotal may stand: females from their own
        // name down to the males' name, males from theirs down to "Bovinos". The heights are
        // comparable because this data fits on one page, as sectionsFollowTheData checks for the
        // same period.
        const std::pair<QString, std::pair<double, double>> sexos[] = {
            {femeas, {top(find(*document, femeas).front()), top(find(*document, machos).front())}},
            {machos, {top(find(*document, machos).front()), bovinos}},
        };
        for (const auto& [sexo, faixa] : sexos) {
            for (const QString& soma : {formatted(valores[sexo], LayoutKit::kDuasDecimais),
                                        formatted(cabecas[sexo], LayoutKit::kInteiro)}) {
                int negritos = 0;
                for (const report::PageItem* item : find(*document, soma)) {
                    // A sex with a single row has a subtotal equal to the row's own figure, so the
                    // same text can print twice. The font tells them apart: the subtotal is bold,
                    // and anything else is passed over.
                    if (!document->fonts().description(item->font).bold)
                        continue;
                    ++negritos;
                    // Both limits are strict, so a bold figure level with the sex's name, or
                    // already level with the next one, fails.
                    QVERIFY2(top(item) > faixa.first && top(item) < faixa.second,
                             qPrintable(sexo + QLatin1Char(' ') + soma));
                }
                // Needed because the loop checks only what it finds: with no bold figure at all it
                // would finish without complaint.
                QVERIFY2(negritos >= 1, qPrintable(sexo + QLatin1Char(' ') + soma));
            }
        }
    }

    // ppGroupHeaderBand1BeforePrint: a section without rows loses its black bar and table; the
    // summary by payment term stays.
    void sectionsFollowTheData_data()
    {
        // The flags say which sections the period should bring. 12 to 20 March holds purchases but
        // no slaughter, and 31 March slaughter but no purchases, so each section is seen missing
        // once.
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<bool>("abate");
        QTest::addColumn<bool>("compras");
        QTest::newRow("abate e compras") << QDate(2024, 3, 1) << QDate(2024, 3, 31) << true << true;
        QTest::newRow("sem abate") << QDate(2024, 3, 12) << QDate(2024, 3, 20) << false << true;
        QTest::newRow("sem compras") << QDate(2024, 3, 31) << QDate(2024, 3, 31) << true << false;
    }

    void sectionsFollowTheData()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(bool, abate);
        QFETCH(bool, compras);
        marco2024(*f);
        ReportRun run;
        run.run(sintetico(de, ate));
        // Checks the data against the flags before the layout, so that a change in marco2024 isn't
        // mistaken for a fault in the report.
        QCOMPARE(run.datasets().abate().isEmpty(), !abate);
        QCOMPARE(run.datasets().compras().isEmpty(), !compras);
        RB_Relatorio rb(run.datasets());
        const auto document = report::Layouter::layout(rb.report(), kEmissao);
        writePdf(*document, m_dir.path(),
                 QStringLiteral("rb_relatorio_%1")
                     .arg(QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_')));

        QCOMPARE(document->pageCount(), 1);
        const QStringList printed = texts(*document, 0);
        // One bar for the payment summary, which is always there, and one for each section with
        // rows: three in the first data row, two in the others.
        QCOMPARE(blackBars(*document, 0), 1 + int(abate) + int(compras));
        // Compared with the flag instead of just verified, so the same line demands the heading
        // when there are rows and forbids it when there are none.
        QCOMPARE(printed.contains(QStringLiteral("Cabeças")), abate);
        QCOMPARE(printed.contains(QStringLiteral("Bovinos")), abate);
        QCOMPARE(printed.contains(QStringLiteral("Compras")), compras);
        QCOMPARE(printed.contains(QStringLiteral("Quantidade")), compras);
        QVERIFY(printed.contains(QStringLiteral("Resumo por Prazo de Pagamento")));
        // Nothing is left standing in the place of a hidden table: "Compras" follows the top
        // of the section at once.
        if (!abate) {
            const double compras = top(find(*document, QStringLiteral("Compras")).front());
            const double cabecalho = top(find(*document, QStringLiteral("ABT010")).front());
            // Measured between the tops of two texts on the same page: the "Compras" title has to
            // start less than 25 mm below "ABT010". A gap left by the hidden slaughter table would
            // push it further down.
            QVERIFY2(compras - cabecalho < 25, qPrintable(QString::number(compras - cabecalho)));
        }
    }

    // A product whose reception has no quantity, weight or value keeps its line, with its code
    // and name and nothing in the figures.
    void productWithoutFiguresPrintsBlank()
    {
        marco2024(*f);
        ReportRun run;
        run.run(sintetico(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        RB_Relatorio rb(run.datasets());
        const auto document = report::Layouter::layout(rb.report(), kEmissao);

        // Filled in by find with the zero-based index of the page where the name stands, and used
        // below to fetch that page.
        int page = -1;
        const auto name = find(*document, QStringLiteral("Produto sem movimento"), &page);
        QCOMPARE(name.size(), size_t(1));
        QStringList line;
        // Held in a local so that the reference and the name's own line are read from a page that
        // is still alive.
        const auto held = document->page(page);
        const report::Page& p = *held;
        for (const report::PageItem& item : p.items()) {
            // Texts of one printed line share their baseline exactly, so equality picks out the
            // product's line without knowing its columns.
            if (item.kind == report::PageItem::Text && item.baseline == name.front()->baseline)
                line << p.text(item).toString();
        }
        // The whole line is compared, not just searched: a "0" or "0,00" in any of the figure
        // columns would be an extra entry and fail.
        QCOMPARE(line,
                 QStringList({QStringLiteral("903"), QStringLiteral("Produto sem movimento")}));
    }

    // The page bands print the company, period and user on every page, the last one too,
    // which is laid out after the company's one row has been read to its end.
    void pageBandsOnEveryPage()
    {
        marco2024(*f);
        // 140 more receptions within the period, with distinct numbers and names, stretch the
        // purchases over the three pages required below.
        for (int i = 0; i < 140; ++i)
            f->recepcao(1, QStringLiteral("2024-03-15"), QStringLiteral("R"), 100, 1000 + i,
                        QStringLiteral("Miúdo %1").arg(i), 10 + i, 2.5, 30);
        ReportRun run;
        run.run(sintetico(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        RB_Relatorio rb(run.datasets());
        const auto document = report::Layouter::layout(rb.report(), kEmissao);
        writePdf(*document, m_dir.path(), QStringLiteral("rb_relatorio_paginas"));

        const int pages = document->pageCount();
        QVERIFY(pages >= 3);
        materia_prima::MateriaPrimaDatasets& d = run.datasets();
        const QString empresa = firstValue(d.relatorio(), "P_EMPRESA").toString();
        const QString usuario = firstValue(d.relatorio(), "P_USUARIO").toString();
        // An empty value would make the search on each page meaningless, so company and user must
        // have text before they are looked for.
        QVERIFY(!empresa.isEmpty());
        QVERIFY(!usuario.isEmpty());
        for (int i = 0; i < pages; ++i) {
            const QStringList printed = texts(*document, i);
            // The page count is known only when the whole report has been laid out, yet even the
            // first page must print it: with three pages, the second reads "Página 2 de 3".
            for (const QString& e : {empresa, QStringLiteral("01/03/2024 a 31/03/2024"), usuario,
                                     QStringLiteral("Página %1 de %2").arg(i + 1).arg(pages)})
                QVERIFY2(printed.contains(e),
                         qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(e)));
        }
        // Shows that the last page checked is the true end of the report, since the payment
        // summary is its closing section.
        QVERIFY(
            texts(*document, pages - 1).contains(QStringLiteral("Resumo por Prazo de Pagamento")));
    }

    // The sections are the report's outline, and the PDF's bookmarks.
    void outlineNamesTheSections()
    {
        marco2024(*f);
        ReportRun run;
        run.run(sintetico(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        RB_Relatorio rb(run.datasets());
        const auto document = report::Layouter::layout(rb.report(), kEmissao);
        // The page numbers can be written out because this data fits on one page. The first entry
        // is the title line outlineAndBookmarks puts before the parts.
        const QStringList expected = {
            QStringLiteral("bookmarks:"),
            QStringLiteral("Abate: 1"),
            QStringLiteral("Compras: 1"),
            QStringLiteral("Resumo por Prazo de Pagamento: 1"),
        };
        const auto [outline, bookmarks] =
            outlineAndBookmarks(*document, m_dir.path(), QStringLiteral("rb_relatorio_partes"));
        QCOMPARE(outline, expected);
        // Without qpdf the bookmarks come back empty and the test ends as skipped, but only after
        // the document's own outline has been compared.
        if (bookmarks.isEmpty())
            QSKIP("qpdf is not installed");
        QCOMPARE(bookmarks, expected);
    }
};

QTEST_MAIN(TestRbRelatorio)
#include "test_rb_relatorio.moc"
