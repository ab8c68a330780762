// The summary by payment term: each term's values in the range that holds it, the terms of
// no range in a row of their own, and percentages that add up to 100.

#include "MateriaPrimaFixture.h"

#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/format/ConversionError.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/ResumoPorPrazo.h"

#include <QSignalSpy>
#include <QTest>

using materia_prima::MateriaPrimaDatasets;
using materia_prima::ResumoPorPrazo;

struct Faixa
{
    QString descricao;
    double inicial;
    double final;
};

// Values of one term, as Q_ValorPorPrazo gives them.
struct Prazo
{
    double dias;
    double abate;
    double compra;
};

// A summary row; VALOR_RESUMO is abate + compra.
struct Resumo
{
    QString descricao;
    double abate;
    double percentualAbate;
    double compra;
    double percentualCompra;
    double percentualResumo;
};

Q_DECLARE_METATYPE(QList<Faixa>)
Q_DECLARE_METATYPE(QList<Prazo>)
Q_DECLARE_METATYPE(QList<Resumo>)

namespace {

const QList<Faixa> faixasPadrao{{QStringLiteral("À Vista"), 0, 0},
                                {QStringLiteral("5 Dias"), 1, 5},
                                {QStringLiteral("10 Dias"), 6, 10},
                                {QStringLiteral("28 Dias"), 11, 28},
                                {QStringLiteral("Acima de 28 Dias"), 29, 9999}};

const QList<Faixa> tresFaixas{{QStringLiteral("Zero"), 0, 0},
                              {QStringLiteral("Até 10"), 1, 10},
                              {QStringLiteral("Até 99"), 11, 99}};

} // namespace

class TestResumoPorPrazo : public QObject
{
    Q_OBJECT

    std::unique_ptr<MateriaPrimaFixture> f;
    std::unique_ptr<MateriaPrimaDatasets> datasets;
    std::unique_ptr<db::Query> valores;
    db::UpdateSql semComandos;

    // An in-memory stand-in for Q_ValorPorPrazo: the terms, longest first, with the totals
    // on every row.
    void preencheValores(const QList<Prazo>& prazos)
    {
        valores = std::make_unique<db::Query>();
        valores->setObjectName(QStringLiteral("Q_ValorPorPrazo"));
        valores->setDatabaseName(QStringLiteral("Data_Base"));
        valores->setSql(
            QStringLiteral("SELECT 0.0 AS VALOR_ABATE, 0.0 AS VALOR_COMPRA, 0.0 AS VALOR_RESUMO,"
                           " 0.0 AS VALOR_TOTAL_ABATE, 0.0 AS VALOR_TOTAL_COMPRA,"
                           " 0.0 AS VALOR_TOTAL_RESUMO, 0.0 AS PRAZO_MEDIO"));
        valores->setCachedUpdates(true);
        valores->setUpdateObject(&semComandos);
        valores->open();
        valores->deleteRecord();
        double ta = 0;
        double tc = 0;
        for (const Prazo& p : prazos) {
            ta += p.abate;
            tc += p.compra;
        }
        for (const Prazo& p : prazos) {
            valores->append();
            valores->fieldByName(QStringLiteral("VALOR_ABATE")).setFloat(p.abate);
            valores->fieldByName(QStringLiteral("VALOR_COMPRA")).setFloat(p.compra);
            valores->fieldByName(QStringLiteral("VALOR_RESUMO")).setFloat(p.abate + p.compra);
            valores->fieldByName(QStringLiteral("VALOR_TOTAL_ABATE")).setFloat(ta);
            valores->fieldByName(QStringLiteral("VALOR_TOTAL_COMPRA")).setFloat(tc);
            valores->fieldByName(QStringLiteral("VALOR_TOTAL_RESUMO")).setFloat(ta + tc);
            valores->fieldByName(QStringLiteral("PRAZO_MEDIO")).setFloat(p.dias);
            valores->post();
        }
        valores->first();
    }

    // The ranges as typed into the grid, not saved.
    void preencheFaixas(const QList<Faixa>& faixas)
    {
        db::Query& prazos = datasets->prazoPagamento();
        prazos.close();
        prazos.open();
        for (const Faixa& faixa : faixas) {
            prazos.append();
            prazos.fieldByName(QStringLiteral("DESCRICAO")).setString(faixa.descricao);
            prazos.fieldByName(QStringLiteral("VALOR_INICIAL")).setFloat(faixa.inicial);
            prazos.fieldByName(QStringLiteral("VALOR_FINAL")).setFloat(faixa.final);
            prazos.post();
        }
    }

    void calcula()
    {
        ResumoPorPrazo::calcula(*valores, datasets->prazoPagamento(),
                                datasets->resumoPorPrazoPagamento());
    }

private slots:
    void init()
    {
        f = std::make_unique<MateriaPrimaFixture>();
        datasets = std::make_unique<MateriaPrimaDatasets>();
    }

    void cleanup()
    {
        valores.reset();
        datasets.reset();
        f.reset();
    }

    void distribution_data()
    {
        QTest::addColumn<QList<Faixa>>("faixas");
        QTest::addColumn<QList<Prazo>>("prazos");
        QTest::addColumn<QList<Resumo>>("resumo");

        QTest::newRow("faixas padrão, à vista primeiro")
            << faixasPadrao << QList<Prazo>{{30, 200, 0}, {10, 300, 0}, {0, 500, 0}}
            << QList<Resumo>{{QStringLiteral("À Vista"), 500, 50, 0, 0, 50},
                             {QStringLiteral("5 Dias"), 0, 0, 0, 0, 0},
                             {QStringLiteral("10 Dias"), 300, 30, 0, 0, 30},
                             {QStringLiteral("28 Dias"), 0, 0, 0, 0, 0},
                             {QStringLiteral("Acima de 28 Dias"), 200, 20, 0, 0, 20}};
        QTest::newRow("a primeira faixa completa 100")
            << tresFaixas << QList<Prazo>{{20, 333.34, 0}, {5, 333.33, 0}, {0, 333.33, 0}}
            << QList<Resumo>{{QStringLiteral("Zero"), 333.33, 34, 0, 0, 34},
                             {QStringLiteral("Até 10"), 333.33, 33, 0, 0, 33},
                             {QStringLiteral("Até 99"), 333.34, 33, 0, 0, 33}};
        QTest::newRow("metades para o par")
            << tresFaixas << QList<Prazo>{{20, 375, 0}, {5, 125, 0}, {0, 500, 0}}
            << QList<Resumo>{{QStringLiteral("Zero"), 500, 50, 0, 0, 50},
                             {QStringLiteral("Até 10"), 125, 12, 0, 0, 12},
                             {QStringLiteral("Até 99"), 375, 38, 0, 0, 38}};
        // Exact halves of figures in cents land a hair off the half in binary.
        QTest::newRow("metade exata em centavos")
            << tresFaixas << QList<Prazo>{{20, 124404.15, 0}, {0, 207340.25, 0}}
            << QList<Resumo>{{QStringLiteral("Zero"), 207340.25, 62, 0, 0, 62},
                             {QStringLiteral("Até 10"), 0, 0, 0, 0, 0},
                             {QStringLiteral("Até 99"), 124404.15, 38, 0, 0, 38}};
        QTest::newRow("sete oitavos em centavos")
            << tresFaixas << QList<Prazo>{{20, 61596.71, 0}, {5, 8799.53, 0}}
            << QList<Resumo>{{QStringLiteral("Zero"), 0, 0, 0, 0, 0},
                             {QStringLiteral("Até 10"), 8799.53, 12, 0, 0, 12},
                             {QStringLiteral("Até 99"), 61596.71, 88, 0, 0, 88}};
        // 10000 lies above every range and 8 in the gap between 5 and 11.
        QTest::newRow("prazos fora das faixas")
            << QList<Faixa>{{QStringLiteral("À Vista"), 0, 0},
                            {QStringLiteral("5 Dias"), 1, 5},
                            {QStringLiteral("28 Dias"), 11, 28}}
            << QList<Prazo>{{10000, 100, 0}, {20, 200, 50}, {8, 300, 0}, {3, 150, 0}, {0, 250, 50}}
            << QList<Resumo>{{QStringLiteral("À Vista"), 250, 25, 50, 50, 27},
                             {QStringLiteral("5 Dias"), 150, 15, 0, 0, 14},
                             {QStringLiteral("28 Dias"), 200, 20, 50, 50, 23},
                             {ResumoPorPrazo::foraDasFaixas, 400, 40, 0, 0, 36}};
        QTest::newRow("prazo fora das faixas sem valor")
            << QList<Faixa>{{QStringLiteral("À Vista"), 0, 0}}
            << QList<Prazo>{{40, 0, 0}, {0, 100, 0}}
            << QList<Resumo>{{QStringLiteral("À Vista"), 100, 100, 0, 0, 100},
                             {ResumoPorPrazo::foraDasFaixas, 0, 0, 0, 0, 0}};
        // Terms as whole numbers, halves to the even neighbour: 4.5 is 4, 5.5 is 6.
        QTest::newRow("prazos fracionários")
            << faixasPadrao
            << QList<Prazo>{{29.5, 100, 0},
                            {28.5, 100, 0},
                            {5.5, 100, 0},
                            {4.5, 100, 0},
                            {0.4, 100, 0}}
            << QList<Resumo>{{QStringLiteral("À Vista"), 100, 20, 0, 0, 20},
                             {QStringLiteral("5 Dias"), 100, 20, 0, 0, 20},
                             {QStringLiteral("10 Dias"), 100, 20, 0, 0, 20},
                             {QStringLiteral("28 Dias"), 100, 20, 0, 0, 20},
                             {QStringLiteral("Acima de 28 Dias"), 100, 20, 0, 0, 20}};
        // A range may enclose another: each term still counts once, in the later range.
        QTest::newRow("faixa que envolve outra")
            << QList<Faixa>{{QStringLiteral("Até 100"), 0, 100}, {QStringLiteral("6 a 10"), 6, 10}}
            << QList<Prazo>{{50, 100, 0}, {8, 100, 0}}
            << QList<Resumo>{{QStringLiteral("Até 100"), 100, 50, 0, 0, 50},
                             {QStringLiteral("6 a 10"), 100, 50, 0, 0, 50}};
        QTest::newRow("primeira faixa sem valor não completa")
            << faixasPadrao << QList<Prazo>{{30, 1000, 0}}
            << QList<Resumo>{{QStringLiteral("À Vista"), 0, 0, 0, 0, 0},
                             {QStringLiteral("5 Dias"), 0, 0, 0, 0, 0},
                             {QStringLiteral("10 Dias"), 0, 0, 0, 0, 0},
                             {QStringLiteral("28 Dias"), 0, 0, 0, 0, 0},
                             {QStringLiteral("Acima de 28 Dias"), 1000, 100, 0, 0, 100}};
        QTest::newRow("faixa negativa")
            << tresFaixas << QList<Prazo>{{5, -20, 0}, {0, 100, 0}}
            << QList<Resumo>{{QStringLiteral("Zero"), 100, 100, 0, 0, 100},
                             {QStringLiteral("Até 10"), -20, 0, 0, 0, 0},
                             {QStringLiteral("Até 99"), 0, 0, 0, 0, 0}};
    }

    void distribution()
    {
        QFETCH(QList<Faixa>, faixas);
        QFETCH(QList<Prazo>, prazos);
        QFETCH(QList<Resumo>, resumo);
        preencheValores(prazos);
        preencheFaixas(faixas);
        calcula();

        db::Query& r = datasets->resumoPorPrazoPagamento();
        QCOMPARE(r.recordCount(), resumo.size());
        r.first();
        for (int i = 0; i < resumo.size(); ++i, r.next()) {
            const Resumo& e = resumo[i];
            QCOMPARE(r.fieldByName(QStringLiteral("ORDEM")).asFloat(), double(i + 1));
            QCOMPARE(r.fieldByName(QStringLiteral("DESCRICAO")).asString(), e.descricao);
            QCOMPARE(r.fieldByName(QStringLiteral("VALOR_ABATE")).asFloat(), e.abate);
            QCOMPARE(r.fieldByName(QStringLiteral("PERCENTUAL_ABATE")).asFloat(),
                     e.percentualAbate);
            QCOMPARE(r.fieldByName(QStringLiteral("VALOR_COMPRA")).asFloat(), e.compra);
            QCOMPARE(r.fieldByName(QStringLiteral("PERCENTUAL_COMPRA")).asFloat(),
                     e.percentualCompra);
            QCOMPARE(r.fieldByName(QStringLiteral("VALOR_RESUMO")).asFloat(), e.abate + e.compra);
            QCOMPARE(r.fieldByName(QStringLiteral("PERCENTUAL_RESUMO")).asFloat(),
                     e.percentualResumo);
        }
    }

    // The grid is read as it stands, from its last row, without following the walk; the
    // summary is rebuilt, not added to, on every run.
    void rangesAsTheGridHoldsThem()
    {
        preencheValores({{3, 10, 0}, {0, 30, 0}});
        preencheFaixas({{QStringLiteral("Uma descrição de faixa com mais de trinta letras"), 0, 0},
                        {QStringLiteral("Até 5"), 1, 5}});
        db::Query& prazos = datasets->prazoPagamento();
        QSignalSpy movimentos(&prazos, &db::Query::recordChanged);
        calcula();
        calcula();
        QCOMPARE(movimentos.count(), 0);
        QVERIFY(!prazos.controlsDisabled());
        QCOMPARE(prazos.recNo(), 1);
        QCOMPARE(f->count(QStringLiteral("SELECT COUNT(*) FROM PARAM_REPORTING_MATERIAPRIMA")), 0);

        db::Query& r = datasets->resumoPorPrazoPagamento();
        QCOMPARE(r.recordCount(), 2);
        r.first();
        QCOMPARE(r.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                 QStringLiteral("Uma descrição de faixa com mai"));
        QCOMPARE(r.fieldByName(QStringLiteral("VALOR_ABATE")).asFloat(), 30.0);
        QCOMPARE(r.fieldByName(QStringLiteral("PERCENTUAL_ABATE")).asFloat(), 75.0);
        r.next();
        QCOMPARE(r.fieldByName(QStringLiteral("PERCENTUAL_ABATE")).asFloat(), 25.0);
    }

    // A term or a bound beyond the whole numbers is named by its dataset and field.
    void figuresBeyondTheWholeNumbersAreNamed_data()
    {
        QTest::addColumn<double>("dias");
        QTest::addColumn<double>("final");
        QTest::addColumn<QString>("message");
        QTest::newRow("term") << 1e300 << 9999.0
                              << "Q_ValorPorPrazo: Field 'PRAZO_MEDIO': '1e+300' is out of the "
                                 "integer range";
        QTest::newRow("range bound") << 30.0 << -1e300
                                     << "Q_PrazoPagamento: Field 'VALOR_FINAL': '-1e+300' is out "
                                        "of the integer range";
    }

    void figuresBeyondTheWholeNumbersAreNamed()
    {
        QFETCH(double, dias);
        QFETCH(double, final);
        QFETCH(QString, message);
        preencheValores({{dias, 100, 0}});
        preencheFaixas({{QStringLiteral("Tudo"), 0, final}});
        try {
            calcula();
            QFAIL("calculated");
        } catch (const format::ConversionError& e) {
            QCOMPARE(e.message(), message);
        }
    }

    void nothingToDistribute()
    {
        preencheValores({});
        preencheFaixas(faixasPadrao);
        calcula();
        db::Query& r = datasets->resumoPorPrazoPagamento();
        QCOMPARE(r.recordCount(), 5);
        for (r.first(); !r.eof(); r.next())
            QCOMPARE(r.fieldByName(QStringLiteral("PERCENTUAL_RESUMO")).asFloat(), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestResumoPorPrazo)
#include "test_resumo_por_prazo.moc"
