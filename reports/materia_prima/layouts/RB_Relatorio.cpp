/*
 * Builds and prints a portrait report with a table of slaughter by sex and species, a table of
 * purchases by product and a summary by payment term. The constructor lays out all bands once, and
 * the data arrives later through four pipelines: one for the heading row and one for each table.
 * Two events act during printing: the title event copies the heading row into labels, and the
 * group header event hides a section whose dataset is empty. The labels are created by the page
 * header and page footer builders, so both must have run before printing starts. Within a table,
 * titles, rows and totals take their boxes from one column grid, which keeps them aligned.
 */
#include "reports/materia_prima/layouts/RB_Relatorio.h"

#include "platform/db/Query.h"
#include "platform/format/FormatSettings.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Region.h"
#include "platform/report/Shape.h"
#include "platform/report/Subreport.h"
#include "platform/report/SystemVariable.h"
#include "platform/report/Total.h"
#include "reports/materia_prima/FiltroDescricao.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/ResumoPorPrazo.h"
#include "reports/materia_prima/layouts/ColumnGrid.h"
#include "reports/materia_prima/layouts/LayoutKit.h"

namespace materia_prima {

using report::Band;
using report::Line;
using K = LayoutKit;

namespace {

// Frames, title bars and horizontal rules run to this width, while cells end where their grid
// ends. The widths of each of the three grids below add up to 197.3, so a change to one column has
// to be balanced by another in the same grid.
constexpr double kWidth = LayoutKit::kPortraitWidth;
// Table rows of 6 pt and the rows of totals under them.
constexpr double kRow = 3.2;
// Subtotal lines are a little taller than detail rows because they hold a 0.5 rule at the top and
// another at the bottom.
constexpr double kTotalRow = 3.6;
// Closing rows are taller again, since their label is set in 8 pt while their figures stay at 6
// pt.
constexpr double kSummaryRow = 4.5;

// The columns of "Abate", from "Sexo" to " / KG". The widths hold the totals of a large
// plant's month: heads in the hundreds of thousands, weights in the tens of millions of kg,
// values in the billions. A species bought by live weight only has a loss as large as its
// live weight, with a sign.
enum AbateColumn
{
    // The values serve as indexes into the grid and into the heading lists of buildAbate, so they
    // must start at zero and follow the order of the widths in abateGrid().
    Sexo,
    Especie,
    Cabecas,
    PesoVivo,
    PesoMorto,
    Quebra,
    KgCabeca,
    ArrobaCabeca,
    ValorCompra,
    Frete,
    Comissao,
    Total,
    PorCabeca,
    PorArroba,
    PorKg,
};

// One width for each AbateColumn, in the same order: fifteen of each. For example, Frete has the
// value 9 and takes the tenth width, 15.
ColumnGrid abateGrid()
{
    return ColumnGrid({10.5, 13.5, 10.5, 16.75, 16.75, 18, 9, 9, 19.4, 15, 14, 19.4, 10.5, 8, 7});
}

// Code, description, quantity, weight and value. The columns match the local enum in buildCompras.
ColumnGrid comprasGrid()
{
    ColumnGrid grid({12, 100, 25, 30, 30.3});
    // The code and the description read as one column "Produto", 12 + 100 = 112 wide: the heading
    // and the "Total" label both span the two cells.
    grid.join(1);
    return grid;
}

// The payment term, then three pairs of a value (37.1) and its percentage (12). buildResumo counts
// on this regular pairing to find the columns of each group.
ColumnGrid resumoGrid()
{
    return ColumnGrid({50, 37.1, 12, 37.1, 12, 37.1, 12});
}

// A null is caught before the conversion because toString() on a null of a numeric type can give
// "0", which would print as if it were data.
QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// Captions are keyed by field name, not by column position, and the hash keeps no order: a caller
// that needs the columns in sequence must take it from elsewhere. The call is static, so no report
// has to be built to obtain them.
QHash<QString, QString> RB_Relatorio::exportCaptions(Section section)
{
    using Captions = std::initializer_list<std::pair<const char*, const char*>>;
    // QT_TR_NOOP only marks the literals for the translation tools; the translation itself happens
    // in the loop below, at each call. That way the captions follow the language in force then. A
    // caption needs the marking here, because tr() with a variable gives the tools nothing to
    // extract.
    const Captions abate = {
        {"TIPO_SEXO", QT_TR_NOOP("Sexo")},
        {"DESCRICAO_GENERO", QT_TR_NOOP("Espécie")},
        {"CABECAS", QT_TR_NOOP("Cabeças")},
        {"PESO_VIVO", QT_TR_NOOP("Peso Vivo")},
        {"PESO_MORTO", QT_TR_NOOP("Peso Morto")},
        {"QUEBRA_RENDIMENTO", QT_TR_NOOP("Quebra / Rend.")},
        {"PESO_CABECA", QT_TR_NOOP("Kg / Cabeça")},
        {"ARROBA_CABECA", QT_TR_NOOP("@ / Cabeça")},
        {"VALOR_COMPRA_BRUTO", QT_TR_NOOP("Valor Compra")},
        {"VALOR_FRETE", QT_TR_NOOP("Frete")},
        {"COMISSAO", QT_TR_NOOP("Comissão")},
        {"VALOR_TOTAL", QT_TR_NOOP("Custo Total")},
        {"VALOR_CABECA", QT_TR_NOOP("Custo / Cab")},
        {"VALOR_ARROBA", QT_TR_NOOP("Custo / @")},
        {"VALOR_PESO", QT_TR_NOOP("Custo / KG")},
    };
    // These captions say more than the printed headings where a heading spans columns: "Produto"
    // covers both code and description on paper, while here the code has a caption of its own.
    const Captions compras = {
        {"CODIGO_PRODUTO", QT_TR_NOOP("Código Produto")},
        {"DESCRICAO_PRODUTO", QT_TR_NOOP("Produto")},
        {"QTDE_NOTA", QT_TR_NOOP("Quantidade")},
        {"PESO_NOTA", QT_TR_NOOP("Peso")},
        {"VALOR_NOTA", QT_TR_NOOP("Valor Total")},
    };
    // On paper "Valor" and "%" appear three times under group headings. Here each caption includes
    // its group, as in "Valor Abate" and "% Abate", so that no two are equal.
    const Captions resumo = {
        {"DESCRICAO", QT_TR_NOOP("Prazo Pagamento")},  {"VALOR_ABATE", QT_TR_NOOP("Valor Abate")},
        {"PERCENTUAL_ABATE", QT_TR_NOOP("% Abate")},   {"VALOR_COMPRA", QT_TR_NOOP("Valor Compra")},
        {"PERCENTUAL_COMPRA", QT_TR_NOOP("% Compra")}, {"VALOR_RESUMO", QT_TR_NOOP("Valor Total")},
        {"PERCENTUAL_RESUMO", QT_TR_NOOP("% Total")},
    };
    // All three lists are lvalues of one type, so the reference binds to the chosen list itself
    // and its array stays alive until the function returns. Any section other than Abate and
    // Compras gets the summary's captions.
    const Captions& captions = section == Section::Abate     ? abate
                               : section == Section::Compras ? compras
                                                             : resumo;
    QHash<QString, QString> out;
    for (const auto& [field, caption] : captions)
        out.insert(QLatin1String(field), tr(caption));
    return out;
}

// Turns the sex as the data spells it into the session's language. The match is exact, accents and
// case included: "MACHOS" fails against the first entry, matches the second and returns its
// translation, while "Machos" matches neither and comes back unchanged.
QString RB_Relatorio::sexo(const QString& tipoSexo)
{
    // The sexes as the statement names them.
    const char* const sexos[] = {
        //: Females, in a column about six capital letters wide.
        QT_TR_NOOP("FÊMEAS"),
        //: Males, in a column about six capital letters wide.
        QT_TR_NOOP("MACHOS"),
    };
    for (const char* nome : sexos) {
        // The source literals hold UTF-8 bytes, so they are decoded as such; read as Latin-1, the
        // "Ê" of "FÊMEAS" would become two characters and never match.
        if (tipoSexo == QString::fromUtf8(nome))
            return tr(nome);
    }
    // An unknown or empty value is shown as it came, so a new sex in the data still appears in the
    // report, untranslated.
    return tipoSexo;
}

// The datasets are held by reference and consulted again while printing, so they must outlive the
// report. The event handlers set up here and in buildSections capture `this`, so the object must
// also stay at the same address for as long as the report can print.
RB_Relatorio::RB_Relatorio(MateriaPrimaDatasets& datasets)
    : m_datasets(datasets), m_ppBDEPipeline1(datasets.relatorio()), m_ppAbate(datasets.abate()),
      m_ppCompras(datasets.compras()), m_ppResumo(datasets.resumoPorPrazoPagamento())
{
    K::setUpPage(m_report, report::PageSetup::Orientation::Portrait);
    m_report.setPipeline(&m_ppBDEPipeline1);
    // The two substitutions affect the text shown. The grouping in the tables uses other fields,
    // SEXO and ORDEM, so translating a text cannot split or merge groups.
    m_ppAbate.showTextsAs(QStringLiteral("TIPO_SEXO"), &RB_Relatorio::sexo);
    m_ppResumo.showTextsAs(QStringLiteral("DESCRICAO"), &ResumoPorPrazo::descricaoMostrada);
    // The title prints nothing; its event is the moment the one row of Q_Relatorio is current,
    // before any page header is laid out.
    m_report.title().beforePrint = [this](Band&) { readHeaderRow(); };
    // These builders create the labels that readHeaderRow fills through pointers: company and
    // period in the page header, user in the page footer. Leaving one builder out would leave its
    // pointers without a label when the title event fires.
    buildPageHeader();
    buildSections();
    buildPageFooter();
}

RB_Relatorio::~RB_Relatorio() = default;

// Decides at print time which sections appear, because the datasets' content is not fixed when the
// layout is built. With purchases but no slaughter, for instance, the "Abate" bar and its table
// are hidden and "Compras" remains; with neither, both sections go.
void RB_Relatorio::ppGroupHeaderBand1BeforePrint(Band& band)
{
    const bool abate = !m_datasets.abate().isEmpty();
    const bool compras = !m_datasets.compras().isEmpty();
    // Items are looked up by the names given in buildSections. A name that no longer matches finds
    // nothing and is skipped without an error, so the section would then print even when empty:
    // rename in both places.
    if (auto* bar = band.find(QStringLiteral("ppShape2")))
        bar->setVisible(abate);
    if (auto* region = band.find(QStringLiteral("ppRegion1")))
        region->setVisible(abate);
    // The "Compras" title bar lies inside this region and disappears with it. The "Abate" bar lies
    // in ppRegion2, apart from its table, and so needs the separate step above.
    if (auto* region = band.find(QStringLiteral("ppRegion3")))
        region->setVisible(compras);
}

// The page bands also print after the company's row has been read to its end (the summary by
// payment term comes after it), where the pipeline no longer has a row: they print the row
// kept here instead.
//
// The row writes "all companies" and the period in the program's own language: the report
// writes them in the session's, from the run's parameters.
void RB_Relatorio::readHeaderRow()
{
    // The parameters are read from the same query that supplies the row, so the heading describes
    // the run that was actually executed.
    db::Query& relatorio = m_ppBDEPipeline1.query();
    const QDate de = relatorio.paramByName(QStringLiteral("DATA_INICIAL")).value().toDate();
    const QDate ate = relatorio.paramByName(QStringLiteral("DATA_FINAL")).value().toDate();
    const db::Param& empresa = relatorio.paramByName(QStringLiteral("CODIGO_EMPRESA"));
    // Only an explicit zero means all companies. A code of 0 gives "0 - Todas", a code of 3 gives
    // the row's P_EMPRESA, and a null parameter also falls back to the row: the null test comes
    // first so that a missing value is not taken for zero.
    const bool todas = !empresa.isNull() && empresa.asFloat() == 0;
    const auto& fs = format::FormatSettings::instance();
    // The second argument of tr() is a note that tells translators which sense is meant; it is not
    // printed.
    m_empresa->setText(todas ? tr("0 - Todas", "all companies")
                             : text(m_ppBDEPipeline1.valueByName(QStringLiteral("P_EMPRESA"))));
    // Both dates must be valid for the period to be rewritten in the session's language. If either
    // is missing or not a date, the row's own text is used rather than half a period.
    m_periodo->setText(de.isValid() && ate.isValid()
                           ? FiltroDescricao::periodo(fs.formatDate(de), fs.formatDate(ate))
                           : text(m_ppBDEPipeline1.valueByName(QStringLiteral("P_PERIODO"))));
    m_usuario->setText(text(m_ppBDEPipeline1.valueByName(QStringLiteral("P_USUARIO"))));
}

// The captions are fixed when the layout is built, but the company and period labels start out
// empty and get their text from readHeaderRow. Their height of 3.6 is also the step between the
// two lines: 8.8 + 3.6 = 12.6.
void RB_Relatorio::buildPageHeader()
{
    Band& band = m_report.pageHeader();
    band.setHeight(19);
    K::label(band, tr("Reporting Matéria-Prima"), QRectF(0, 0, kWidth, 7), K::arial(14, true),
             Qt::AlignRight);
    K::rule(band, Line::Position::Top, QRectF(0, 7.5, kWidth, 0.5));

    const auto italic = K::arial(8, false, true);
    K::label(band, tr("Empresa:"), QRectF(0, 8.8, 13, 3.6), italic);
    m_empresa = K::label(band, QString(), QRectF(13.5, 8.8, 150, 3.6), italic);
    m_empresa->setName(QStringLiteral("P_EMPRESA"));
    K::label(band, tr("Período:"), QRectF(0, 12.6, 13, 3.6), italic);
    m_periodo = K::label(band, QString(), QRectF(13.5, 12.6, 150, 3.6), italic);
    m_periodo->setName(QStringLiteral("P_PERIODO"));
    K::reportCode(band, QRectF(kWidth - 20, 9.6, 20, 5));

    K::rule(band, Line::Position::Bottom, QRectF(0, 16.5, kWidth, 0.5));
}

// Nests the two main tables in the header of a group on the company, and puts the payment term
// table in the report's summary, so it comes after them. Each table is a subreport with its own
// pipeline and therefore advances independently of the single heading row.
void RB_Relatorio::buildSections()
{
    report::Group* empresa = m_report.addGroup(QStringLiteral("P_EMPRESA"));
    Band& band = empresa->header();
    // The subreports grow with their data, so the heights given here are starting sizes for the
    // layout: region 3 ends at 23 + 20 = 43, inside the 46 of the band.
    band.setStretch(true);
    band.setHeight(46);
    band.beforePrint = [this](Band& b) { ppGroupHeaderBand1BeforePrint(b); };

    auto* region2 = band.add<report::Region>();
    region2->setName(QStringLiteral("ppRegion2"));
    region2->setGeometry(0, 0, kWidth, 5.5);
    K::titleBar(*region2, tr("Abate"), QRectF(0, 0, kWidth, 5.5))
        ->setName(QStringLiteral("ppShape2"));

    auto* region1 = band.add<report::Region>();
    region1->setName(QStringLiteral("ppRegion1"));
    region1->setGeometry(0, 6.5, kWidth, 14);
    auto* abate = region1->add<report::Subreport>();
    abate->setGeometry(0, 0, kWidth, 14);
    buildAbate(*abate);

    auto* region3 = band.add<report::Region>();
    region3->setName(QStringLiteral("ppRegion3"));
    region3->setGeometry(0, 23, kWidth, 20);
    // Ties "Compras" to the slaughter table, whose length depends on the data. With only the fixed
    // top of 23, a long slaughter table could run into it.
    region3->setShiftRelativeTo(region1);
    K::titleBar(*region3, tr("Compras"), QRectF(0, 0, kWidth, 5.5));
    auto* compras = region3->add<report::Subreport>();
    compras->setGeometry(0, 6.5, kWidth, 13.5);
    buildCompras(*compras);

    auto* resumo = m_report.summary().add<report::Subreport>();
    m_report.summary().setStretch(true);
    m_report.summary().setHeight(22);
    resumo->setGeometry(0, 0, kWidth, 22);
    buildResumo(*resumo);
}

// Builds the slaughter table: a two-level heading, one row per record, a subtotal per sex and a
// closing row for all cattle. The list of figures below drives rows, subtotals and closing row
// alike, so a column's field and mask are stated once.
void RB_Relatorio::buildAbate(report::Subreport& subreport)
{
    report::ReportBody& body = subreport.body();
    body.setPipeline(&m_ppAbate);
    const ColumnGrid grid = abateGrid();
    const auto headingFont = K::arial(6, true);
    const auto rowFont = K::arial(6);
    const auto boldFont = K::arial(6, true);

    Band& title = body.title();
    title.setHeight(8);
    K::frame(title, QRectF(0, 0, kWidth, 8));
    // The title is 8 high and split at 4. Columns up to "Valor Compra" use the full height, while
    // the cost columns have rules in the lower half only, leaving the upper half open for the
    // heading "Custo Compra" that spans them.
    grid.addRules(title, 0, 8, Sexo, ValorCompra);
    grid.addRules(title, 4, 4, Comissao, PorKg);
    K::rule(title, Line::Position::Top,
            QRectF(grid.left(Frete), 4, grid.right(PorKg) - grid.left(Frete), 0.3));
    const QStringList headings = {
        tr("Sexo"),       tr("Espécie"),        tr("Cabeças"),     tr("Peso Vivo"),
        tr("Peso Morto"), tr("Quebra / Rend."), tr("Kg / Cabeça"), tr("@ / Cabeça"),
    };
    // The list is indexed directly by column, so its eight entries must stay in the order of the
    // enum from Sexo to ArrobaCabeca.
    for (int c = Sexo; c <= ArrobaCabeca; ++c)
        K::heading(title, headings[c], grid.cell(c, 0, 8), headingFont);
    // "Valor Compra" in two lines, one word each.
    K::heading(title, tr("Valor", "first line of the heading Valor Compra"),
               grid.cell(ValorCompra, 0, 4), headingFont);
    K::heading(title, tr("Compra", "second line of the heading Valor Compra"),
               grid.cell(ValorCompra, 4, 4), headingFont);
    K::heading(title, tr("Custo Compra"), grid.span(Frete, PorKg, 0, 4), headingFont);
    // Under "Custo Compra"; the units "@" and "KG" are written alike in every language.
    const QStringList custos = {tr("Frete"), tr("Comissão"), tr("Total"),
                                //: Under "Custo Compra": the cost per head.
                                tr(" / Cab"), QStringLiteral(" / @"), QStringLiteral(" / KG")};
    // The six cost headings start again at zero: Frete is column 9 and takes entry 0, PorKg is
    // column 14 and takes entry 5.
    for (int c = Frete; c <= PorKg; ++c)
        K::heading(title, custos[c - Frete], grid.cell(c, 4, 4), headingFont);

    struct Figure
    {
        AbateColumn column;
        const char* field;
        // A reference, not a copy: the mask has to outlive the table, which the shared masks of
        // LayoutKit do. A temporary string must not be put here.
        const QString& mask;
        // False for ratios and for the loss or yield column, whose values cannot be added up. Ten
        // head at 100 and thirty at 200 cost 7000 / 40 = 175 on average, whereas adding the two
        // rows would show 300.
        bool summed;
    };
    const Figure figures[] = {
        {Cabecas, "CABECAS", K::kInteiro, true},
        {PesoVivo, "PESO_VIVO", K::kTresDecimais, true},
        {PesoMorto, "PESO_MORTO", K::kTresDecimais, true},
        {Quebra, "QUEBRA_RENDIMENTO", K::kTresDecimais, false},
        {KgCabeca, "PESO_CABECA", K::kTresDecimais, false},
        {ArrobaCabeca, "ARROBA_CABECA", K::kDuasDecimais, false},
        {ValorCompra, "VALOR_COMPRA_BRUTO", K::kDuasDecimais, true},
        {Frete, "VALOR_FRETE", K::kDuasDecimais, true},
        {Comissao, "COMISSAO", K::kDuasDecimais, true},
        {Total, "VALOR_TOTAL", K::kDuasDecimais, true},
        {PorCabeca, "VALOR_CABECA", K::kDuasDecimais, false},
        {PorArroba, "VALOR_ARROBA", K::kDuasDecimais, false},
        {PorKg, "VALOR_PESO", K::kDuasDecimais, false},
    };

    // The sex is printed only when it changes, so the species below it read as one block; the
    // other cells are filled on each row.
    Band& detail = body.detail();
    detail.setHeight(kRow);
    grid.addRules(detail, 0, kRow);
    K::field(detail, QStringLiteral("TIPO_SEXO"), grid.cell(Sexo, 0, kRow), rowFont)
        ->setSuppressRepeated(true);
    K::field(detail, QStringLiteral("DESCRICAO_GENERO"), grid.cell(Especie, 0, kRow), rowFont);
    for (const Figure& f : figures)
        K::figure(detail, QLatin1String(f.field), grid.cell(f.column, 0, kRow), rowFont, f.mask);

    // One sex on one page, closed by its subtotal line.
    report::Group* sexo = body.addGroup(QStringLiteral("SEXO"));
    sexo->setKeepTogether(true);
    Band& subtotal = sexo->footer();
    subtotal.setHeight(kTotalRow);
    K::rule(subtotal, Line::Position::Top, QRectF(0, 0, kWidth, 0.5));
    K::rule(subtotal, Line::Position::Bottom, QRectF(0, kTotalRow - 0.5, kWidth, 0.5));
    grid.addRules(subtotal, 0, kTotalRow);
    // Resetting on the group makes each total start again with the next sex. Columns that are not
    // summed stay blank in the subtotal line.
    for (const Figure& f : figures) {
        if (f.summed)
            K::total(subtotal, QLatin1String(f.field), grid.cell(f.column, 0, kTotalRow), boldFont,
                     f.mask)
                ->setResetGroup(sexo);
    }

    // The last subtotal line has drawn the rule above.
    Band& summary = body.summary();
    summary.setHeight(kSummaryRow);
    K::rule(summary, Line::Position::Bottom, QRectF(0, kSummaryRow - 0.5, kWidth, 0.5));
    // The rules name Sexo and then continue from Cabecas, passing over Especie, because the label
    // "Bovinos" spans the first two columns and a rule there would cut through it.
    grid.addRule(summary, Sexo, 0, kSummaryRow);
    grid.addRules(summary, 0, kSummaryRow, Cabecas, PorKg);
    K::label(summary, tr("Bovinos"), grid.span(Sexo, Especie, 0, kSummaryRow), K::arial(8, true));
    // The same figures as in the subtotals but without a reset group, so they accumulate over both
    // sexes to the end of the table.
    for (const Figure& f : figures) {
        if (f.summed)
            K::total(summary, QLatin1String(f.field), grid.cell(f.column, 0, kSummaryRow), boldFont,
                     f.mask);
    }
    // The averages for the whole table come ready-made from fields of the dataset, since they
    // cannot be derived by adding the rows. The loss, the weight per head and the arrobas per head
    // have no such field here and stay blank.
    K::figure(summary, QStringLiteral("MEDIA_VALOR_CABECA_TOTAL_GERAL"),
              grid.cell(PorCabeca, 0, kSummaryRow), rowFont, K::kDuasDecimais);
    K::figure(summary, QStringLiteral("MEDIA_VALOR_ARROBA_TOTAL_GERAL"),
              grid.cell(PorArroba, 0, kSummaryRow), rowFont, K::kDuasDecimais);
    K::figure(summary, QStringLiteral("MEDIA_VALOR_KG_TOTAL_GERAL"),
              grid.cell(PorKg, 0, kSummaryRow), rowFont, K::kDuasDecimais);
}

// Builds the purchases table: one row per product and a single closing total, with no groups. The
// local enum must follow the widths of comprasGrid().
void RB_Relatorio::buildCompras(report::Subreport& subreport)
{
    report::ReportBody& body = subreport.body();
    body.setPipeline(&m_ppCompras);
    const ColumnGrid grid = comprasGrid();
    const auto headingFont = K::arial(8);
    const auto rowFont = K::arial(6);
    const auto boldFont = K::arial(6, true);
    enum
    {
        Codigo,
        Descricao,
        Quantidade,
        Peso,
        Valor,
    };

    Band& title = body.title();
    title.setHeight(5);
    K::frame(title, QRectF(0, 0, kWidth, 5));
    grid.addRules(title, 0, 5);
    K::label(title, tr("Produto"), grid.span(Codigo, Descricao, 0, 5), headingFont);
    K::label(title, tr("Quantidade"), grid.cell(Quantidade, 0, 5), headingFont, Qt::AlignRight);
    K::label(title, tr("Peso"), grid.cell(Peso, 0, 5), headingFont, Qt::AlignRight);
    K::label(title, tr("Valor Total"), grid.cell(Valor, 0, 5), headingFont, Qt::AlignRight);

    Band& detail = body.detail();
    detail.setHeight(kRow);
    grid.addRules(detail, 0, kRow);
    K::figure(detail, QStringLiteral("CODIGO_PRODUTO"), grid.cell(Codigo, 0, kRow), rowFont,
              QString());
    K::field(detail, QStringLiteral("DESCRICAO_PRODUTO"), grid.cell(Descricao, 0, kRow), rowFont);
    // A product whose receptions cancel out shows its name with empty figures, not zeros.
    K::figure(detail, QStringLiteral("QTDE_NOTA"), grid.cell(Quantidade, 0, kRow), rowFont,
              K::kInteiro)
        ->setBlankWhenZero(true);
    K::figure(detail, QStringLiteral("PESO_NOTA"), grid.cell(Peso, 0, kRow), rowFont,
              K::kTresDecimais)
        ->setBlankWhenZero(true);
    K::figure(detail, QStringLiteral("VALOR_NOTA"), grid.cell(Valor, 0, kRow), rowFont,
              K::kDuasDecimais)
        ->setBlankWhenZero(true);

    // The totals are not blanked at zero, unlike the rows: when all products cancel out, the
    // closing line still shows that the sum is zero.
    Band& summary = body.summary();
    summary.setHeight(kSummaryRow);
    K::rule(summary, Line::Position::Top, QRectF(0, 0, kWidth, 0.5));
    K::rule(summary, Line::Position::Bottom, QRectF(0, kSummaryRow - 0.5, kWidth, 0.5));
    grid.addRules(summary, 0, kSummaryRow);
    K::label(summary, tr("Total"), grid.span(Codigo, Descricao, 0, kSummaryRow), K::arial(8, true));
    K::total(summary, QStringLiteral("QTDE_NOTA"), grid.cell(Quantidade, 0, kSummaryRow), boldFont,
             K::kInteiro);
    K::total(summary, QStringLiteral("PESO_NOTA"), grid.cell(Peso, 0, kSummaryRow), boldFont,
             K::kTresDecimais);
    K::total(summary, QStringLiteral("VALOR_NOTA"), grid.cell(Valor, 0, kSummaryRow), boldFont,
             K::kDuasDecimais);
}

// Builds the table by payment term, in which slaughter, purchase and total each take a value
// column and a percentage column. The local enum hides the file's AbateColumn names: ValorCompra
// is 3 here and 8 there, so code moved between the two methods would pick a different column.
void RB_Relatorio::buildResumo(report::Subreport& subreport)
{
    report::ReportBody& body = subreport.body();
    body.setPipeline(&m_ppResumo);
    const ColumnGrid grid = resumoGrid();
    const auto headingFont = K::arial(8);
    const auto rowFont = K::arial(6);
    const auto boldFont = K::arial(6, true);
    enum
    {
        Prazo,
        ValorAbate,
        PercentualAbate,
        ValorCompra,
        PercentualCompra,
        ValorTotal,
        PercentualTotal,
    };

    Band& title = body.title();
    title.setHeight(14.5);
    K::titleBar(title, tr("Resumo por Prazo de Pagamento"), QRectF(0, 0, kWidth, 5.5));
    // The table heading starts below the 5.5 high title bar, after a gap of 1. Its 8 units end at
    // 14.5, which is the height of the band.
    constexpr double top = 6.5;
    K::frame(title, QRectF(0, top, kWidth, 8));
    // The rules that start a group take the full height of the heading; those between a value and
    // its percentage take the lower half only, so that they do not cross the group's name.
    for (int boundary : {ValorAbate, ValorCompra, ValorTotal})
        grid.addRule(title, boundary, top, 8);
    for (int boundary : {PercentualAbate, PercentualCompra, PercentualTotal})
        grid.addRule(title, boundary, top + 4, 4);
    K::rule(title, Line::Position::Top,
            QRectF(grid.left(ValorAbate), top + 4, kWidth - grid.left(ValorAbate), 0.3));
    K::label(title, tr("Prazo Pagamento"), grid.cell(Prazo, top, 8), headingFont);
    // Each group a value and its share ("%", written alike in every language).
    const QStringList grupos = {tr("Abate"), tr("Compra"), tr("Total")};
    for (int g = 0; g < 3; ++g) {
        // Each group takes two neighbouring columns. For "Compra", g is 1, so the value is column
        // 1 + 2 = 3 and its percentage column 4; for "Total" they are 5 and 6. A column inserted
        // between the pairs would break this step.
        const int valor = ValorAbate + 2 * g;
        K::label(title, grupos[g], grid.span(valor, valor + 1, top, 4), headingFont,
                 Qt::AlignHCenter);
        K::label(title, tr("Valor"), grid.cell(valor, top + 4, 4), headingFont, Qt::AlignRight);
        K::label(title, QStringLiteral("%"), grid.cell(valor + 1, top + 4, 4), K::arial(8, true),
                 Qt::AlignRight);
    }

    const struct
    {
        int column;
        const char* field;
        const QString& mask;
    } figures[] = {
        {ValorAbate, "VALOR_ABATE", K::kDuasDecimais},
        {PercentualAbate, "PERCENTUAL_ABATE", K::kInteiro},
        {ValorCompra, "VALOR_COMPRA", K::kDuasDecimais},
        {PercentualCompra, "PERCENTUAL_COMPRA", K::kInteiro},
        {ValorTotal, "VALOR_RESUMO", K::kDuasDecimais},
        {PercentualTotal, "PERCENTUAL_RESUMO", K::kInteiro},
    };

    Band& detail = body.detail();
    detail.setHeight(kRow);
    grid.addRules(detail, 0, kRow);
    K::field(detail, QStringLiteral("DESCRICAO"), grid.cell(Prazo, 0, kRow), rowFont);
    for (const auto& f : figures)
        K::figure(detail, QLatin1String(f.field), grid.cell(f.column, 0, kRow), rowFont, f.mask);

    // This group has no header or footer content. It only asks that rows with the same ORDEM stay
    // on one page.
    body.addGroup(QStringLiteral("ORDEM"))->setKeepTogether(true);

    Band& summary = body.summary();
    summary.setHeight(kSummaryRow);
    K::rule(summary, Line::Position::Top, QRectF(0, 0, kWidth, 0.5));
    K::rule(summary, Line::Position::Bottom, QRectF(0, kSummaryRow - 0.5, kWidth, 0.5));
    grid.addRules(summary, 0, kSummaryRow);
    K::label(summary, tr("Total"), grid.cell(Prazo, 0, kSummaryRow), K::arial(8, true));
    // Every figure is summed here, percentages included: the closing percentage is the sum of the
    // shares in the rows, not a new division of the totals.
    for (const auto& f : figures)
        K::total(summary, QLatin1String(f.field), grid.cell(f.column, 0, kSummaryRow), boldFont,
                 f.mask);
}

// The user label is left empty here and filled by readHeaderRow. The remaining variable items are
// system variables that the report engine supplies, so they need no event.
void RB_Relatorio::buildPageFooter()
{
    Band& band = m_report.pageFooter();
    band.setHeight(6);
    K::rule(band, Line::Position::Top, QRectF(0, 0.5, kWidth, 0.5));
    const auto font = K::arial(8);
    K::label(band, QStringLiteral("BREVANTO - Sistemas Corporativos"), QRectF(0, 1.5, 60, 4),
             K::verdana(8));
    m_usuario = K::label(band, QString(), QRectF(62, 1.5, 36, 4), font);
    m_usuario->setName(QStringLiteral("P_USUARIO"));
    //: Before the date and time the report was printed.
    K::label(band, tr("Emissão:"), QRectF(100, 1.5, 13, 4), font);
    using report::SystemVariable;
    // The boxes adjoin, 113 + 16 = 129, so the date and time read as one text after "Emissão:".
    // Both are left-aligned for the same reason.
    for (const auto& [kind, box] :
         {std::pair{SystemVariable::Kind::PrintDate, QRectF(113, 1.5, 16, 4)},
          std::pair{SystemVariable::Kind::PrintTime, QRectF(129, 1.5, 9, 4)}}) {
        auto* variable = band.add<SystemVariable>(kind);
        variable->setGeometry(box);
        variable->setFont(font);
        variable->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    auto* page = band.add<SystemVariable>(SystemVariable::Kind::PageNofM);
    page->setGeometry(kWidth - 50, 1.5, 50, 4);
    page->setFont(font);
    page->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace materia_prima
