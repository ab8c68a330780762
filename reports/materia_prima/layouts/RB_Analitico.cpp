#include "reports/materia_prima/layouts/RB_Analitico.h"

#include "platform/report/DataText.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/SystemVariable.h"
#include "platform/report/Total.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/layouts/ColumnGrid.h"
#include "reports/materia_prima/layouts/LayoutKit.h"

namespace materia_prima {

using report::Band;
using report::Line;
using K = LayoutKit;

namespace {

constexpr double kWidth = LayoutKit::kLandscapeWidth;
constexpr double kRow = 3;
constexpr double kTotalRow = 3.6;
constexpr double kSummaryRow = 4.5;
// Where the column headings start in the page header.
constexpr double kHeadingsTop = 20;
constexpr double kHeadingsHeight = 8;

enum Column
{
    Data,
    CodigoFornecedor,
    Fornecedor,
    Municipio,
    Uf,
    Rastreado,
    Qtde,
    Peso,
    Descricao,
    Preco,
    Prazo,
    ArrobaCabeca,
    Valor,
    Icms,
    Km,
    VlrFrete,
    Assessor,
    Comissao,
    CustoTotal,
    Cabeca,
    Arroba,
    Kg,
};

// The supplier's code and name read as one column under "Fornecedor". The figures' widths
// hold the totals of a large plant's year: weights in the tens of millions of kg, values in
// the billions, and the section's sum of arrobas per head, which grows with every line.
ColumnGrid grid()
{
    ColumnGrid g({12,   7,    27, 19.3, 5.5, 7.5, 9.5, 16.5, 20, 8.5, 8,
                  11.5, 18.5, 15, 6.5,  15,  16,  14,  18.5, 11, 9.5, 8});
    g.join(Fornecedor);
    return g;
}

// A figure of the detail line and, where the list totals it, the dataset's columns that hold
// the section's and the grand total, already summed by the query.
struct Figure
{
    Column column;
    const char* field;
    const QString& mask;
    const char* totalSexo;
    const char* totalGeral;
    bool boldTotals;
};

const Figure kFigures[] = {
    {Qtde, "QTDE_NOTA", K::kInteiro, "QUANTIDADE_TOTAL_SEXO", "QUANTIDADE_TOTAL_GERAL", true},
    {Peso, "PESO_NOTA", K::kTresDecimais, "PESO_TOTAL_SEXO", "PESO_TOTAL_GERAL", true},
    {Preco, "VALOR_UNITARIO", K::kDuasDecimais, nullptr, nullptr, true},
    {Prazo, "PRAZO_MEDIO", K::kInteiro, nullptr, nullptr, true},
    {ArrobaCabeca, "ARROBA_CABECA", K::kDuasDecimais, "ARROBA_CABECA_TOTAL_SEXO", nullptr, true},
    {Valor, "VALOR_COMPRA_BRUTO", K::kDuasDecimais, "VALOR_COMPRA_BRUTO_TOTAL_SEXO",
     "VALOR_COMPRA_BRUTO_TOTAL_GERAL", true},
    {Icms, "VALOR_ICMS", K::kDuasDecimais, "VALOR_ICMS_TOTAL_SEXO", "VALOR_ICMS_TOTAL_GERAL",
     false},
    {Km, "KM_NEGOCIADO", K::kInteiro, nullptr, nullptr, true},
    {VlrFrete, "VALOR_FRETE", K::kDuasDecimais, "VALOR_FRETE_TOTAL_SEXO", "VALOR_FRETE_TOTAL_GERAL",
     true},
    {Comissao, "COMISSAO", K::kDuasDecimais, "COMISSAO_TOTAL_SEXO", "COMISSAO_TOTAL_GERAL", true},
    {CustoTotal, "TOTAL", K::kDuasDecimais, "TOTAL_TOTAL_SEXO", "TOTAL_TOTAL_GERAL", true},
    {Cabeca, "VALOR_CABECA", K::kDuasDecimais, "MEDIA_VALOR_CABECA_TOTAL_SEXO",
     "MEDIA_VALOR_CABECA_TOTAL_GERAL", true},
    {Arroba, "VALOR_ARROBA", K::kDuasDecimais, "MEDIA_VALOR_ARROBA_TOTAL_SEXO",
     "MEDIA_VALOR_ARROBA_TOTAL_GERAL", true},
    {Kg, "VALOR_KG", K::kDuasDecimais, "MEDIA_VALOR_KG_TOTAL_SEXO", "MEDIA_VALOR_KG_TOTAL_GERAL",
     true},
};

// A total row: the dataset's totals under their columns and the average term the engine
// computes over the rows since `reset` started (the whole list when null).
void addTotals(Band& band, const ColumnGrid& columns, double height, bool sexo,
               const report::Group* reset)
{
    const auto bold = K::arial(6, true);
    const auto regular = K::arial(6);
    for (const Figure& f : kFigures) {
        const char* field = sexo ? f.totalSexo : f.totalGeral;
        if (!field)
            continue;
        auto* text = K::figure(band, QLatin1String(field), columns.cell(f.column, 0, height),
                               f.boldTotals ? bold : regular, f.mask);
        text->setClipToBox(false);
    }
    auto* prazo = K::total(band, QStringLiteral("PRAZO_MEDIO"), columns.cell(Prazo, 0, height),
                           regular, K::kInteiro);
    prazo->setFunction(report::Total::Function::Average);
    prazo->setResetGroup(reset);
}

} // namespace

QHash<QString, QString> RB_Analitico::exportCaptions()
{
    const std::pair<const char*, const char*> captions[] = {
        {"DATA", QT_TR_NOOP("Data")},
        {"CODIGO_FORNECEDOR", QT_TR_NOOP("Código Fornecedor")},
        {"NOME_FORNECEDOR", QT_TR_NOOP("Fornecedor")},
        {"CIDADE_FORNECEDOR", QT_TR_NOOP("Município")},
        {"UF_FORNECEDOR", QT_TR_NOOP("UF")},
        {"RASTREADO", QT_TR_NOOP("Rastr.")},
        {"QTDE_NOTA", QT_TR_NOOP("Qtde")},
        {"PESO_NOTA", QT_TR_NOOP("Peso")},
        {"DESCRICAO_PRODUTO", QT_TR_NOOP("Descrição")},
        {"VALOR_UNITARIO", QT_TR_NOOP("Preço")},
        {"PRAZO_MEDIO", QT_TR_NOOP("Prazo")},
        {"ARROBA_CABECA", QT_TR_NOOP("@ / Cab")},
        {"VALOR_COMPRA_BRUTO", QT_TR_NOOP("Valor")},
        {"VALOR_ICMS", QT_TR_NOOP("ICMS")},
        {"VALOR_FRETE", QT_TR_NOOP("Vlr Frete")},
        {"ASSESSOR", QT_TR_NOOP("Assessor")},
        {"COMISSAO", QT_TR_NOOP("Comissão")},
        {"TOTAL", QT_TR_NOOP("Custo Total")},
        {"VALOR_CABECA", QT_TR_NOOP("Custo Cabeça")},
        {"VALOR_ARROBA", QT_TR_NOOP("Custo @")},
        {"VALOR_KG", QT_TR_NOOP("Custo KG")},
    };
    QHash<QString, QString> out;
    for (const auto& [field, caption] : captions)
        out.insert(QLatin1String(field), tr(caption));
    // A unit, written alike in every language.
    out.insert(QStringLiteral("KM_NEGOCIADO"), QStringLiteral("Km"));
    return out;
}

QString RB_Analitico::secao(const QString& quebra)
{
    // The sections as the statement names them.
    const char* const secoes[] = {
        QT_TR_NOOP("FÊMEAS ABATIDAS"),
        QT_TR_NOOP("MACHOS ABATIDOS"),
        QT_TR_NOOP("COMPRAS"),
    };
    for (const char* nome : secoes) {
        if (quebra == QString::fromUtf8(nome))
            return tr(nome);
    }
    return quebra;
}

QString RB_Analitico::rastreado(const QString& simOuNao)
{
    // The statement writes the first letters of "sim" and "não".
    if (simOuNao == QLatin1String("S")) {
        //: A traced line, in a column of one letter: the first letter of "yes".
        return tr("S", "traced");
    }
    if (simOuNao == QLatin1String("N")) {
        //: A line not traced, in a column of one letter: the first letter of "no".
        return tr("N", "not traced");
    }
    return simOuNao;
}

RB_Analitico::RB_Analitico(MateriaPrimaDatasets& datasets, LogoProvider logo)
    : m_logo(std::move(logo)), m_ppAnalitico(datasets.analitico())
{
    K::setUpPage(m_report, report::PageSetup::Orientation::Landscape);
    m_report.setPipeline(&m_ppAnalitico);
    m_ppAnalitico.showTextsAs(QStringLiteral("QUEBRA"), &RB_Analitico::secao);
    m_ppAnalitico.showTextsAs(QStringLiteral("RASTREADO"), &RB_Analitico::rastreado);
    // The title prints nothing; its event sees the first row before any page band prints.
    m_report.title().beforePrint = [this](Band&) { readFirstRow(); };
    buildPageHeader();
    buildBody();
    buildPageFooter();
}

RB_Analitico::~RB_Analitico() = default;

void RB_Analitico::setCaptions(const AnaliticoCaptions& captions)
{
    const std::pair<const char*, const QString&> labels[] = {
        {"ppEmpresa", captions.empresa},       {"ppPeriodo", captions.periodo},
        {"ppFornecedor", captions.fornecedor}, {"ppEspecie", captions.especie},
        {"ppMunicipio", captions.municipio},   {"ppUF", captions.uf},
        {"ppProdutos", captions.produtos},
    };
    for (const auto& [name, caption] : labels) {
        if (auto* label = m_report.pageHeader().find<report::Label>(QLatin1String(name)))
            label->setText(caption);
    }
}

void RB_Analitico::ppHeaderBand2BeforePrint(Band& band)
{
    auto* image = band.find<report::Image>(QStringLiteral("ppImage1"));
    if (!image)
        return;
    std::optional<QImage> logo = m_logo ? m_logo() : std::nullopt;
    image->setPicture(logo ? *logo : QImage());
}

// The footer prints the user of the first row on every page, the last one included, which
// prints after the rows have been read to their end.
void RB_Analitico::readFirstRow()
{
    const QVariant usuario = m_ppAnalitico.valueByName(QStringLiteral("P_USUARIO"));
    m_usuario->setText(usuario.isNull() ? QString() : usuario.toString());
}

void RB_Analitico::buildPageHeader()
{
    Band& band = m_report.pageHeader();
    band.setHeight(kHeadingsTop + kHeadingsHeight + 1);
    band.beforePrint = [this](Band& b) { ppHeaderBand2BeforePrint(b); };

    auto* logo = band.add<report::Image>();
    logo->setName(QStringLiteral("ppImage1"));
    logo->setGeometry(0, 0, 48, 16);
    K::label(band, tr("Relatório Analítico (Abate / Matéria Prima)"), QRectF(52, 0, 190, 8),
             K::arial(16, true));
    K::reportCode(band, QRectF(kWidth - 20, 1, 20, 5));

    // Three columns of filters to the right of the logo, in the order of the screen.
    const auto italic = K::arial(8, false, true);
    struct Filter
    {
        const char* caption;
        const char* name;
        double left;
        double captionWidth;
        double width;
        int row;
    };
    const Filter filters[] = {
        {QT_TR_NOOP("Empresa:"), "ppEmpresa", 52, 16, 84, 0},
        {QT_TR_NOOP("Período:"), "ppPeriodo", 52, 16, 84, 1},
        {QT_TR_NOOP("Produto:"), "ppProdutos", 52, 16, 84, 2},
        {QT_TR_NOOP("Fornecedor:"), "ppFornecedor", 155, 17, 60, 0},
        {QT_TR_NOOP("Município:"), "ppMunicipio", 155, 17, 60, 1},
        {QT_TR_NOOP("UF:"), "ppUF", 234, 13, 37.3, 0},
        {QT_TR_NOOP("Espécie:"), "ppEspecie", 234, 13, 37.3, 1},
    };
    for (const Filter& f : filters) {
        const double top = 8.5 + 3.6 * f.row;
        K::label(band, tr(f.caption), QRectF(f.left, top, f.captionWidth, 3.6), italic);
        auto* value =
            K::label(band, QString(), QRectF(f.left + f.captionWidth, top, f.width, 3.6), italic);
        value->setName(QLatin1String(f.name));
        // A long caption is cut at its box rather than written over the next filter.
        value->setClipToBox(true);
    }

    const ColumnGrid columns = grid();
    constexpr double top = kHeadingsTop;
    constexpr double half = kHeadingsHeight / 2;
    K::frame(band, QRectF(0, top, kWidth, kHeadingsHeight));
    // Full height between the columns and around the column groups; half height inside them.
    for (int boundary = CodigoFornecedor; boundary <= Km; ++boundary) {
        if (boundary != Fornecedor)
            columns.addRule(band, boundary, top, kHeadingsHeight);
    }
    for (int boundary : {int(Assessor), int(CustoTotal)})
        columns.addRule(band, boundary, top, kHeadingsHeight);
    for (int boundary : {int(VlrFrete), int(Comissao), int(Cabeca), int(Arroba), int(Kg)})
        columns.addRule(band, boundary, top + half, half);
    K::rule(band, Line::Position::Top,
            QRectF(columns.left(Km), top + half, kWidth - columns.left(Km), 0.3));

    const auto groupFont = K::arial(8);
    //: Heading over the columns "Km" and "Vlr Frete".
    K::label(band, tr("Frete"), columns.span(Km, VlrFrete, top, half), groupFont, Qt::AlignHCenter);
    //: Heading over the columns "Assessor" and "Comissão" (the agent and the commission paid).
    K::label(band, tr("Comissão", "column group"), columns.span(Assessor, Comissao, top, half),
             groupFont, Qt::AlignHCenter);
    //: Heading over the columns "Custo Total", "Cabeça", "@" and "KG".
    K::label(band, tr("Custo"), columns.span(CustoTotal, Kg, top, half), groupFont,
             Qt::AlignHCenter);

    const auto bold = K::arial(6, true);
    const auto regular = K::arial(6);
    // The headings are the workbook's captions of their columns, where these say no more.
    const std::pair<Column, const char*> headings[] = {
        {Data, QT_TR_NOOP("Data")},
        {Municipio, QT_TR_NOOP("Município")},
        {Uf, QT_TR_NOOP("UF")},
        {Rastreado, QT_TR_NOOP("Rastr.")},
        {Qtde, QT_TR_NOOP("Qtde")},
        {Peso, QT_TR_NOOP("Peso")},
        {Descricao, QT_TR_NOOP("Descrição")},
        {Preco, QT_TR_NOOP("Preço")},
        {Prazo, QT_TR_NOOP("Prazo")},
        {ArrobaCabeca, QT_TR_NOOP("@ / Cab")},
        {Valor, QT_TR_NOOP("Valor")},
        {Icms, QT_TR_NOOP("ICMS")},
    };
    K::heading(band, tr("Fornecedor"),
               columns.span(CodigoFornecedor, Fornecedor, top, kHeadingsHeight), bold);
    for (const auto& [column, text] : headings)
        K::heading(band, tr(text), columns.cell(column, top, kHeadingsHeight), bold);
    // Under the column groups; the units "Km", "@" and "KG" are written alike in every
    // language.
    const std::pair<Column, QString> grouped[] = {
        {Km, QStringLiteral("Km")},
        {VlrFrete, tr("Vlr Frete")},
        {Assessor, tr("Assessor")},
        {Comissao, tr("Comissão")},
        {CustoTotal, tr("Custo Total")},
        //: Under "Custo": the cost per head.
        {Cabeca, tr("Cabeça")},
        {Arroba, QStringLiteral("@")},
        {Kg, QStringLiteral("KG")},
    };
    for (const auto& [column, text] : grouped)
        K::heading(band, text, columns.cell(column, top + half, half), regular);
}

void RB_Analitico::buildBody()
{
    const ColumnGrid columns = grid();
    const auto font = K::arial(6);

    report::Group* sexo = m_report.addGroup(QStringLiteral("SEXO"));
    Band& header = sexo->header();
    header.setHeight(5.5);
    // Each part of the list (females, males, purchases) is an entry of the report's outline.
    K::field(header, QStringLiteral("QUEBRA"), QRectF(ColumnGrid::kPadding, 0.5, 120, 4),
             K::arial(8, true, true))
        ->setOutlineEntry(true);
    K::rule(header, Line::Position::Bottom, QRectF(0, 5, kWidth, 0.5));

    // Names and descriptions wrap rather than lose their end; the line grows with them.
    Band& detail = m_report.detail();
    detail.setHeight(kRow);
    detail.setStretch(true);
    columns.addRules(detail, 0, kRow, Data, Kg, true);
    // Every cell starts at the top of the line, which grows with the longest of them.
    const auto cell = [&](int column) { return columns.cell(column, 0.3, kRow - 0.3); };
    const Qt::Alignment top = Qt::AlignTop;
    K::field(detail, QStringLiteral("DATA"), cell(Data), font, QStringLiteral("DD/MM/YYYY"), top);
    K::figure(detail, QStringLiteral("CODIGO_FORNECEDOR"), cell(CodigoFornecedor), font, QString(),
              top);
    for (const auto& [column, field] :
         {std::pair{Fornecedor, "NOME_FORNECEDOR"}, std::pair{Municipio, "CIDADE_FORNECEDOR"},
          std::pair{Descricao, "DESCRICAO_PRODUTO"}, std::pair{Assessor, "ASSESSOR"}}) {
        auto* text = K::field(detail, QLatin1String(field), cell(column), font, QString(), top);
        text->setWordWrap(true);
        text->setStretch(true);
    }
    K::field(detail, QStringLiteral("UF_FORNECEDOR"), cell(Uf), font, QString(), top);
    K::field(detail, QStringLiteral("RASTREADO"), cell(Rastreado), font, QString(), top);
    for (const Figure& f : kFigures)
        K::figure(detail, QLatin1String(f.field), cell(f.column), font, f.mask, top);

    Band& footer = sexo->footer();
    footer.setHeight(kTotalRow);
    K::rule(footer, Line::Position::Top, QRectF(0, 0, kWidth, 0.5));
    K::rule(footer, Line::Position::Bottom, QRectF(0, kTotalRow - 0.5, kWidth, 0.5));
    columns.addRules(footer, 0, kTotalRow);
    addTotals(footer, columns, kTotalRow, true, sexo);

    Band& summary = m_report.summary();
    summary.setHeight(kSummaryRow);
    K::rule(summary, Line::Position::Top, QRectF(0, 0, kWidth, 0.5));
    K::rule(summary, Line::Position::Bottom, QRectF(0, kSummaryRow - 0.5, kWidth, 0.5));
    columns.addRule(summary, Data, 0, kSummaryRow);
    columns.addRules(summary, 0, kSummaryRow, Municipio, Kg);
    K::label(summary, tr("Total"), columns.span(Data, Fornecedor, 0, kSummaryRow),
             K::arial(8, true));
    addTotals(summary, columns, kSummaryRow, false, nullptr);
}

void RB_Analitico::buildPageFooter()
{
    Band& band = m_report.pageFooter();
    band.setHeight(7);
    K::rule(band, Line::Position::Top, QRectF(0, 0.5, kWidth, 0.5));
    K::label(band, QStringLiteral("BREVANTO - Sistemas Corporativos"), QRectF(0, 1.5, 75, 5),
             K::verdana(9));
    m_usuario = K::label(band, QString(), QRectF(80, 1.5, 40, 5), K::arial(8));
    m_usuario->setName(QStringLiteral("P_USUARIO"));
    const auto font = K::arial(10);
    //: Before the date and time the report was printed.
    K::label(band, tr("Emissão:"), QRectF(125, 1.5, 16, 5), font);
    using report::SystemVariable;
    const std::pair<SystemVariable::Kind, QRectF> moments[] = {
        {SystemVariable::Kind::PrintDate, QRectF(141, 1.5, 20, 5)},
        {SystemVariable::Kind::PrintTime, QRectF(162, 1.5, 12, 5)},
        {SystemVariable::Kind::PageNumber, QRectF(kWidth - 11, 1.5, 11, 5)},
    };
    for (const auto& [kind, box] : moments) {
        auto* variable = band.add<SystemVariable>(kind);
        variable->setGeometry(box);
        variable->setFont(font);
        variable->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    //: Before the page number.
    K::label(band, tr("Pag.:"), QRectF(kWidth - 23, 1.5, 11, 5), font, Qt::AlignRight);
}

} // namespace materia_prima
