// The synthetic report's slaughter datasets worked out from one reading of the lines give what
// their statements give, row by row and cell by cell, on a fixture of the cases that decide
// whether a line counts and what it is worth: every commission method, dead and live weight,
// the Funrural levy, ICMS, freight of the whole order, cancelled settlements, a first invoice
// that is no purchase, farms without a known place, species without genus or sex, empty prices
// and rates, terms missing or empty, and receptions.

#include "MateriaPrimaFixture.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "reports/materia_prima/DatasetSql.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"

#include <QScopeGuard>
#include <QTest>
#include <cmath>
#include <functional>

using materia_prima::DatasetSql;
using materia_prima::MateriaPrimaDatasets;

namespace {

// What differs between two results, one line per difference; empty when they are the same.
QStringList diferencas(db::Query& esperado, db::Query& obtido)
{
    QStringList out;
    QStringList nomesEsperados, nomesObtidos;
    for (int c = 0; c < esperado.fieldCount(); ++c)
        nomesEsperados << esperado.column(c).name;
    for (int c = 0; c < obtido.fieldCount(); ++c)
        nomesObtidos << obtido.column(c).name;
    if (nomesEsperados != nomesObtidos)
        return {QStringLiteral("columns: %1 against %2")
                    .arg(nomesEsperados.join(u','), nomesObtidos.join(u','))};
    if (esperado.recordCount() != obtido.recordCount())
        out << QStringLiteral("%1 rows against %2")
                   .arg(esperado.recordCount())
                   .arg(obtido.recordCount());
    esperado.first();
    obtido.first();
    for (int linha = 0; !esperado.eof() && !obtido.eof(); ++linha) {
        for (int c = 0; c < esperado.fieldCount(); ++c) {
            const QVariant a = esperado.field(c).value();
            const QVariant b = obtido.field(c).value();
            bool igual = a.isNull() == b.isNull();
            if (igual && !a.isNull()) {
                bool numeroA = false, numeroB = false;
                const double x = a.toDouble(&numeroA);
                const double y = b.toDouble(&numeroB);
                igual = numeroA && numeroB ? std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x))
                                           : a.toString() == b.toString();
            }
            if (!igual)
                out << QStringLiteral("row %1, %2: %3 against %4")
                           .arg(linha)
                           .arg(esperado.column(c).name, a.toString(), b.toString());
        }
        esperado.next();
        obtido.next();
    }
    return out;
}

} // namespace

class TestApuracaoSintetica : public QObject
{
    Q_OBJECT

    std::unique_ptr<MateriaPrimaFixture> f;

    void linhaCrua(int lote, int classificacao, const QString& tipoPeso, const QString& quantidade,
                   const QString& peso, const QString& valor)
    {
        f->exec(QStringLiteral("INSERT INTO LOTE_ABATE_PRECO (ID_LOTE_ABATE, "
                               "ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, TIPO_PESO, "
                               "QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO) VALUES (%1, %2, 1, '%3', "
                               "%4, %5, %6)")
                    .arg(lote)
                    .arg(classificacao)
                    .arg(tipoPeso, quantidade, peso, valor));
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<MateriaPrimaFixture>();
        f->cadastros();
        // A species without genus (its lines count only in their order's net value), one
        // without sex, and a weighing class of each.
        f->exec(QStringLiteral(
            "INSERT INTO ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ID_GENERO) VALUES"
            " (3, 'Mistério', 'F', 99), (4, 'Bezerro', NULL, 1);"
            "INSERT INTO CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, ID_ESPECIE_GADO, "
            "DESCRICAO) VALUES (13, 3, 'Mistério A'), (14, 4, 'Bezerro A');"
            "INSERT INTO PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, CEP) VALUES"
            " (3, 'Sem lugar', '99999999');"));

        // Booked commission shared by net value, with a line of a species without genus.
        f->ordem(1, 1, false, true, 0, 501);
        f->formaPagamento(1, 30, 30);
        f->formaPagamento(1, 31, QVariant());
        f->lote(11, 1, QStringLiteral("2024-03-05"), 10);
        f->linha(11, 11, QStringLiteral("V"), 3, 450, 10.37);
        f->linha(11, 12, QStringLiteral("V"), 1, 161.3, 9.91);
        f->linha(11, 13, QStringLiteral("V"), 2, 300, 10);
        f->linha(11, 11, QStringLiteral("M"), 1, 999, 10); // not the order's weighing
        f->lote(12, 1, QStringLiteral("2024-03-06"), 10);
        f->linha(12, 14, QStringLiteral("V"), 2, 201.7, 11.13);
        f->lote(13, 1, QStringLiteral("2024-04-02"), 10); // heads of the order, another month
        f->linha(13, 11, QStringLiteral("V"), 5, 700, 10);
        f->exec(QStringLiteral(
            "INSERT INTO CONTA_CORRENTE_ENTIDADE (ID_ENTIDADE, ID_ACERTO, VALOR) VALUES"
            " (501, 10, 123.45), (501, 10, 10);"
            "INSERT INTO RECEBIMENTO_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, "
            "VALOR_FRETE) VALUES (1, 1, 333.33), (1, 2, 100);"));

        // Dead weight, Funrural levy, per-kilogram commission, ICMS, company 2.
        f->ordem(2, 2, true, false, 2.3, 502, 2, 200, 12);
        f->formaPagamento(2, 45, 45);
        f->lote(21, 2, QStringLiteral("2024-03-10"), 20);
        f->linha(21, 12, QStringLiteral("M"), 2, 301.45, 20.03);
        f->linha(21, 11, QStringLiteral("M"), 1, 150.15, 19.99);
        f->exec(QStringLiteral("INSERT INTO RECEBIMENTO_GADO (ID_ORDEM_COMPRA_GADO, "
                               "ID_PROPRIEDADE_RURAL, VALOR_FRETE) VALUES (2, 2, 77.7)"));

        // Per-head commission; a second settlement cancelled; a lot settled twice.
        f->ordem(3, 1, false, true, 0, 503);
        f->formaPagamento(3, 10, 10);
        f->acerto(31, 3, 1, 0, true);
        f->nota(31, 31, 100, 0);
        f->lote(31, 3, QStringLiteral("2024-03-31"), 30);
        f->exec(
            QStringLiteral("INSERT INTO ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (31, 31)"));
        f->linha(31, 11, QStringLiteral("V"), 1, 150, 10);
        f->linha(31, 14, QStringLiteral("V"), 4, 480.5, 9.5);
        f->acerto(32, 3, 2, 1.5);
        f->nota(32, 32, 200, 7);
        f->lote(32, 3, QStringLiteral("2024-03-31"), 30);
        f->exec(
            QStringLiteral("INSERT INTO ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (32, 32)"));
        f->linha(32, 12, QStringLiteral("V"), 3, 511.1, 10.07);

        // Percentage of the price, dead weight, levy; no freight booked.
        f->ordem(4, 1, true, false, 1.5, 504, 1, 100, 18);
        f->lote(41, 4, QStringLiteral("2024-03-15"), 40);
        f->linha(41, 11, QStringLiteral("M"), 2, 310.2, 21.21);
        f->linha(41, 12, QStringLiteral("M"), 0, 0, 20); // no heads, no weight

        // No method; an empty price; an empty term.
        f->ordem(5, 2, false, true, 0, 505);
        f->formaPagamento(5, 50, QVariant());
        f->lote(51, 5, QStringLiteral("2024-03-20"), 50);
        f->linha(51, 11, QStringLiteral("V"), 2, 300, 10);
        linhaCrua(51, 12, QStringLiteral("V"), QStringLiteral("1"), QStringLiteral("150"),
                  QStringLiteral("NULL"));

        // No agent; a farm without a known place (dropped); the order's lots have no heads.
        f->ordem(6, 1, false, true, 0, 0, 3);
        f->lote(61, 6, QStringLiteral("2024-03-21"), 60);
        f->linha(61, 11, QStringLiteral("V"), 1, 150, 10);
        f->ordem(7, 1, false);
        f->exec(QStringLiteral("INSERT INTO RECEBIMENTO_GADO (ID_ORDEM_COMPRA_GADO, "
                               "ID_PROPRIEDADE_RURAL, VALOR_FRETE) VALUES (7, 1, 50)"));
        f->lote(71, 7, QStringLiteral("2024-03-22"), 70);
        linhaCrua(71, 11, QStringLiteral("V"), QStringLiteral("0"), QStringLiteral("150"),
                  QStringLiteral("10"));

        // The settlement's first invoice is a return: the order counts nowhere.
        f->exec(QStringLiteral(
            "INSERT INTO ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, PESO_MORTO,"
            " FUNRURAL_LIVRE) VALUES (8, 1, 0, 1)"));
        f->acerto(80, 8, 1, 0);
        f->nota(79, 80, 100, 0, QStringLiteral("D"));
        f->nota(81, 80, 100, 0);
        f->lote(81, 8, QStringLiteral("2024-03-23"), 80);
        f->linha(81, 11, QStringLiteral("V"), 1, 150, 10);

        // Receptions: terms that the slaughter has and has not, and one without term.
        f->recepcao(1, QStringLiteral("2024-03-05"), QStringLiteral("R"), 100, 900,
                    QStringLiteral("Sebo"), 1000, 1.57, 30, 9001);
        f->recepcao(1, QStringLiteral("2024-03-31 18:00:00"), QStringLiteral("C"), 200, 901,
                    QStringLiteral("Couro"), 10, 50.5, 60, 9002);
        f->recepcao(2, QStringLiteral("2024-03-12"), QStringLiteral("M"), 200, 900,
                    QStringLiteral("Sebo"), 200, 1.5, 45, 9004);
        f->exec(QStringLiteral(
            "INSERT INTO RECEPCAO_MATERIA_PRIMA (CODIGO_EMPRESA, DATA_RECEPCAO, TIPO_RECEPCAO,"
            " CODIGO_FORNECEDOR, SEQUENCIAL_NOTA_ENTRADA, QTDE_NOTA, PESO_NOTA, VALOR_UNITARIO)"
            " VALUES (1, '2024-03-20', 'R', 100, 9006, 1, 10, 1)"));
    }

    void cleanupTestCase() { f.reset(); }

    void sameAsTheStatements_data()
    {
        QTest::addColumn<double>("empresa");
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<int>("grupos"); // rows of Q_Abate, so that the case shows something
        const QDate marco(2024, 3, 1), fim(2024, 3, 31);
        QTest::newRow("March, every company") << 0.0 << marco << fim << 3;
        QTest::newRow("March, company 1") << 1.0 << marco << fim << 3;
        QTest::newRow("March, company 2") << 2.0 << marco << fim << 2;
        QTest::newRow("one day") << 0.0 << QDate(2024, 3, 31) << QDate(2024, 3, 31) << 3;
        QTest::newRow("March and April") << 0.0 << marco << QDate(2024, 4, 30) << 3;
        QTest::newRow("nothing") << 0.0 << QDate(2025, 1, 1) << QDate(2025, 1, 31) << 0;
    }

    void sameAsTheStatements()
    {
        QFETCH(double, empresa);
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(int, grupos);
        // Outside a transaction the look-ups are read on a second connection beside the lines;
        // inside one, all on the host's.
        for (const bool numaTransacao : {false, true}) {
            if (numaTransacao)
                f->exec(QStringLiteral("BEGIN"));
            const auto fim = qScopeGuard([&] {
                if (numaTransacao)
                    f->exec(QStringLiteral("ROLLBACK"));
            });
            MateriaPrimaDatasets datasets;
            datasets.abreSintetico(empresa, de, ate);
            QCOMPARE(datasets.abate().recordCount(), grupos);
            const std::pair<db::Query*, QStringList> casos[] = {
                {&datasets.abate(), DatasetSql::abate(f->database->dialect())},
                {&datasets.valorPorPrazo(), DatasetSql::valorPorPrazo(f->database->dialect())},
            };
            for (const auto& [obtido, sql] : casos) {
                db::Query esperado;
                esperado.setDatabaseName(QStringLiteral("Data_Base"));
                esperado.setSql(sql);
                MateriaPrimaDatasets::setPeriodoEmpresa(esperado, empresa, de, ate);
                const QStringList d = diferencas(esperado, *obtido);
                QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("%1%2: ").arg(
                                                     numaTransacao ? "in a transaction, " : "",
                                                     obtido->objectName()) +
                                                 d.join(QStringLiteral("\n"))));
            }
        }
    }

    // A statement that fails fails the working-out, whichever connection runs it, and nothing
    // is left running: the next working-out gives the figures.
    void aFailingStatementFailsTheWorkingOut_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::newRow("the ranges") << QStringLiteral("ACERTO_LOTE");
        QTest::newRow("an order's figure") << QStringLiteral("RECEBIMENTO_GADO");
        QTest::newRow("the lines") << QStringLiteral("LOTE_ABATE_PRECO");
        QTest::newRow("a settlement's invoice") << QStringLiteral("ACERTO_NOTA_FISCAL");
    }

    void aFailingStatementFailsTheWorkingOut()
    {
        QFETCH(QString, tabela);
        const QDate marco(2024, 3, 1), fim(2024, 3, 31);
        f->exec(QStringLiteral("ALTER TABLE %1 RENAME TO SUMIDA").arg(tabela));
        {
            const auto volta = qScopeGuard(
                [&] { f->exec(QStringLiteral("ALTER TABLE SUMIDA RENAME TO %1").arg(tabela)); });
            MateriaPrimaDatasets datasets;
            QVERIFY_THROWS_EXCEPTION(db::DatabaseError, datasets.abreSintetico(0, marco, fim));
        }
        MateriaPrimaDatasets datasets;
        datasets.abreSintetico(0, marco, fim);
        QCOMPARE(datasets.abate().recordCount(), 3);
    }
};

QTEST_MAIN(TestApuracaoSintetica)
#include "test_apuracao_sintetica.moc"
