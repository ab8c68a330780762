#pragma once

// What the tests of the report layouts share: the March 2024 movement they print, the poppler
// tools that read the PDF back, and the copies kept for a person to look at.

#include "MateriaPrimaFixture.h"

#include "platform/db/Query.h"
#include "platform/format/FormatSettings.h"
#include "platform/report/Document.h"
#include "platform/report/PdfDevice.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <vector>

namespace layout_testkit {

// Output of a poppler tool, or a null string when the tool is not installed.
inline QString runTool(const QString& program, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline bool hasPoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The PDF's text with its layout kept, pages separated by form feeds.
inline QString pdfText(const QString& file)
{
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

// The PDF's bookmarks as a PDF reader lists them, "title: page" each, read back by qpdf; a
// null list when qpdf is not installed.
inline QStringList pdfBookmarks(const QString& file)
{
    const QString json =
        runTool(QStringLiteral("qpdf"),
                {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), file});
    if (json.isNull())
        return {};
    QStringList out{QStringLiteral("bookmarks:")};
    const QJsonArray outlines =
        QJsonDocument::fromJson(json.toUtf8()).object().value(QStringLiteral("outlines")).toArray();
    for (const QJsonValue& entry : outlines)
        out << QStringLiteral("%1: %2").arg(
            entry[QStringLiteral("title")].toString(),
            QString::number(entry[QStringLiteral("destpageposfrom1")].toInt()));
    return out;
}

// Texts printed over each other or into their neighbours (a figure run into the next column,
// a caption written over the next one) and texts cut at their box, as "page n: ...". Each text
// is measured as drawn, with the document's own fonts.
inline QStringList crowdedTexts(const report::Document& document)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(28346); // 720 dpi
    device.setDotsPerMeterY(28346);
    const double scale = 72.0 / device.logicalDpiX();
    QStringList problems;
    for (int p = 0; p < document.pageCount(); ++p) {
        const auto held = document.page(p);
        const report::Page& page = *held;
        std::vector<std::pair<QString, QRectF>> drawn;
        for (const report::PageItem& item : page.items()) {
            if (item.kind != report::PageItem::Text || item.variable != 0)
                continue;
            const QString text = page.text(item).toString();
            if (item.flags & report::PageItem::ClipToBox)
                problems << QStringLiteral("page %1: %2 cut").arg(p + 1).arg(text);
            const QFontMetricsF metrics(document.fonts().font(item.font), &device);
            const auto& font = document.fonts().metrics(item.font);
            const double width = metrics.horizontalAdvance(text) * scale;
            // Neighbours must keep a hair's breadth apart; rows may touch.
            drawn.emplace_back(text, QRectF(item.originX - 0.25, item.baseline - font.ascent + 0.5,
                                            width + 0.5, font.ascent + font.descent - 1));
        }
        for (size_t i = 0; i < drawn.size(); ++i) {
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                if (drawn[i].second.intersects(drawn[j].second))
                    problems << QStringLiteral("page %1: %2 / %3")
                                    .arg(p + 1)
                                    .arg(drawn[i].first, drawn[j].first);
            }
        }
    }
    return problems;
}

// Right-aligned texts that end nearer than `paddingMm` to the stroke of the vertical rule at
// their right, as "page n: text" with the gap: a figure must keep the cell's padding from the
// rule whichever side of the boundary the rule is stroked on. Each text is measured as drawn.
inline QStringList figuresNearRules(const report::Document& document, double paddingMm)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(28346); // 720 dpi
    device.setDotsPerMeterY(28346);
    const double scale = 72.0 / device.logicalDpiX();
    const double padding = paddingMm * 72 / 25.4;
    constexpr double kTolerance = 0.02; // points
    QStringList problems;
    for (int p = 0; p < document.pageCount(); ++p) {
        const auto held = document.page(p);
        const report::Page& page = *held;
        for (const report::PageItem& item : page.items()) {
            if (item.kind != report::PageItem::Text || item.variable != 0)
                continue;
            const QFontMetricsF metrics(document.fonts().font(item.font), &device);
            const QString text = page.text(item).toString();
            const double end = item.originX + metrics.horizontalAdvance(text) * scale;
            const bool rightAligned = item.originX > item.x + kTolerance &&
                                      std::abs(end - (double(item.x) + item.w)) < 0.1;
            if (!rightAligned)
                continue;
            double nearest = 1e9;
            for (const report::PageItem& rule : page.items()) {
                if (rule.kind != report::PageItem::Line || rule.w != 0 || rule.y > item.baseline ||
                    rule.y + rule.h < item.baseline)
                    continue;
                const double stroke = double(rule.x) - rule.penWidth / 2;
                if (stroke > end - kTolerance)
                    nearest = std::min(nearest, stroke - end);
            }
            if (nearest < padding - kTolerance)
                problems << QStringLiteral("page %1: %2 %3 mm from the rule")
                                .arg(p + 1)
                                .arg(text)
                                .arg(nearest * 25.4 / 72, 0, 'f', 2);
        }
    }
    return problems;
}

// Texts as laid out on page `index`, in painting order, page numbers written in.
inline QStringList texts(const report::Document& document, int index)
{
    return document.pageTexts(index);
}

inline QStringList allTexts(const report::Document& document)
{
    QStringList out;
    for (int i = 0; i < document.pageCount(); ++i)
        out << texts(document, i);
    return out;
}

// The text items of the document printing exactly `text`.
inline std::vector<const report::PageItem*> find(const report::Document& document,
                                                 const QString& text, int* pageIndex = nullptr)
{
    std::vector<const report::PageItem*> found;
    for (int i = 0; i < document.pageCount(); ++i) {
        const auto held = document.page(i);
        const report::Page& page = *held;
        for (const report::PageItem& item : page.items()) {
            if (item.kind == report::PageItem::Text &&
                page.displayText(item, document.printedPageCount()) == text) {
                found.push_back(&item);
                if (pageIndex)
                    *pageIndex = i;
            }
        }
    }
    return found;
}

// Filled black boxes on a page: the title bars of the sections.
inline int blackBars(const report::Document& document, int index)
{
    int n = 0;
    for (const auto held = document.page(index); const report::PageItem& item : held->items())
        n += item.kind == report::PageItem::Rect && item.fill == qRgb(0, 0, 0) ? 1 : 0;
    return n;
}

inline QString formatted(double value, const QString& mask)
{
    return format::FormatSettings::instance().formatMask(value, mask);
}

inline double sum(db::Query& query, const char* field)
{
    double total = 0;
    for (query.first(); !query.eof(); query.next())
        total += query.fieldByName(QLatin1String(field)).asFloat();
    return total;
}

inline QVariant firstValue(db::Query& query, const char* field)
{
    query.first();
    return query.fieldByName(QLatin1String(field)).value();
}

inline QString screenshotDir()
{
    return qEnvironmentVariable("MP_SCREENSHOT_DIR");
}

// Writes the document as NAME.pdf into `dir` and returns the file. When MP_SCREENSHOT_DIR is
// set the PDF and a PNG of its first page are copied there too.
inline QString writePdf(const report::Document& document, const QString& dir, const QString& name)
{
    const QString file = QDir(dir).filePath(name + QStringLiteral(".pdf"));
    report::PdfDevice(document).write(file);
    const QString shots = screenshotDir();
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        const QString copy = QDir(shots).filePath(name + QStringLiteral(".pdf"));
        QFile::remove(copy);
        QFile::copy(file, copy);
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-f"),
                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                 QStringLiteral("-png"), QStringLiteral("-singlefile"), file,
                 QDir(shots).filePath(name)});
    }
    return file;
}

// The document's outline as "title: page" rows, and the bookmarks of its PDF (written as NAME.pdf
// into `dir`) read back the same way; the bookmarks are empty when qpdf is not installed.
inline std::pair<QStringList, QStringList>
outlineAndBookmarks(const report::Document& document, const QString& dir, const QString& name)
{
    QStringList outline{QStringLiteral("bookmarks:")};
    for (const report::Document::OutlineEntry& entry : document.outline())
        outline << QStringLiteral("%1: %2").arg(entry.title, QString::number(entry.page + 1));
    return {outline, pdfBookmarks(writePdf(document, dir, name))};
}

// March 2024 for company 1, heads and weights multiplied by `scale` and cattle prices by
// `price` (a small plant with 1 and 1; a large plant's month at R$ 300 the arroba, with
// weights in the tens of millions of kg and values in the billions, with 25000 and 30):
// - cows of order 1 (30 days, agent 501, ICMS 12 %) on 5 March and buffalo cows of order 3
//   (10 days) on 31 March, so the females have two rows; oxen of order 2 (10000 days, beyond
//   every range) bought by dead weight on 10 March;
// - receptions of tallow (900), leather (901) and bone meal (902), and a product (903) whose
//   reception has neither quantity nor weight, with heads, weights and quantities
//   multiplied by `scale`.
inline void marco2024(MateriaPrimaFixture& f, double scale = 1, double price = 1)
{
    f.cadastros();
    f.exec(QStringLiteral(
        "INSERT INTO GENERO (ID_GENERO, DESCRICAO) VALUES (2, 'BUBALINOS');"
        "INSERT INTO ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ID_GENERO) VALUES"
        " (3, 'Búfala', 'F', 2);"
        "INSERT INTO CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, ID_ESPECIE_GADO, DESCRICAO)"
        " VALUES (13, 3, 'Búfala Classe A')"));
    f.ordem(1, 1, false, true, 0, 501, 1, 100, 12);
    f.formaPagamento(1, 30, 30);
    f.lote(11, 1, QStringLiteral("2024-03-05"), 10);
    f.linha(11, 11, QStringLiteral("V"), 3 * scale, 451 * scale, 10.07 * price);
    f.linha(11, 11, QStringLiteral("V"), 2 * scale, 333.3 * scale, 9.99 * price);
    f.ordem(2, 1, true, true, 0, 0, 2, 200);
    f.formaPagamento(2, 10000, 10000);
    f.lote(21, 2, QStringLiteral("2024-03-10"), 20);
    f.linha(21, 12, QStringLiteral("M"), 2 * scale, 301.7 * scale, 20.13 * price);
    f.ordem(3, 1, false, true, 0, 0, 1, 100);
    f.formaPagamento(3, 10, 10);
    f.lote(31, 3, QStringLiteral("2024-03-31"), 30);
    f.linha(31, 13, QStringLiteral("V"), 4 * scale, 1602.4 * scale, 9.5 * price);

    const auto recepcao = [&](const char* data, const char* tipo, int fornecedor, int produto,
                              const char* descricao, double qtde, double peso, double preco,
                              double prazo) {
        f.exec(QStringLiteral(
                   "INSERT INTO RECEPCAO_MATERIA_PRIMA (CODIGO_EMPRESA, DATA_RECEPCAO,"
                   " TIPO_RECEPCAO, CODIGO_FORNECEDOR, CODIGO_PRODUTO, SEQUENCIAL_PRODUTO,"
                   " DESCRICAO_PRODUTO, SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA_ENTRADA, QTDE_NOTA,"
                   " PESO_NOTA, QTDE_RECEPCAO, PESO_RECEPCAO, VALOR_UNITARIO, VALOR_ICMS, FRETE,"
                   " VALOR_TOTAL, PRAZO_MEDIO) VALUES (1, '%1', '%2', %3, %4, %4, '%5', 0, 0, %6,"
                   " %7, %6, %7, %8, 0, 0, %9, %10)")
                   .arg(QLatin1String(data), QLatin1String(tipo))
                   .arg(fornecedor)
                   .arg(produto)
                   .arg(QString::fromUtf8(descricao))
                   .arg(MateriaPrimaFixture::n(qtde), MateriaPrimaFixture::n(peso),
                        MateriaPrimaFixture::n(preco), MateriaPrimaFixture::n(peso * preco),
                        MateriaPrimaFixture::n(prazo)));
    };
    recepcao("2024-03-05", "R", 100, 900, "Sebo", 1 * scale, 1000.5 * scale, 1.37, 30);
    recepcao("2024-03-12", "C", 200, 901, "Couro salgado", 1 * scale, 10.3 * scale, 50.7, 7);
    recepcao("2024-03-20", "M", 200, 902, "Farinha de osso", 3 * scale, 2500 * scale, 0.83, 0);
    recepcao("2024-03-21", "R", 100, 903, "Produto sem movimento", 0, 0, 2.5, 0);
}

} // namespace layout_testkit
