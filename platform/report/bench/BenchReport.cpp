/*
 * Builds a report and its rows in memory, so that the engine can be measured without a database or
 * image files. The constructor fills the pipeline, hands it to the report and then builds the
 * bands one after another. The kColumns table ties them together: the field list, headings, detail
 * texts and totals are all produced by walking it in the same order. Each walk adds up the widths
 * from 0, which is what keeps a heading, its values and its totals under one another. Positions
 * and sizes are in millimetres.
 */
#include "BenchReport.h"

#include "platform/report/DataText.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Line.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemVariable.h"
#include "platform/report/Total.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <array>

namespace report::bench {

namespace {

// One column of the list, read by the data as well as by the bands. An empty mask means plain
// text, and a mask starting with '#' is what the bands take as the sign of a right-aligned number.
// `total` asks for a total in the group footers and in the summary.
struct Column
{
    const char* heading;
    const char* field;
    double width; // mm
    const char* mask;
    bool total;
};

// 20 columns over the 284 mm of a landscape page's body.
const std::array<Column, 20> kColumns{{
    {"Data", "DATA", 13, "dd/mm/yyyy", false},
    {"Cód.", "CODIGO_FORNECEDOR", 8, "", false},
    {"Fornecedor", "NOME_FORNECEDOR", 30, "", false},
    {"Município", "CIDADE", 20, "", false},
    {"UF", "UF", 5, "", false},
    {"Rastr.", "RASTREADO", 7, "", false},
    {"Qtde", "QTDE", 9, "#,0;-#,0", true},
    {"Peso", "PESO", 14, "#,0.000;-#,0.000", true},
    {"Descrição", "PRODUTO", 22, "", false},
    {"Preço", "PRECO", 11, "#,0.00;-#,0.00", false},
    {"Prazo", "PRAZO", 8, "#,0;-#,0", false},
    {"@ / Cab", "ARROBA_CABECA", 10, "#,0.00;-#,0.00", false},
    {"Valor", "VALOR", 16, "#,0.00;-#,0.00", true},
    {"ICMS", "ICMS", 13, "#,0.00;-#,0.00", true},
    {"Km", "KM", 8, "#,0;-#,0", false},
    {"Vlr Frete", "FRETE", 13, "#,0.00;-#,0.00", true},
    {"Assessor", "ASSESSOR", 16, "", false},
    {"Comissão", "COMISSAO", 12, "#,0.00;-#,0.00", true},
    {"Custo Total", "TOTAL", 16, "#,0.00;-#,0.00", true},
    {"Cabeça", "VALOR_CABECA", 13, "#,0.00;-#,0.00", false},
}};

const QStringList kSexes{QStringLiteral("FÊMEAS"), QStringLiteral("MACHOS"),
                         QStringLiteral("COMPRAS")};
const QStringList kSpecies{QStringLiteral("BOVINOS"), QStringLiteral("BUBALINOS"),
                           QStringLiteral("OVINOS"), QStringLiteral("CAPRINOS")};
const QStringList kCities{QStringLiteral("Campo Grande"), QStringLiteral("Dourados"),
                          QStringLiteral("Três Lagoas"),  QStringLiteral("Corumbá"),
                          QStringLiteral("Ponta Porã"),   QStringLiteral("Aquidauana")};

FontDescription arial(double size, bool bold = false, bool italic = false)
{
    return FontDescription{QStringLiteral("Arial"), size, bold, italic};
}

// Drawn at 240 x 80 pixels, the same 3:1 shape as the 48 x 16 mm box it is placed in. Painting
// text needs a QGuiApplication to exist already.
QImage logo()
{
    QImage image(240, 80, QImage::Format_RGB32);
    image.fill(QColor(0, 70, 140));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("LOGO"));
    return image;
}

} // namespace

// The three fields given to m_data here are only a start: fillData() replaces the whole pipeline
// with one that also has the columns. The report receives the address of the member, which that
// assignment doesn't change. Since m_data is declared before m_report, it is also destroyed after
// it.
BenchReport::BenchReport(int rows)
    : m_data({QStringLiteral("SEXO"), QStringLiteral("ESPECIE"), QStringLiteral("MES")})
{
    fillData(rows);
    m_report.setPipeline(&m_data);
    m_report.page().setA4(PageSetup::Orientation::Landscape);
    buildHeader();
    buildGroups();
    buildDetail();
    buildFooter();
}

void BenchReport::fillData(int rows)
{
    QStringList fields{QStringLiteral("SEXO"), QStringLiteral("ESPECIE"), QStringLiteral("MES")};
    for (const Column& c : kColumns)
        fields << QString::fromLatin1(c.field);
    // The group fields come first, then the columns in table order; the rows below must list their
    // values in exactly this order.
    m_data = MemoryPipeline(fields);

    // Sorted by sex, species and month, as the query would deliver them.
    const int perSex = (rows + int(kSexes.size()) - 1) / int(kSexes.size());
    // The fixed seed makes every run with the same row count produce the same data, so timings can
    // be compared.
    quint32 seed = 12345;
    // A linear congruential generator that relies on unsigned wrap-around at 32 bits. The lowest
    // bits of such a generator repeat after short cycles, so eight of them are shifted out before
    // the remainder is taken. The result lies in 0 to n - 1.
    const auto random = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(n));
    };
    // perSex is the row count divided by three, rounded up, so i / perSex stays within the three
    // names: 10 rows give 4, 4 and 2. With no rows perSex is 0, but then the loop never divides by
    // it.
    for (int i = 0; i < rows; ++i) {
        const int sex = i / perSex;
        const int inSex = i % perSex;
        // Both values grow with inSex, which keeps the rows sorted inside a sex. With 60000 rows
        // perSex is 20000: rows 0 to 4999 are the first species and cover months 1 to 3, and row
        // 5000 starts the second species in month 4.
        const int species = inSex * int(kSpecies.size()) / perSex;
        const int month = (inSex * 12 / perSex) % 12 + 1;
        // Days 1 to 28 exist in each month, so the date is valid whatever the month.
        const QDate date(2024, month, 1 + random(28));
        const int supplier = 1000 + random(900);
        const double qtde = 1 + random(40);
        const double peso = qtde * (400 + random(150)) + random(1000) / 1000.0;
        const double preco = 250 + random(5000) / 100.0;
        // The amounts derive from one another. With qtde 10, peso 4500 and preco 260, valor is
        // 4500 / 15 * 260 = 78000, ICMS is 5460, TOTAL is 85800 and VALOR_CABECA is 8580.
        const double valor = peso / 15.0 * preco;
        // 23 values: the three group fields and then one for each entry of kColumns. A column
        // added to the table needs its value at the same place here. The braces also fix the
        // evaluation order from left to right, so the random() calls inside them keep the data
        // repeatable.
        MemoryPipeline::Row row{kSexes[sex],
                                kSpecies[species],
                                month,
                                QDateTime(date, {}),
                                double(supplier),
                                QStringLiteral("FORNECEDOR %1 AGROPECUÁRIA").arg(supplier),
                                kCities[random(int(kCities.size()))],
                                QStringLiteral("MS"),
                                random(2) ? QStringLiteral("S") : QStringLiteral("N"),
                                qtde,
                                peso,
                                QStringLiteral("BOI GORDO"),
                                preco,
                                double(random(60)),
                                peso / qtde / 15.0,
                                valor,
                                valor * 0.07,
                                double(random(300)),
                                valor * 0.02,
                                QStringLiteral("ASSESSOR %1").arg(random(20)),
                                valor * 0.01,
                                valor * 1.1,
                                valor * 1.1 / qtde};
        m_data.addRow(std::move(row));
    }
}

void BenchReport::buildHeader()
{
    Band& header = m_report.pageHeader();
    header.setHeight(40);
    header.add<Image>(logo())->setGeometry(0, 0, 48, 16);
    auto* title = header.add<Label>(QStringLiteral("Relatório de Teste de Desempenho"));
    title->setFont(arial(16, true));
    title->setGeometry(60, 2, 160, 8);
    const QStringList filters{QStringLiteral("Empresa:"), QStringLiteral("Período:"),
                              QStringLiteral("Fornecedor:"), QStringLiteral("Município:")};
    // Two filters per line: index 3 lands at x = 60 + 80 = 140 and y = 12 + 4 = 16.
    for (int i = 0; i < filters.size(); ++i) {
        auto* label = header.add<Label>(filters[i] + QStringLiteral(" <Todos>"));
        label->setFont(arial(8, false, true));
        label->setGeometry(60 + (i % 2) * 80, 12 + (i / 2) * 4, 78, 4);
    }
    header.add<Shape>(QColor(Qt::lightGray), Qt::black, 0.75)->setGeometry(250, 2, 30, 6);
    auto* code = header.add<Label>(QStringLiteral("ABT010"));
    code->setFont(arial(8, true));
    code->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    code->setGeometry(250, 2, 30, 6);

    header.add<Line>()->setGeometry(0, 33, 284, 1);
    double x = 0;
    for (const Column& c : kColumns) {
        auto* heading = header.add<Label>(QString::fromUtf8(c.heading));
        heading->setFont(arial(6, true));
        // An empty mask has the terminating zero as its first character, so text columns take the
        // left side, as does the date, whose mask starts with 'd'.
        heading->setAlignment(c.mask[0] == '#' ? Qt::AlignRight : Qt::AlignLeft);
        // The box is 1 mm narrower than its column, which leaves a gap to the next one. The first
        // columns start at 0, 13 and 21.
        heading->setGeometry(x, 35, c.width - 1, 3);
        x += c.width;
    }
    header.add<Line>(Line::Position::Bottom)->setGeometry(0, 38, 284, 2);
}

void BenchReport::buildGroups()
{
    const QStringList fields{QStringLiteral("SEXO"), QStringLiteral("ESPECIE"),
                             QStringLiteral("MES")};
    // The groups are added from the outermost to the innermost, matching the sort order of the
    // rows. Only the month group is kept together.
    for (int level = 0; level < fields.size(); ++level) {
        Group* group = m_report.addGroup(fields[level]);
        group->setKeepTogether(level == 2);
        Band& head = group->header();
        head.setHeight(4);
        auto* name = head.add<DataText>(fields[level]);
        name->setFont(arial(8, true, true));
        name->setGeometry(level * 6, 0, 80, 4);

        Band& foot = group->footer();
        foot.setHeight(4);
        foot.add<Line>()->setGeometry(0, 0, 284, 1);
        double x = 0;
        for (const Column& c : kColumns) {
            // Besides the summed columns, PRAZO gets an average, set in regular instead of bold
            // type. QByteArray makes this a comparison of the text; two plain char pointers would
            // be compared by address.
            if (c.total || QByteArray(c.field) == "PRAZO") {
                auto* total =
                    foot.add<Total>(QString::fromLatin1(c.field),
                                    c.total ? Total::Function::Sum : Total::Function::Average);
                // Ties the total to the group whose footer holds it, so each level counts its own
                // rows.
                total->setResetGroup(group);
                total->setDisplayFormat(QString::fromLatin1(c.mask));
                total->setAlignment(Qt::AlignRight);
                total->setFont(arial(6, c.total));
                total->setGeometry(x, 0.5, c.width - 1, 3);
            }
            // Advances for columns without a total too; otherwise the later totals would slide out
            // from under their columns.
            x += c.width;
        }
    }
    Band& summary = m_report.summary();
    summary.setHeight(5);
    auto* label = summary.add<Label>(QStringLiteral("Total"));
    label->setFont(arial(8, true));
    label->setGeometry(0, 0.5, 30, 4);
    double x = 0;
    for (const Column& c : kColumns) {
        // No reset group is set here, unlike in the group footers, and PRAZO has no entry because
        // its `total` is false.
        if (c.total) {
            auto* total = summary.add<Total>(QString::fromLatin1(c.field));
            total->setDisplayFormat(QString::fromLatin1(c.mask));
            total->setAlignment(Qt::AlignRight);
            total->setFont(arial(6, true));
            total->setGeometry(x, 0.5, c.width - 1, 3);
        }
        x += c.width;
    }
}

// Repeated for each data row, so these twenty elements weigh most in the measured time. Band and
// texts share a height of 3.2 mm, which leaves no space between rows.
void BenchReport::buildDetail()
{
    Band& detail = m_report.detail();
    detail.setHeight(3.2);
    double x = 0;
    for (const Column& c : kColumns) {
        auto* text = detail.add<DataText>(QString::fromLatin1(c.field));
        text->setFont(arial(6));
        text->setDisplayFormat(QString::fromLatin1(c.mask));
        if (c.mask[0] == '#')
            text->setAlignment(Qt::AlignRight);
        text->setGeometry(x, 0, c.width - 1, 3.2);
        x += c.width;
    }
}

void BenchReport::buildFooter()
{
    Band& footer = m_report.pageFooter();
    footer.setHeight(6);
    footer.add<Line>()->setGeometry(0, 0, 284, 1);
    auto* maker = footer.add<Label>(QStringLiteral("BREVANTO - Sistemas Corporativos"));
    maker->setFont(FontDescription{QStringLiteral("Verdana"), 9});
    maker->setGeometry(0, 1, 80, 4);
    auto* date = footer.add<SystemVariable>(SystemVariable::Kind::PrintDate);
    date->setFont(arial(10));
    date->setGeometry(150, 1, 25, 4);
    auto* page = footer.add<SystemVariable>(SystemVariable::Kind::PageNofM);
    page->setFont(arial(10));
    page->setAlignment(Qt::AlignRight);
    // The box ends at 224 + 60 = 284, flush with the right end of the line above it.
    page->setGeometry(224, 1, 60, 4);
}

} // namespace report::bench
