// The slaughter purchase lines: joins, shares of the order, freight, commission and taxes.

#include "MateriaPrimaFixture.h"

#include "platform/db/Query.h"
#include "reports/materia_prima/AbateAnaliticoSql.h"

#include <QTest>

using materia_prima::AbateAnaliticoSql;

class TestAbateAnalitico : public QObject
{
    Q_OBJECT

    std::unique_ptr<MateriaPrimaFixture> f;

    // The lines of the period for every company, in the order they were stored.
    std::unique_ptr<db::Query> linhas(const QDate& de = QDate(2024, 3, 1),
                                      const QDate& ate = QDate(2024, 3, 31))
    {
        auto q = std::make_unique<db::Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        QStringList sql{QStringLiteral("SELECT V.* FROM (")};
        sql += AbateAnaliticoSql::select(f->database->dialect());
        sql += QStringLiteral(") V ORDER BY V.ID_ORDEM_COMPRA_GADO, V.PESO, V.QUANTIDADE");
        q->setSql(sql);
        q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setFloat(0);
        q->paramByName(QStringLiteral("DATA_INICIAL")).setDate(de);
        q->paramByName(QStringLiteral("DATA_FINAL")).setDate(ate);
        q->open();
        return q;
    }

    static double campo(db::Query& q, const char* nome)
    {
        return q.fieldByName(QLatin1String(nome)).asFloat();
    }

private slots:
    void init()
    {
        f = std::make_unique<MateriaPrimaFixture>();
        f->cadastros();
    }

    void cleanup() { f.reset(); }

    void columnsOfTheView()
    {
        auto q = linhas();
        QStringList nomes;
        for (int i = 0; i < q->fieldCount(); ++i)
            nomes << q->column(i).name;
        QCOMPARE(
            nomes.join(u','),
            QStringLiteral(
                "SEXO,ID_ORDEM_COMPRA_GADO,ID_ESPECIE_GADO,DATA_ABATE,CODIGO_PECUARISTA,PECUARISTA,"
                "CODIGO_CIDADE,CIDADE,CODIGO_EMPRESA,RAZAO_SOCIAL,UF,RASTREADO,PRAZO,CODIGO_"
                "PRODUTO,"
                "DESCRICAO_PRODUTO,QUANTIDADE,PESO,ARROBA_CABECA,VALOR_UNITARIO,VALOR_COMPRA,"
                "KM_NEGOCIADO,VALOR_FRETE,ASSESSOR,COMISSAO,TOTAL,VALOR_CABECA,VALOR_ARROBA,"
                "VALOR_KG,VALOR_COMPRA_BRUTO,VALOR_ICMS"));
    }

    // A commission booked for the whole order is shared by the net value of each line that
    // passes the filters: lines of another period take no part of it.
    void orderCommissionSharedByNetValue_data()
    {
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<QList<double>>("comissoes");
        QTest::newRow("março: 300 e 100 de 400") << QDate(2024, 3, 31) << QList<double>{10, 30};
        QTest::newRow("março e abril: 100, 300 e 400 de 800")
            << QDate(2024, 4, 30) << QList<double>{5, 15, 20};
    }

    void orderCommissionSharedByNetValue()
    {
        QFETCH(QDate, ate);
        QFETCH(QList<double>, comissoes);
        f->ordem(1, 1, false, true, 0, 501);
        f->lote(1, 1, QStringLiteral("2024-03-05"), 10);
        f->linha(1, 11, QStringLiteral("V"), 3, 450, 10); // 30 @ x 10 = 300
        f->linha(1, 11, QStringLiteral("V"), 1, 150, 10); // 100
        f->linha(1, 11, QStringLiteral("M"), 1, 999, 10); // wrong kind of weight for the order
        f->lote(2, 1, QStringLiteral("2024-04-10"), 10);
        f->linha(2, 11, QStringLiteral("V"), 4, 600, 10); // 400, in April
        f->exec(QStringLiteral("INSERT INTO CONTA_CORRENTE_ENTIDADE (ID_ENTIDADE, ID_ACERTO, VALOR)"
                               " VALUES (501, 10, 25), (501, 10, 15)"));

        auto q = linhas(QDate(2024, 3, 1), ate);
        QList<double> obtidas;
        for (; !q->eof(); q->next()) {
            obtidas << campo(*q, "COMISSAO");
            QCOMPARE(q->fieldByName(QStringLiteral("ASSESSOR")).asString(),
                     QStringLiteral("Assessor Pecuário de"));
        }
        QCOMPARE(obtidas, comissoes);
    }

    // Gross value: arrobas times the price, for either kind of weighing. Net value (seen in
    // the share of a commission of 198 with a second line of net 100): the Funrural levy
    // comes off only for an order bought by dead weight that is not exempt.
    void grossAndNetValue_data()
    {
        QTest::addColumn<bool>("pesoMorto");
        QTest::addColumn<bool>("funruralLivre");
        QTest::addColumn<double>("comissao");
        QTest::newRow("peso morto com Funrural de 2 %: líquido 98") << true << false << 98.0;
        QTest::newRow("peso morto isento: líquido 100") << true << true << 99.0;
        QTest::newRow("peso vivo: líquido 100") << false << false << 99.0;
    }

    void grossAndNetValue()
    {
        QFETCH(bool, pesoMorto);
        QFETCH(bool, funruralLivre);
        QFETCH(double, comissao);
        const QString tipoPeso = pesoMorto ? QStringLiteral("M") : QStringLiteral("V");
        f->ordem(2, 1, pesoMorto, funruralLivre, 2, 501);
        f->lote(21, 2, QStringLiteral("2024-03-05"), 20);
        f->linha(21, 11, tipoPeso, 1, 150, 10);
        // A second settlement of the order, without the levy.
        f->acerto(22, 2, 1, 0);
        f->nota(22, 22, 100, 0);
        f->lote(22, 2, QStringLiteral("2024-03-06"), 22);
        f->linha(22, 11, tipoPeso, 1, 151.5, 10 * 150 / 151.5); // gross 100 as well
        f->exec(QStringLiteral("INSERT INTO CONTA_CORRENTE_ENTIDADE (ID_ENTIDADE, ID_ACERTO, "
                               "VALOR) VALUES (501, 20, 198)"));

        auto q = linhas();
        QCOMPARE(q->recordCount(), 2);
        QCOMPARE(campo(*q, "VALOR_COMPRA_BRUTO"), 100.0);
        QCOMPARE(campo(*q, "COMISSAO"), comissao);
        q->next();
        QCOMPARE(campo(*q, "VALOR_COMPRA_BRUTO"), 100.0);
        QCOMPARE(campo(*q, "COMISSAO"), 198 - comissao);
    }

    // Freight of the whole order (all its receipts) per head of the whole order (all its
    // lots, whatever their date), twice the line's heads when bought by live weight.
    void freightPerHeadOfTheOrder_data()
    {
        QTest::addColumn<bool>("pesoMorto");
        QTest::addColumn<double>("cabecas");
        QTest::addColumn<double>("cabecasOutroLote");
        QTest::addColumn<double>("frete");
        QTest::addColumn<double>("arrobaCabeca");
        QTest::newRow("peso vivo: 3 cabeças recebem o frete de 6")
            << false << 3.0 << 7.0 << 60.0 << 10.0;
        QTest::newRow("peso morto: 3 cabeças recebem o frete de 3")
            << true << 3.0 << 7.0 << 30.0 << 10.0;
        QTest::newRow("ordem sem cabeças") << false << 0.0 << 0.0 << 0.0 << 0.0;
    }

    void freightPerHeadOfTheOrder()
    {
        QFETCH(bool, pesoMorto);
        QFETCH(double, cabecas);
        QFETCH(double, cabecasOutroLote);
        QFETCH(double, frete);
        QFETCH(double, arrobaCabeca);
        const QString tipoPeso = pesoMorto ? QStringLiteral("M") : QStringLiteral("V");
        f->ordem(3, 1, pesoMorto);
        f->lote(31, 3, QStringLiteral("2024-03-05"), 30);
        f->linha(31, 11, tipoPeso, cabecas, 450, 10);
        f->lote(32, 3, QStringLiteral("2024-01-20"), 30);
        f->linha(32, 11, tipoPeso, cabecasOutroLote, 1000, 10);
        f->exec(QStringLiteral(
            "INSERT INTO RECEBIMENTO_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, "
            "KM_NEGOCIADO,"
            " KM_NEGOCIADO_TERRA, VALOR_FRETE) VALUES (3, 1, 100, NULL, 60), (3, 2, 5, 5, 40)"));

        auto q = linhas();
        QCOMPARE(q->recordCount(), 1);
        QCOMPARE(campo(*q, "VALOR_FRETE"), frete);
        QCOMPARE(q->fieldByName(QStringLiteral("ARROBA_CABECA")).value(),
                 QVariant(arrobaCabeca));           // 0, not empty
        QCOMPARE(campo(*q, "KM_NEGOCIADO"), 100.0); // the settlement's farm only
        QCOMPARE(campo(*q, "TOTAL"), 300.0 + frete);
        QCOMPARE(campo(*q, "VALOR_CABECA"), cabecas == 0 ? 0.0 : (300.0 + frete) / cabecas);
    }

    // Each line once, with the supplier and ICMS rate of the settlement's first invoice;
    // cancelled settlements and invoices of another type contribute nothing.
    void settlementInvoices()
    {
        f->ordem(4, 1, false, true, 0, 0, 1, 100, 12); // first invoice 40: supplier 100, ICMS 12 %
        f->nota(45, 40, 200, 7);                       // a later invoice of the same settlement
        f->lote(41, 4, QStringLiteral("2024-03-05"), 40);
        f->linha(41, 11, QStringLiteral("V"), 1, 150, 10);
        f->acerto(42, 4, 1, 0, true);
        f->nota(42, 42, 100, 0);
        f->lote(42, 4, QStringLiteral("2024-03-05"), 42);
        f->linha(42, 11, QStringLiteral("V"), 1, 300, 10);
        f->ordem(5, 1, false);
        f->exec(QStringLiteral(
            "UPDATE NOTA_ENTRADA SET TIPO = 'D' WHERE SEQUENCIAL_NOTA_ENTRADA = 50"));
        f->lote(51, 5, QStringLiteral("2024-03-05"), 50);
        f->linha(51, 11, QStringLiteral("V"), 1, 450, 10);

        auto q = linhas();
        QCOMPARE(q->recordCount(), 1);
        QCOMPARE(campo(*q, "CODIGO_PECUARISTA"), 100.0);
        QCOMPARE(campo(*q, "VALOR_COMPRA_BRUTO"), 100.0);
        QCOMPARE(campo(*q, "VALOR_ICMS"), 12.0);
        QCOMPARE(campo(*q, "VALOR_COMPRA"), 88.0);
        QCOMPARE(q->fieldByName(QStringLiteral("CIDADE")).asString(), QStringLiteral("Campinas"));
        QCOMPARE(q->fieldByName(QStringLiteral("UF")).asString(), QStringLiteral("SP"));
        QCOMPARE(q->fieldByName(QStringLiteral("DATA_ABATE")).asDateTime(),
                 QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    }

    // The agent's commission type picks the rate by weighing and sex; without an agent or
    // a method the commission is the percentage of the price less the Funrural levy of a
    // non-exempt order (0 when there is no percentage).
    void commissionByMethod_data()
    {
        QTest::addColumn<int>("assessor");
        QTest::addColumn<bool>("pesoMorto");
        QTest::addColumn<bool>("funruralLivre");
        QTest::addColumn<int>("classificacao");
        QTest::addColumn<double>("comissao");
        QTest::addColumn<QString>("nome");
        QTest::newRow("por quilo, vivo, fêmea")
            << 502 << false << false << 11 << 0.06 * 300 << QStringLiteral("Quilo");
        QTest::newRow("por quilo, morto, macho")
            << 502 << true << false << 12 << 0.12 * 300 << QStringLiteral("Quilo");
        QTest::newRow("por cabeça, vivo, macho")
            << 503 << false << false << 12 << 22.0 << QStringLiteral("Cabeça");
        QTest::newRow("por cabeça, morto, fêmea")
            << 503 << true << false << 11 << 20.0 << QStringLiteral("Cabeça");
        QTest::newRow("percentual, isento de Funrural")
            << 504 << true << true << 11 << 0.6 << QStringLiteral("Percentual");
        QTest::newRow("percentual, Funrural de 2 %")
            << 504 << false << false << 11 << 0.59 << QStringLiteral("Percentual");
        QTest::newRow("tipo sem método")
            << 505 << false << false << 11 << 0.0 << QStringLiteral("A definir");
        QTest::newRow("sem assessor") << 0 << false << false << 11 << 0.0 << QString();
    }

    void commissionByMethod()
    {
        QFETCH(int, assessor);
        QFETCH(bool, pesoMorto);
        QFETCH(bool, funruralLivre);
        QFETCH(int, classificacao);
        QFETCH(double, comissao);
        QFETCH(QString, nome);
        f->ordem(6, 1, pesoMorto, funruralLivre, 2, assessor);
        f->lote(61, 6, QStringLiteral("2024-03-05"), 60);
        f->linha(61, classificacao, pesoMorto ? QStringLiteral("M") : QStringLiteral("V"), 2, 300,
                 10);

        auto q = linhas();
        QCOMPARE(q->recordCount(), 1);
        QCOMPARE(campo(*q, "COMISSAO"), comissao);
        QCOMPARE(q->fieldByName(QStringLiteral("ASSESSOR")).asString(), nome);
        QCOMPARE(q->fieldByName(QStringLiteral("ASSESSOR")).isNull(), assessor == 0);
    }

    // An empty ICMS rate or an empty rate of a per-head commission counts as 0: the line's
    // cost stays a figure and keeps its place in every total.
    void emptyRatesKeepTheLineInTheTotals()
    {
        f->ordem(7, 1, false, true, 0, 503);
        f->lote(71, 7, QStringLiteral("2024-03-05"), 70);
        f->linha(71, 12, QStringLiteral("V"), 2, 300, 10);
        f->exec(QStringLiteral(
            "UPDATE ACERTO_NOTA_FISCAL SET ALIQUOTA_ICMS = NULL WHERE ID_ACERTO = 70"));
        f->exec(QStringLiteral("UPDATE TIPO_COMISSAO SET VALOR_CABECA_MACHO_VIVO = NULL "
                               "WHERE METODO_CALCULO = 'V'"));

        auto q = linhas();
        QCOMPARE(q->recordCount(), 1);
        QCOMPARE(campo(*q, "VALOR_ICMS"), 0.0);
        QCOMPARE(campo(*q, "COMISSAO"), 0.0);
        QCOMPARE(campo(*q, "TOTAL"), 200.0 + campo(*q, "VALOR_FRETE"));
    }

    // The longest term of the order's payment forms, an empty one counting as 0; empty
    // when the order has none.
    void paymentTerm_data()
    {
        QTest::addColumn<QVariantList>("dias");
        QTest::addColumn<QVariant>("prazo");
        QTest::newRow("sem forma de pagamento") << QVariantList{} << QVariant();
        QTest::newRow("a maior") << QVariantList{28, QVariant(), 10} << QVariant(28.0);
        QTest::newRow("só uma sem dias") << QVariantList{QVariant()} << QVariant(0.0);
    }

    void paymentTerm()
    {
        QFETCH(QVariantList, dias);
        QFETCH(QVariant, prazo);
        f->ordem(7, 1, false);
        f->lote(71, 7, QStringLiteral("2024-03-05"), 70);
        f->linha(71, 11, QStringLiteral("V"), 1, 150, 10);
        for (int i = 0; i < dias.size(); ++i)
            f->formaPagamento(7, 70 + i, dias[i]);

        auto q = linhas();
        QCOMPARE(q->fieldByName(QStringLiteral("PRAZO")).value(), prazo);
    }

    void productDescription_data()
    {
        QTest::addColumn<int>("tipificacao");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("tipificação normal") << 1 << QStringLiteral("Vaca Classe A");
        QTest::newRow("outra tipificação") << 2 << QStringLiteral("Vaca (Angus)");
        QTest::newRow("sem tipificação") << 0 << QStringLiteral("Vaca ()");
    }

    void productDescription()
    {
        QFETCH(int, tipificacao);
        QFETCH(QString, descricao);
        f->ordem(8, 1, false);
        f->lote(81, 8, QStringLiteral("2024-03-05"), 80);
        f->linha(81, 11, QStringLiteral("V"), 1, 0, 10, tipificacao);

        auto q = linhas();
        QCOMPARE(q->fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).asString(), descricao);
        // No weight: nothing to value and no average per arroba or kilogram.
        QCOMPARE(campo(*q, "VALOR_COMPRA_BRUTO"), 0.0);
        QCOMPARE(campo(*q, "VALOR_ARROBA"), 0.0);
        QCOMPARE(campo(*q, "VALOR_KG"), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestAbateAnalitico)
#include "test_abate_analitico.moc"
