// The arithmetic of the summary by payment term on plain rows: which range each term goes to,
// the row of the terms of no range, and the percentages that add up to 100.

#include "reports/materia_prima/ResumoPorPrazo.h"

#include <QTest>

using materia_prima::ResumoPorPrazo;
using Faixas = std::vector<ResumoPorPrazo::Faixa>;
using Valores = std::vector<ResumoPorPrazo::ValorDoPrazo>;
// Description, abate, compra, % abate, % compra, % resumo of each row, in listed order.
using Esperado = QList<QVariantList>;

Q_DECLARE_METATYPE(Faixas)
Q_DECLARE_METATYPE(Valores)

class TestResumoDistribui : public QObject
{
    Q_OBJECT

private slots:
    void distribui_data()
    {
        QTest::addColumn<Faixas>("faixas");
        QTest::addColumn<Valores>("valores");
        QTest::addColumn<Esperado>("esperado");

        const Faixas padrao{{QStringLiteral("À Vista"), 0, 0},
                            {QStringLiteral("5 Dias"), 1, 5},
                            {QStringLiteral("10 Dias"), 6, 10},
                            {QStringLiteral("28 Dias"), 11, 28},
                            {QStringLiteral("Acima de 28 Dias"), 29, 9999}};
        // 37.5 % and 62.5 %: halves go to the even neighbour, the first range takes the rest.
        QTest::newRow("shares of halves")
            << Faixas{{QStringLiteral("A"), 0, 0},
                      {QStringLiteral("B"), 1, 10},
                      {QStringLiteral("C"), 11, 20}}
            << Valores{{0, {100, 0, 100}}, {5, {375, 0, 375}}, {15, {525, 0, 525}}}
            << Esperado{{"A", 100.0, 0.0, 10.0, 0.0, 10.0},
                        {"B", 375.0, 0.0, 38.0, 0.0, 38.0},
                        {"C", 525.0, 0.0, 52.0, 0.0, 52.0}};
        QTest::newRow("default ranges, bounds included")
            << padrao
            << Valores{{0, {10, 0, 10}}, {5, {20, 30, 50}}, {6, {0, 40, 40}}, {9999, {70, 30, 100}}}
            << Esperado{{"À Vista", 10.0, 0.0, 10.0, 0.0, 5.0},
                        {"5 Dias", 20.0, 30.0, 20.0, 30.0, 25.0},
                        {"10 Dias", 0.0, 40.0, 0.0, 40.0, 20.0},
                        {"28 Dias", 0.0, 0.0, 0.0, 0.0, 0.0},
                        {"Acima de 28 Dias", 70.0, 30.0, 70.0, 30.0, 50.0}};
        QTest::newRow("a term in two ranges goes to the later one")
            << Faixas{{QStringLiteral("Largo"), 0, 100}, {QStringLiteral("Estreito"), 6, 10}}
            << Valores{{0, {50, 0, 50}}, {8, {50, 0, 50}}}
            << Esperado{{"Largo", 50.0, 0.0, 50.0, 0.0, 50.0},
                        {"Estreito", 50.0, 0.0, 50.0, 0.0, 50.0}};
        QTest::newRow("terms of no range in a row of their own, last")
            << Faixas{{QStringLiteral("Até 10"), 0, 10}}
            << Valores{{3, {75, 0, 75}}, {45, {20, 0, 20}}, {-2, {5, 0, 5}}}
            << Esperado{{"Até 10", 75.0, 0.0, 75.0, 0.0, 75.0},
                        {"Fora das faixas", 25.0, 0.0, 25.0, 0.0, 25.0}};
        QTest::newRow("a range without values has no share")
            << Faixas{{QStringLiteral("A"), 0, 0}, {QStringLiteral("B"), 1, 9}}
            << Valores{{0, {10, 0, 10}}}
            << Esperado{{"A", 10.0, 0.0, 100.0, 0.0, 100.0}, {"B", 0.0, 0.0, 0.0, 0.0, 0.0}};
        QTest::newRow("no ranges at all")
            << Faixas{} << Valores{{7, {1, 2, 3}}}
            << Esperado{{"Fora das faixas", 1.0, 2.0, 100.0, 100.0, 100.0}};
    }

    void distribui()
    {
        QFETCH(Faixas, faixas);
        QFETCH(Valores, valores);
        QFETCH(Esperado, esperado);
        ResumoPorPrazo::Valores totais{};
        for (const auto& v : valores)
            for (size_t i = 0; i < 3; ++i)
                totais[i] += v.valores[i];

        const auto linhas = ResumoPorPrazo::distribui(valores, totais, faixas);
        QCOMPARE(int(linhas.size()), esperado.size());
        for (size_t k = 0; k < linhas.size(); ++k) {
            const auto& linha = linhas[k];
            const QVariantList& e = esperado[qsizetype(k)];
            QCOMPARE(linha.ordem, double(k + 1));
            QCOMPARE(linha.descricao, e[0].toString());
            QCOMPARE(linha.soma[0], e[1].toDouble());
            QCOMPARE(linha.soma[1], e[2].toDouble());
            QCOMPARE(linha.soma[2], e[1].toDouble() + e[2].toDouble());
            QCOMPARE(linha.percentual[0], e[3].toDouble());
            QCOMPARE(linha.percentual[1], e[4].toDouble());
            QCOMPARE(linha.percentual[2], e[5].toDouble());
        }
    }
};

QTEST_GUILESS_MAIN(TestResumoDistribui)
#include "test_resumo_distribui.moc"
