// The report's datasets on a small stand-in database: columns, grouping, filters and order.

#include "MateriaPrimaFixture.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/OracleDialect.h"
#include "platform/db/Query.h"
#include "reports/materia_prima/DatasetSql.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"

#include <QFile>
#include <QTest>

#include <functional>

using materia_prima::DatasetSql;
using materia_prima::MateriaPrimaDatasets;

namespace {

// Gives the column names in the order the statement returns them, without moving the cursor. The
// tests compare whole lists, so a renamed, added or reordered column fails them.
QStringList colunas(db::Query& q)
{
    QStringList nomes;
    for (int i = 0; i < q.fieldCount(); ++i)
        nomes << q.column(i).name;
    return nomes;
}

// Reads the current row, so the caller must have placed the cursor. The result goes into a
// comparison of doubles, which tolerates binary rounding but not a missing rounding to cents.
double campo(db::Query& q, const char* nome)
{
    return q.fieldByName(QLatin1String(nome)).asFloat();
}

QString texto(db::Query& q, const char* nome)
{
    return q.fieldByName(QLatin1String(nome)).asString();
}

// Both ends belong to the period: the lot of order 3 and the leather reception fall on 31 March
// and count, while the rows dated 1 April stay out.
const QDate inicio(2024, 3, 1);
const QDate fim(2024, 3, 31);

} // namespace

// Fixture and datasets are rebuilt around each test function and each data row, so a test may
// delete rows or make the database read-only without disturbing the next. A typical test opens a
// dataset for March with setPeriodoEmpresa, abreSintetico or abreAnalitico, then walks the query
// it holds by reference. The expected figures are worked out by hand from the rows that init
// writes, so changing one of those rows shifts totals in several tests.
class TestDatasets : public QObject
{
    Q_OBJECT

    std::unique_ptr<MateriaPrimaFixture> f;
    // Declared after f, so it is destroyed before it if cleanup has not run: the datasets read the
    // database that the fixture sets up.
    std::unique_ptr<MateriaPrimaDatasets> d;

    // Opens the analytic detail for March. The filters go in before the period, because the
    // callers read rows as soon as setPeriodoEmpresa returns. Zero in a numeric filter lets
    // everything through, and so does an empty state or "E".
    void abreAnalitico(double empresa, double fornecedor, double especie, double produto,
                       double cidade, const QString& uf)
    {
        d->setFiltrosAnalitico(fornecedor, especie, produto, cidade, uf);
        MateriaPrimaDatasets::setPeriodoEmpresa(d->analitico(), empresa, inicio, fim);
    }

private slots:
    // March 2024: cows of orders 1 (company 1, 30 days) and 3 (company 1, 10 days) bought by
    // live weight from supplier 100 of Campinas/SP; oxen of order 2 (company 2, no payment
    // form) bought by dead weight from supplier 200 of Uberaba/MG; order 4 in April.
    // Receptions: tallow (900) from 100 and leather (901) from 200 at 18:00 on the last day
    // for company 1, a return ("D") and a purchase ("M") of tallow for company 2, a tallow
    // purchase in April and one without product.
    void init()
    {
        // The fixture comes first, since it provides the database the datasets use, and cadastros
        // fills the master records that the orders and receptions refer to.
        f = std::make_unique<MateriaPrimaFixture>();
        f->cadastros();
        f->ordem(1, 1, false);
        f->formaPagamento(1, 30, 30);
        f->lote(11, 1, QStringLiteral("2024-03-05"), 10);
        // A line is worth weight / 15 * price, an arroba being 15 kg: 450 / 15 * 10 = 300. The 3
        // heads do not enter into the value.
        f->linha(11, 11, QStringLiteral("V"), 3, 450, 10); // 300
        // The last two arguments set the farm and supplier apart from those of the other orders.
        // No formaPagamento call follows, which puts this order's 400 under term 0.
        f->ordem(2, 2, true, true, 0, 0, 2, 200);
        f->lote(21, 2, QStringLiteral("2024-03-10"), 20);
        f->linha(21, 12, QStringLiteral("M"), 2, 300, 20); // 400
        f->ordem(3, 1, false);
        f->formaPagamento(3, 10, 10);
        f->lote(31, 3, QStringLiteral("2024-03-31"), 30);
        f->linha(31, 11, QStringLiteral("V"), 1, 150, 10); // 100
        f->ordem(4, 1, false);
        // One day past the end of the period: an upper limit that let in the following midnight
        // would add this lot and break the slaughter totals.
        f->lote(41, 4, QStringLiteral("2024-04-01"), 40);
        f->linha(41, 12, QStringLiteral("V"), 1, 150, 10);

        f->recepcao(1, QStringLiteral("2024-03-05"), QStringLiteral("R"), 100, 900,
                    QStringLiteral("Sebo"), 1000, 1.5, 30, 9001);
        // The time of day matters: a period that ended at 31 March 00:00 would lose this reception
        // and its 500.
        f->recepcao(1, QStringLiteral("2024-03-31 18:00:00"), QStringLiteral("C"), 200, 901,
                    QStringLiteral("Couro"), 10, 50, 10, 9002);
        f->recepcao(2, QStringLiteral("2024-03-10"), QStringLiteral("D"), 100, 900,
                    QStringLiteral("Sebo"), 100, 1.5, 0, 9003);
        f->recepcao(2, QStringLiteral("2024-03-12"), QStringLiteral("M"), 200, 900,
                    QStringLiteral("Sebo"), 200, 1.5, 45, 9004);
        f->recepcao(1, QStringLiteral("2024-04-01"), QStringLiteral("R"), 100, 900,
                    QStringLiteral("Sebo"), 1, 1.5, 30, 9005);
        // A plain insert that leaves the product and term columns out, so both stay null. It is
        // worth 10 kg * 1 = 10, an amount that shows in a total whether this row was counted.
        f->exec(QStringLiteral(
            "INSERT INTO RECEPCAO_MATERIA_PRIMA (CODIGO_EMPRESA, DATA_RECEPCAO, TIPO_RECEPCAO,"
            " CODIGO_FORNECEDOR, SEQUENCIAL_NOTA_ENTRADA, QTDE_NOTA, PESO_NOTA, VALOR_UNITARIO)"
            " VALUES (1, '2024-03-20', 'R', 100, 9006, 1, 10, 1)"));
        d = std::make_unique<MateriaPrimaDatasets>();
    }

    // Runs after each test, failed ones included. The datasets go before the fixture whose
    // database they read.
    void cleanup()
    {
        d.reset();
        f.reset();
    }

    // Company 0 stands for all of them and has a caption of its own. A number that no company has
    // gives a null name, while the header row itself must still be there.
    void header_data()
    {
        QTest::addColumn<double>("empresa");
        QTest::addColumn<QVariant>("nome");
        QTest::newRow("todas") << 0.0 << QVariant(QStringLiteral("0 - Todas"));
        QTest::newRow("uma") << 1.0 << QVariant(QStringLiteral("1 - Frigorífico Boa Carne"));
        QTest::newRow("inexistente") << 9.0 << QVariant();
    }

    void header()
    {
        QFETCH(double, empresa);
        QFETCH(QVariant, nome);
        db::Query& q = d->relatorio();
        // Sets company and period; the row can be read straight afterwards, with no separate call
        // to open the query.
        MateriaPrimaDatasets::setPeriodoEmpresa(q, empresa, inicio, fim);
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(colunas(q), (QStringList{"P_EMPRESA", "P_PERIODO", "P_USUARIO"}));
        QCOMPARE(q.fieldByName(QStringLiteral("P_EMPRESA")).value(), nome);
        QCOMPARE(texto(q, "P_PERIODO"), QStringLiteral("01/03/2024 a 31/03/2024"));
        QCOMPARE(texto(q, "P_USUARIO"), QStringLiteral("ANALISTA"));
    }

    void slaughterBySexAndSpecies()
    {
        // The reference is taken before the dataset is opened and is used again after the second
        // abreSintetico below: the query object stays the same and its rows are replaced.
        db::Query& q = d->abate();
        d->abreSintetico(0, inicio, fim);
        QCOMPARE(
            colunas(q).join(u','),
            QStringLiteral(
                "ID_GRUPO_ESPECIE,DESCRICAO_GRUPO_ESPECIE,ID_GENERO,SEXO,DESCRICAO_GENERO,CABECAS,"
                "PESO_VIVO,PESO_MORTO,PESO_BRUTO,QUEBRA_RENDIMENTO,PESO_CABECA,ARROBA_CABECA,"
                "VALOR_TOTAL,VALOR_COMPRA_BRUTO,COMISSAO,VALOR_FRETE,VALOR_CABECA,VALOR_ARROBA,"
                "VALOR_PESO,TIPO_SEXO,TOTAL_CABECAS_SEXO,MEDIA_VALOR_CABECA_TOTAL_GERAL,"
                "MEDIA_VALOR_ARROBA_TOTAL_GERAL,MEDIA_VALOR_KG_TOTAL_GERAL"));
        // Order 1 and order 3 merge into one row because they share species and sex; with the oxen
        // that makes two groups, females first.
        QCOMPARE(q.recordCount(), 2);

        // Cows of orders 1 and 3, live weight.
        QCOMPARE(texto(q, "SEXO"), QStringLiteral("F"));
        QCOMPARE(texto(q, "TIPO_SEXO"), QStringLiteral("FÊMEAS"));
        QCOMPARE(texto(q, "DESCRICAO_GRUPO_ESPECIE"), QStringLiteral("Vaca"));
        QCOMPARE(texto(q, "DESCRICAO_GENERO"), QStringLiteral("BOVINOS"));
        QCOMPARE(campo(q, "CABECAS"), 4.0);
        QCOMPARE(campo(q, "TOTAL_CABECAS_SEXO"), 4.0);
        QCOMPARE(campo(q, "PESO_VIVO"), 600.0);
        QCOMPARE(campo(q, "PESO_MORTO"), 0.0);
        // Matches dead weight minus live weight, 0 - 600, as these cows have no dead weight at
        // all.
        QCOMPARE(campo(q, "QUEBRA_RENDIMENTO"), -600.0);
        QCOMPARE(campo(q, "PESO_CABECA"), 150.0);
        // 600 kg over 4 heads is 150 kg a head, and 150 / 15 = 10 arrobas.
        QCOMPARE(campo(q, "ARROBA_CABECA"), 10.0);
        // 300 from order 1 plus 150 / 15 * 10 = 100 from order 3. The figures per head, per arroba
        // and per kilogram below all divide this 400.
        QCOMPARE(campo(q, "VALOR_TOTAL"), 400.0);
        QCOMPARE(campo(q, "VALOR_CABECA"), 100.0);
        QCOMPARE(campo(q, "VALOR_ARROBA"), 10.0);
        // 400 / 600 is 0.6667, so the dataset itself must round to two decimals; the comparison
        // would not accept the unrounded value.
        QCOMPARE(campo(q, "VALOR_PESO"), 0.67);
        // Over both groups: 800 for 6 heads and 900 kg.
        QCOMPARE(campo(q, "MEDIA_VALOR_CABECA_TOTAL_GERAL"), 133.33);
        // 900 kg are 60 arrobas and 800 / 60 = 13.33. Live and dead kilograms are added together
        // for this average.
        QCOMPARE(campo(q, "MEDIA_VALOR_ARROBA_TOTAL_GERAL"), 13.33);
        QCOMPARE(campo(q, "MEDIA_VALOR_KG_TOTAL_GERAL"), 0.89);

        // Oxen of order 2, dead weight: no yield loss without live weight.
        q.next();
        QCOMPARE(texto(q, "TIPO_SEXO"), QStringLiteral("MACHOS"));
        QCOMPARE(campo(q, "PESO_MORTO"), 300.0);
        QCOMPARE(campo(q, "PESO_VIVO"), 0.0);
        QCOMPARE(campo(q, "QUEBRA_RENDIMENTO"), 0.0);
        QCOMPARE(campo(q, "TOTAL_CABECAS_SEXO"), 2.0);
        // The averages over both groups are repeated on each group's row, so this is the same
        // 133.33 as on the cows' row.
        QCOMPARE(campo(q, "MEDIA_VALOR_CABECA_TOTAL_GERAL"), 133.33);

        d->abreSintetico(2, inicio, fim);
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(texto(q, "SEXO"), QStringLiteral("M"));
        // The overall average follows the company filter: with order 2 alone it is 400 / 2 = 200.
        QCOMPARE(campo(q, "MEDIA_VALOR_CABECA_TOTAL_GERAL"), 200.0);
    }

    void purchasesByProduct()
    {
        db::Query& q = d->compras();
        MateriaPrimaDatasets::setPeriodoEmpresa(q, 0, inicio, fim);
        QCOMPARE(colunas(q).join(u','),
                 QStringLiteral(
                     "SEQUENCIAL_PRODUTO,CODIGO_PRODUTO,DESCRICAO_PRODUTO,QTDE_NOTA,PESO_NOTA,"
                     "VALOR_NOTA,"
                     "QTDE_RECEPCAO,PESO_RECEPCAO,VALOR_RECEPCAO,QTDE_DIFERENCA,PESO_DIFERENCA,"
                     "VALOR_DIFERENCA"));
        // Keying by description makes the check independent of row order. It also proves the
        // grouping: tallow is 1000 * 1.5 + 200 * 1.5 = 1800, and if it came as two rows the second
        // would overwrite the first.
        QMap<QString, double> valorNota;
        for (; !q.eof(); q.next())
            valorNota[texto(q, "DESCRICAO_PRODUTO")] = campo(q, "VALOR_NOTA");
        // The reception without product forms a group of its own.
        QCOMPARE(valorNota,
                 (QMap<QString, double>{{QString(), 10}, {"Couro", 500}, {"Sebo", 1800}}));

        MateriaPrimaDatasets::setPeriodoEmpresa(q, 2, inicio, fim);
        QCOMPARE(q.recordCount(), 1);
        // Company 2 also has a return of 100 kg of tallow; the weight would be 300 if that were
        // counted as a purchase.
        QCOMPARE(campo(q, "PESO_NOTA"), 200.0);
        QCOMPARE(campo(q, "VALOR_RECEPCAO"), 300.0);
        QCOMPARE(campo(q, "VALOR_DIFERENCA"), 0.0);
    }

    // One row per term, longest first; a slaughter without payment form and a reception
    // without term count as term 0.
    void valuesByPaymentTerm()
    {
        db::Query& q = d->valorPorPrazo();
        d->abreSintetico(0, inicio, fim);
        QCOMPARE(colunas(q),
                 (QStringList{"VALOR_ABATE", "VALOR_COMPRA", "VALOR_RESUMO", "VALOR_TOTAL_ABATE",
                              "VALOR_TOTAL_COMPRA", "VALOR_TOTAL_RESUMO", "PRAZO_MEDIO"}));
        // Each entry is term, slaughter value, purchase value. Term 45 has purchases alone, so a
        // term found on one side must still give a row with zero on the other. Term 0 joins the
        // oxen's 400 with the 10 of the reception without term.
        const QList<QList<double>> esperado{
            {45, 0, 300}, {30, 300, 1500}, {10, 100, 500}, {0, 400, 10}};
        // Checked before the walk, because the loop below follows the expected entries and would
        // not notice extra rows at the end.
        QCOMPARE(q.recordCount(), esperado.size());
        for (const QList<double>& linha : esperado) {
            QCOMPARE(campo(q, "PRAZO_MEDIO"), linha[0]);
            QCOMPARE(campo(q, "VALOR_ABATE"), linha[1]);
            QCOMPARE(campo(q, "VALOR_COMPRA"), linha[2]);
            QCOMPARE(campo(q, "VALOR_RESUMO"), linha[1] + linha[2]);
            // The totals are those of the whole period, repeated on each row: 300 + 100 + 400 =
            // 800 for slaughter and 300 + 1500 + 500 + 10 = 2310 for purchases.
            QCOMPARE(campo(q, "VALOR_TOTAL_ABATE"), 800.0);
            QCOMPARE(campo(q, "VALOR_TOTAL_COMPRA"), 2310.0);
            QCOMPARE(campo(q, "VALOR_TOTAL_RESUMO"), 3110.0);
            q.next();
        }
    }

    // The purchases section, the summary by term and the analytic detail count the same
    // receptions: the whole last day, and only the reception types of a purchase.
    void receptionsCountAlikeEverywhere()
    {
        MateriaPrimaDatasets::setPeriodoEmpresa(d->compras(), 0, inicio, fim);
        d->abreSintetico(0, inicio, fim);
        abreAnalitico(0, 0, 0, 0, 0, QString());

        double compras = 0;
        for (db::Query& q = d->compras(); !q.eof(); q.next())
            compras += campo(q, "VALOR_NOTA");
        QCOMPARE(compras, 2310.0);
        QCOMPARE(campo(d->valorPorPrazo(), "VALOR_TOTAL_COMPRA"), 2310.0);

        // Type "C" marks the purchase rows, which separates them from the slaughter rows of the
        // same dataset. The date is overwritten on each pass, so what remains is that of the last
        // row.
        QStringList notas;
        QDateTime ultima;
        for (db::Query& q = d->analitico(); !q.eof(); q.next()) {
            if (texto(q, "TIPO") == QStringLiteral("C"))
                notas << texto(q, "NOTA");
            ultima = q.fieldByName(QStringLiteral("DATA")).asDateTime();
        }
        // Date order, not invoice order: 5, 12 and 31 March. Invoice 9006 has no product and is
        // absent from the detail, although its 10 is part of the 2310 above.
        QCOMPARE(notas, (QStringList{"9001", "9004", "9002"}));
        // The detail keeps the time of day; a date cut to midnight would fail here.
        QCOMPARE(ultima, QDateTime(QDate(2024, 3, 31), QTime(18, 0)));
    }

    // Checks the detail's columns, the order of its sections, and the totals on its first and last
    // rows. The totals named SEXO belong to the row's section, those named GERAL to the whole
    // result.
    void analyticSections()
    {
        abreAnalitico(0, 0, 0, 0, 0, QStringLiteral("E"));
        db::Query& q = d->analitico();
        QStringList esperadas{"SEXO",
                              "CODIGO_EMPRESA",
                              "DATA",
                              "CODIGO_FORNECEDOR",
                              "NOTA",
                              "NOME_FORNECEDOR",
                              "CIDADE_FORNECEDOR",
                              "UF_FORNECEDOR",
                              "RASTREADO",
                              "SEQUENCIAL_PRODUTO",
                              "DESCRICAO_PRODUTO",
                              "NUMERO_NOTA_ENTRADA",
                              "QTDE_NOTA",
                              "PESO_NOTA",
                              "QTDE_RECEPCAO",
                              "PESO_RECEPCAO",
                              "VALOR_ICMS",
                              "VALOR_FRETE",
                              "TOTAL",
                              "VALOR_UNITARIO",
                              "PRAZO_MEDIO",
                              "TIPO",
                              "ARROBA_CABECA",
                              "VALOR_COMPRA",
                              "KM_NEGOCIADO",
                              "ASSESSOR",
                              "COMISSAO",
                              "VALOR_CABECA",
                              "VALOR_ARROBA",
                              "VALOR_KG",
                              "VALOR_COMPRA_BRUTO",
                              "P_USUARIO",
                              "CODIGO_PRODUTO"};
        // The scope is the outer loop: the 13 totals by sex come first, then the same 13 for the
        // whole result.
        for (const char* escopo : {"SEXO", "GERAL"})
            for (const char* nome :
                 {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "ARROBA_CABECA", "VALOR_COMPRA_BRUTO",
                  "KM_NEGOCIADO", "VALOR_FRETE", "COMISSAO", "TOTAL", "VALOR_CABECA",
                  "VALOR_ARROBA", "VALOR_KG", "VALOR_ICMS"})
                esperadas << QStringLiteral("%1_TOTAL_%2")
                                 .arg(QLatin1String(nome), QLatin1String(escopo));
        esperadas << "QUEBRA";
        // Here the nesting is reversed, giving each average by sex and then overall before the
        // next average. Swapping the loops would change the expected column order.
        for (const char* media : {"CABECA", "ARROBA", "KG"})
            for (const char* escopo : {"SEXO", "GERAL"})
                esperadas << QStringLiteral("MEDIA_VALOR_%1_TOTAL_%2")
                                 .arg(QLatin1String(media), QLatin1String(escopo));
        QCOMPARE(colunas(q), esperadas);

        // Sections come as females, males, purchases, and rows within a section by date. Slaughter
        // rows show their order's number as the invoice in this data, so order 3 precedes order 2.
        QStringList secoes;
        for (; !q.eof(); q.next())
            secoes << texto(q, "QUEBRA") + u' ' + texto(q, "NOTA");
        QCOMPARE(secoes, (QStringList{"FÊMEAS ABATIDAS 1", "FÊMEAS ABATIDAS 3", "MACHOS ABATIDOS 2",
                                      "COMPRAS 9001", "COMPRAS 9004", "COMPRAS 9002"}));

        // Cows: 4 heads, 600 kg, cost 400; all rows: 9 heads and units.
        q.first();
        QCOMPARE(texto(q, "CODIGO_PRODUTO"), QStringLiteral("0"));
        QCOMPARE(texto(q, "P_USUARIO"), QStringLiteral("ANALISTA"));
        QCOMPARE(campo(q, "QUANTIDADE_TOTAL_SEXO"), 4.0);
        // 4 cows, 2 oxen and 3 receptions, each reception counting as one unit whatever its
        // weight.
        QCOMPARE(campo(q, "QUANTIDADE_TOTAL_GERAL"), 9.0);
        QCOMPARE(campo(q, "MEDIA_VALOR_CABECA_TOTAL_SEXO"), 100.0);
        QCOMPARE(campo(q, "MEDIA_VALOR_ARROBA_TOTAL_SEXO"), 10.0);
        // This one belongs to the row and not to the section: order 1 has 450 kg for 3 heads, 150
        // kg each, which is 10 arrobas.
        QCOMPARE(campo(q, "ARROBA_CABECA"), 10.0);
        while (!q.eof()) // the lines are read forward only; past the end the last one stays
            q.next();
        // Purchases have no sex, so the null itself forms their group, and the totals by sex
        // checked below are those of the purchases section.
        QVERIFY(q.fieldByName(QStringLiteral("SEXO")).isNull());
        QCOMPARE(texto(q, "CODIGO_PRODUTO"), QStringLiteral("901"));
        QCOMPARE(texto(q, "NOME_FORNECEDOR"), QStringLiteral("Agropecuária Triângulo"));
        QCOMPARE(campo(q, "VALOR_COMPRA_BRUTO"), 500.0);
        QCOMPARE(campo(q, "VALOR_CABECA"), 500.0); // (total + freight) per unit
        QCOMPARE(campo(q, "QUANTIDADE_TOTAL_SEXO"), 3.0);
        // 1500 + 300 + 500 over 1000 + 200 + 10 kg. The average below is 2300 / 1210 = 1.9008,
        // rounded to 1.9.
        QCOMPARE(campo(q, "VALOR_COMPRA_BRUTO_TOTAL_SEXO"), 2300.0);
        QCOMPARE(campo(q, "PESO_TOTAL_SEXO"), 1210.0);
        QCOMPARE(campo(q, "MEDIA_VALOR_KG_TOTAL_SEXO"), 1.9);
    }

    void analyticFilters_data()
    {
        QTest::addColumn<double>("empresa");
        QTest::addColumn<double>("fornecedor");
        QTest::addColumn<double>("especie");
        QTest::addColumn<double>("produto");
        QTest::addColumn<double>("cidade");
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QStringList>("notas");
        // The reception without product (9006) never passes, not even for product 0.
        const QStringList todas{"1", "3", "2", "9001", "9004", "9002"};
        QTest::newRow("zero em tudo, todos os estados")
            << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << "E" << todas;
        QTest::newRow("estado vazio é todos") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << "" << todas;
        QTest::newRow("empresa") << 2.0 << 0.0 << 0.0 << 0.0 << 0.0 << "E"
                                 << QStringList{"2", "9004"};
        QTest::newRow("fornecedor")
            << 0.0 << 100.0 << 0.0 << 0.0 << 0.0 << "E" << QStringList{"1", "3", "9001"};
        // Species 2 removes the cows of orders 1 and 3 but leaves the receptions alone, as they
        // have no species. The product filter in the next row works the other way round and leaves
        // the slaughter rows alone.
        QTest::newRow("espécie só no abate")
            << 0.0 << 0.0 << 2.0 << 0.0 << 0.0 << "E" << QStringList{"2", "9001", "9004", "9002"};
        QTest::newRow("produto só na matéria-prima")
            << 0.0 << 0.0 << 0.0 << 901.0 << 0.0 << "E" << QStringList{"1", "3", "2", "9002"};
        QTest::newRow("município")
            << 0.0 << 0.0 << 0.0 << 0.0 << 20.0 << "E" << QStringList{"2", "9004", "9002"};
        QTest::newRow("estado") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << "MG"
                                << QStringList{"2", "9004", "9002"};
        // The state is matched regardless of case: "sp" finds the rows of supplier 100, from
        // Campinas.
        QTest::newRow("estado em minúsculas")
            << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << "sp" << QStringList{"1", "3", "9001"};
        QTest::newRow("nada passa") << 0.0 << 999.0 << 0.0 << 0.0 << 0.0 << "E" << QStringList{};
    }

    void analyticFilters()
    {
        QFETCH(double, empresa);
        QFETCH(double, fornecedor);
        QFETCH(double, especie);
        QFETCH(double, produto);
        QFETCH(double, cidade);
        QFETCH(QString, uf);
        QFETCH(QStringList, notas);
        // The list is compared in order, so each row of data checks the sorting as well as the
        // filter.
        abreAnalitico(empresa, fornecedor, especie, produto, cidade, uf);
        QStringList obtidas;
        for (db::Query& q = d->analitico(); !q.eof(); q.next())
            obtidas << texto(q, "NOTA");
        QCOMPARE(obtidas, notas);
    }

    void rangesStoredWhenEmpty()
    {
        // With no ranges stored, this call writes the five defaults and opens the dataset on them.
        // The ranges include both ends and each begins one day after the last one ended, so a term
        // from 0 to 9999 falls into exactly one.
        d->carregaPrazos();
        db::Query& q = d->prazoPagamento();
        QCOMPARE(colunas(q), (QStringList{"DESCRICAO", "VALOR_INICIAL", "VALOR_FINAL", "LINHA"}));
        QStringList faixas;
        for (; !q.eof(); q.next())
            faixas << QStringLiteral("%1 %2-%3")
                          .arg(texto(q, "DESCRICAO"), texto(q, "VALOR_INICIAL"),
                               texto(q, "VALOR_FINAL"));
        QCOMPARE(faixas, (QStringList{"À Vista 0-0", "5 Dias 1-5", "10 Dias 6-10", "28 Dias 11-28",
                                      "Acima de 28 Dias 29-9999"}));
        // Committed: another connection sees them.
        sqlite3* outra = nullptr;
        // A bare SQLite handle on the same file sees committed rows only; an insert left in an
        // open transaction would not be counted.
        QCOMPARE(sqlite3_open(f->path.toUtf8().constData(), &outra), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(outra, "SELECT COUNT(*) FROM PARAM_REPORTING_MATERIAPRIMA", -1, &s,
                           nullptr);
        QCOMPARE(sqlite3_step(s), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(s, 0), 5);
        // The statement must be finalized before the close: SQLite refuses to close a connection
        // with a live statement, and an unfinished read could block the delete that follows.
        sqlite3_finalize(s);
        sqlite3_close(outra);

        // Stored ranges stay as they are.
        f->exec(QStringLiteral("DELETE FROM PARAM_REPORTING_MATERIAPRIMA;"
                               "INSERT INTO PARAM_REPORTING_MATERIAPRIMA VALUES ('Longo', 31, "
                               "999), ('Curto', 0, 30)"));
        // Two rows and not seven show that the defaults are not added to existing ranges. "Curto"
        // was inserted second but comes first, so the order is that of the initial value.
        d->carregaPrazos();
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(texto(q, "DESCRICAO"), QStringLiteral("Curto"));
    }

    // Storing the default ranges is the only write of opening the report: a refusal says so,
    // with the engine's own words after it.
    void rangesThatCannotBeStoredSaySo()
    {
        f->exec(QStringLiteral("PRAGMA query_only = ON"));
        try {
            d->carregaPrazos();
            QFAIL("stored on a read-only database");
        } catch (const db::DatabaseError& e) {
            QCOMPARE(e.message(), QStringLiteral("Cannot store the default payment-term ranges: "
                                                 "attempt to write a readonly database"));
        }
    }

    // The ERP's server gets its own spelling of every engine-dependent piece.
    void oracleStatements()
    {
        // The dialect alone produces the text, so no Oracle server is needed. The lists are joined
        // with spaces so that a phrase broken over two lines is still found.
        const db::OracleDialect oracle;
        const QStringList textos{DatasetSql::relatorio(oracle).join(u' '),
                                 DatasetSql::abate(oracle).join(u' '),
                                 DatasetSql::compras(oracle).join(u' '),
                                 DatasetSql::valorPorPrazo(oracle).join(u' '),
                                 DatasetSql::resumoPorPrazoPagamento(oracle).join(u' '),
                                 DatasetSql::analitico(oracle).join(u' '),
                                 DatasetSql::prazoPagamento(oracle).join(u' '),
                                 DatasetSql::prazosPadrao(oracle).join(u' ')};
        // LIMIT and strftime belong to SQLite, and Oracle rejects a ROW_NUMBER whose OVER clause
        // has no ordering.
        for (const QString& sql : textos) {
            for (const char* alheio :
                 {"mp_", "LIMIT", "CROSS JOIN ORVEX", "strftime", "ROW_NUMBER() OVER ()"})
                QVERIFY2(!sql.contains(QLatin1String(alheio)), alheio);
        }
        // The indexes follow the order of the list above: 0 is the header, 7 the default ranges.
        // Inserting a statement in between moves them.
        QVERIFY(textos[0].endsWith(QLatin1String("FROM DUAL")));
        // Storing the defaults is a single PL/SQL block that takes the table lock as its first
        // step and commits as its last.
        QVERIFY(textos[7].startsWith(QLatin1String("BEGIN LOCK TABLE")));
        QVERIFY(textos[7].endsWith(QLatin1String("COMMIT; END;")));
    }

    // The ERP's server receives each statement exactly as the reference text under oracle/,
    // line by line: whatever the embedded engine's rendering becomes, Oracle's stays put.
    void oracleStatementsAsTheServerReceivesThem_data()
    {
        QTest::addColumn<QString>("arquivo");
        // The column type must match exactly what std::function deduces from the functions below;
        // QTest checks the type of each value at run time, so a changed signature has to be
        // changed here too.
        QTest::addColumn<std::function<QStringList(const db::Dialect&)>>("instrucao");
        QTest::newRow("Q_Relatorio") << "Q_Relatorio" << std::function(&DatasetSql::relatorio);
        QTest::newRow("Q_Abate") << "Q_Abate" << std::function(&DatasetSql::abate);
        QTest::newRow("Q_Compras") << "Q_Compras" << std::function(&DatasetSql::compras);
        QTest::newRow("Q_ValorPorPrazo")
            << "Q_ValorPorPrazo" << std::function(&DatasetSql::valorPorPrazo);
        QTest::newRow("Q_ResumoPorPrazoPagamento")
            << "Q_ResumoPorPrazoPagamento" << std::function(&DatasetSql::resumoPorPrazoPagamento);
        QTest::newRow("Q_Analitico") << "Q_Analitico" << std::function(&DatasetSql::analitico);
        QTest::newRow("Q_PrazoPagamento")
            << "Q_PrazoPagamento" << std::function(&DatasetSql::prazoPagamento);
        // The file name differs from the row name here, since this statement stores ranges and has
        // no dataset of its own.
        QTest::newRow("default ranges")
            << "PrazosPadrao" << std::function(&DatasetSql::prazosPadrao);
    }

    void oracleStatementsAsTheServerReceivesThem()
    {
        QFETCH(QString, arquivo);
        QFETCH(std::function<QStringList(const db::Dialect&)>, instrucao);
        QFile referencia(QStringLiteral(":/oracle/%1.sql").arg(arquivo));
        QVERIFY2(referencia.open(QIODevice::ReadOnly), qPrintable(referencia.fileName()));
        // Splitting on the line feed alone keeps a carriage return as part of its line, so a
        // reference file saved with Windows line ends would fail the comparison.
        const QStringList esperadas = QString::fromUtf8(referencia.readAll()).split(u'\n');
        // The reference file ends with a line break; the statement does not.
        const QStringList linhas = instrucao(db::OracleDialect()) + QStringList{QString()};
        // Comparing the sizes first keeps the index below within both lists; a failed QCOMPARE
        // leaves the test at once.
        QCOMPARE(linhas.size(), esperadas.size());
        for (qsizetype i = 0; i < linhas.size(); ++i)
            QCOMPARE(linhas[i], esperadas[i]);
    }
};

// The tests need no window system, so a core application without a GUI is enough to run them.
QTEST_GUILESS_MAIN(TestDatasets)
#include "test_datasets.moc"
