// The unattended run: refusals, the summary against the sections it sums, and the JSON
// output.

#include "MateriaPrimaFixture.h"

#include "platform/db/Query.h"
#include "reports/materia_prima/JsonDump.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/ReportRefusal.h"
#include "reports/materia_prima/ReportRun.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using materia_prima::JsonDump;
using materia_prima::ReportParams;
using materia_prima::ReportRefusal;
using materia_prima::ReportRun;

namespace {

double soma(db::Query& q, const char* coluna)
{
    double total = 0;
    for (q.first(); !q.eof(); q.next())
        total += q.fieldByName(QLatin1String(coluna)).asFloat();
    return total;
}

ReportParams parametros(ReportParams::Estilo estilo, const QDate& de, const QDate& ate)
{
    ReportParams p;
    p.estilo = estilo;
    p.dataInicial = de;
    p.dataFinal = ate;
    return p;
}

} // namespace

class TestReportRun : public QObject
{
    Q_OBJECT

    std::unique_ptr<MateriaPrimaFixture> f;

private slots:
    // March 2024: an order of three cow lines sharing a commission of 100 and a freight of
    // 70 for 7 heads, ICMS 12 %, 30 days; an ox order with an odd term of 10000 days and
    // one without payment form; receptions of 3 terms, one of them at 18:00 on the last
    // day, one stored twice, and a return.
    void init()
    {
        f = std::make_unique<MateriaPrimaFixture>();
        f->cadastros();
        f->ordem(1, 1, false, true, 0, 501, 1, 100, 12);
        f->formaPagamento(1, 30, 30);
        f->lote(11, 1, QStringLiteral("2024-03-05"), 10);
        f->linha(11, 11, QStringLiteral("V"), 3, 451, 10.07);
        f->linha(11, 11, QStringLiteral("V"), 2, 333.3, 9.99);
        f->lote(12, 1, QStringLiteral("2024-03-06"), 10);
        f->linha(12, 11, QStringLiteral("V"), 2, 299.9, 10.01);
        f->exec(QStringLiteral(
            "INSERT INTO CONTA_CORRENTE_ENTIDADE (ID_ENTIDADE, ID_ACERTO, VALOR) VALUES (501, 10, "
            "100);"
            "INSERT INTO RECEBIMENTO_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, VALOR_FRETE)"
            " VALUES (1, 1, 70)"));
        f->ordem(2, 2, true, false, 2, 0, 2, 200, 7);
        f->formaPagamento(2, 10000, 10000);
        f->lote(21, 2, QStringLiteral("2024-03-10"), 20);
        f->linha(21, 12, QStringLiteral("M"), 2, 301.7, 20.13);
        f->ordem(3, 1, false);
        f->lote(31, 3, QStringLiteral("2024-03-31"), 30);
        f->linha(31, 12, QStringLiteral("V"), 1, 150.2, 10.11);

        for (int vez = 0; vez < 2; ++vez) // the same reception twice: two rows, two values
            f->recepcao(1, QStringLiteral("2024-03-05"), QStringLiteral("R"), 100, 900,
                        QStringLiteral("Sebo"), 1000.5, 1.37, 30);
        f->recepcao(1, QStringLiteral("2024-03-31 18:00:00"), QStringLiteral("C"), 200, 901,
                    QStringLiteral("Couro"), 10.3, 50.7, 7);
        f->recepcao(2, QStringLiteral("2024-03-12"), QStringLiteral("M"), 200, 900,
                    QStringLiteral("Sebo"), 200.1, 1.51, 60);
        f->recepcao(2, QStringLiteral("2024-03-10"), QStringLiteral("D"), 100, 900,
                    QStringLiteral("Sebo"), 100, 1.5, 0);
    }

    void cleanup() { f.reset(); }

    void refusals_data()
    {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<QString>("mensagem");
        const int sintetico = int(ReportParams::Estilo::Sintetico);
        const int analitico = int(ReportParams::Estilo::Analitico);
        QTest::newRow("sem data inicial")
            << sintetico << QDate() << QDate(2024, 3, 31) << ReportRun::dataInvalida();
        QTest::newRow("sem data final")
            << analitico << QDate(2024, 3, 1) << QDate() << ReportRun::dataInvalida();
        QTest::newRow("período invertido")
            << analitico << QDate(2024, 3, 2) << QDate(2024, 3, 1) << ReportRun::periodoInvertido();
        QTest::newRow("sintético sem dados")
            << sintetico << QDate(2025, 1, 1) << QDate(2025, 1, 31) << ReportRun::semDados();
        QTest::newRow("analítico sem dados não é recusa")
            << analitico << QDate(2025, 1, 1) << QDate(2025, 1, 31) << QString();
        QTest::newRow("um só dia")
            << sintetico << QDate(2024, 3, 5) << QDate(2024, 3, 5) << QString();
    }

    void refusals()
    {
        QFETCH(int, estilo);
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(QString, mensagem);
        ReportRun run;
        QString recusa;
        try {
            run.run(parametros(ReportParams::Estilo(estilo), de, ate));
        } catch (const ReportRefusal& e) {
            recusa = e.message();
            QCOMPARE(QString::fromUtf8(e.what()), mensagem);
        }
        QCOMPARE(recusa, mensagem);
        if (!mensagem.isEmpty()) {
            QVERIFY(run.resultados().isEmpty());
            QVERIFY(!run.datasets().valorPorPrazo().isActive());
            QVERIFY(!run.datasets().analitico().isActive());
            // A refused run stores no ranges.
            QCOMPARE(f->count(QStringLiteral("SELECT COUNT(*) FROM PARAM_REPORTING_MATERIAPRIMA")),
                     0);
        } else {
            QVERIFY(!run.resultados().isEmpty());
        }
    }

    // Nothing is lost on the way from the sections to the summary: the slaughter total is
    // the sum of Q_Abate, the purchase total that of Q_Compras, to the cent.
    void summaryAddsUpToTheSections_data()
    {
        QTest::addColumn<double>("empresa");
        QTest::newRow("todas as empresas") << 0.0;
        QTest::newRow("empresa 2") << 2.0;
    }

    void summaryAddsUpToTheSections()
    {
        QFETCH(double, empresa);
        ReportRun run;
        ReportParams p =
            parametros(ReportParams::Estilo::Sintetico, QDate(2024, 3, 1), QDate(2024, 3, 31));
        p.codigoEmpresa = empresa;
        run.run(p);
        materia_prima::MateriaPrimaDatasets& d = run.datasets();

        const double abate = soma(d.abate(), "VALOR_TOTAL");
        const double compras = soma(d.compras(), "VALOR_NOTA");
        QVERIFY(abate > 0);
        QVERIFY(compras > 0);
        db::Query& resumo = d.resumoPorPrazoPagamento();
        QCOMPARE(qRound64(soma(resumo, "VALOR_ABATE") * 100), qRound64(abate * 100));
        QCOMPARE(qRound64(soma(resumo, "VALOR_COMPRA") * 100), qRound64(compras * 100));
        d.valorPorPrazo().first();
        QCOMPARE(
            qRound64(d.valorPorPrazo().fieldByName(QStringLiteral("VALOR_TOTAL_ABATE")).asFloat() *
                     100),
            qRound64(abate * 100));
        QCOMPARE(soma(resumo, "PERCENTUAL_RESUMO"), 100.0);
        // The ranges were stored with their defaults, and the odd term has a row of its own.
        QCOMPARE(f->count(QStringLiteral("SELECT COUNT(*) FROM PARAM_REPORTING_MATERIAPRIMA")), 5);
        resumo.last();
        QCOMPARE(resumo.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                 QStringLiteral("Fora das faixas"));
        QCOMPARE(resumo.fieldByName(QStringLiteral("ORDEM")).asFloat(), 6.0);
    }

    void jsonOfEachStyle()
    {
        ReportRun run;
        run.run(parametros(ReportParams::Estilo::Sintetico, QDate(2024, 3, 1), QDate(2024, 3, 31)));
        QBuffer sintetico;
        sintetico.open(QIODevice::WriteOnly);
        run.writeJson(sintetico);
        const QByteArray texto = sintetico.data();
        QJsonParseError erro{};
        const QJsonObject objeto = QJsonDocument::fromJson(texto, &erro).object();
        QCOMPARE(erro.error, QJsonParseError::NoError);
        // Keys in report order (a JSON object read back is sorted, so look at the text).
        qsizetype ultima = -1;
        for (const char* nome : {"Q_Relatorio", "Q_Abate", "Q_Compras", "Q_ValorPorPrazo",
                                 "Q_ResumoPorPrazoPagamento"}) {
            const qsizetype onde = texto.indexOf(QByteArray("\"") + nome + "\":[");
            QVERIFY2(onde > ultima, nome);
            ultima = onde;
        }
        QCOMPARE(objeto.size(), 5);
        QCOMPARE(objeto.value(QStringLiteral("Q_Abate")).toArray().size(), 2);
        QVERIFY(texto.startsWith(
            "{\"Q_Relatorio\":[{\"P_EMPRESA\":\"0 - Todas\",\"P_PERIODO\":\"01/03/2024 a "
            "31/03/2024\",\"P_USUARIO\":\"ANALISTA\"}],\"Q_Abate\":[{\"ID_GRUPO_ESPECIE\":1,"
            "\"DESCRICAO_GRUPO_ESPECIE\":\"Vaca\",\"ID_GENERO\":1,\"SEXO\":\"F\","));

        run.run(parametros(ReportParams::Estilo::Analitico, QDate(2024, 3, 1), QDate(2024, 3, 31)));
        QBuffer analitico;
        analitico.open(QIODevice::WriteOnly);
        run.writeJson(analitico);
        const QJsonObject a = QJsonDocument::fromJson(analitico.data()).object();
        QCOMPARE(a.keys(), QStringList{QStringLiteral("Q_Analitico")});
        const QJsonArray linhas = a.value(QStringLiteral("Q_Analitico")).toArray();
        QCOMPARE(linhas.size(), 9);
        QCOMPARE(linhas.last().toObject().value(QStringLiteral("DATA")).toString(),
                 QStringLiteral("2024-03-31T18:00:00"));
        QCOMPARE(linhas.first().toObject().value(QStringLiteral("DATA")).toString(),
                 QStringLiteral("2024-03-05"));
        QVERIFY(linhas.last().toObject().value(QStringLiteral("SEXO")).isNull());
    }

    // Numbers keep every digit of the double, texts are escaped, dates lose a midnight time.
    void jsonValues()
    {
        f->exec(QStringLiteral("CREATE TABLE AMOSTRA (ID REAL, QUANDO DATE, NOME TEXT, VALOR REAL);"
                               "INSERT INTO AMOSTRA VALUES (1, '2024-03-05', 'FÊMEAS \"A\"', 0.1),"
                               " (2, '2024-03-31 18:00:05', 'linha' || char(10) || 'barra \\ tab' "
                               "|| char(9) || 'fim' || char(1), 123456789012),"
                               " (3, NULL, NULL, NULL)"));
        db::Query q;
        q.setObjectName(QStringLiteral("Amostra"));
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("SELECT VALOR + 0.2 AS SOMA, NOME, QUANDO, ID / 3 AS TERCO, VALOR "
                                "FROM AMOSTRA ORDER BY ID"));
        q.open();
        db::Query vazia;
        vazia.setObjectName(QStringLiteral("Fechada"));
        QCOMPARE(
            JsonDump::toJson({&q, &vazia}),
            QByteArray("{\"Amostra\":["
                       "{\"SOMA\":0.30000000000000004,\"NOME\":\"FÊMEAS "
                       "\\\"A\\\"\",\"QUANDO\":\"2024-03-05\","
                       "\"TERCO\":0.3333333333333333,\"VALOR\":0.1},"
                       "{\"SOMA\":123456789012.2,\"NOME\":\"linha\\nbarra \\\\ tab\\tfim\\u0001\","
                       "\"QUANDO\":\"2024-03-31T18:00:05\",\"TERCO\":0.6666666666666666,\"VALOR\":"
                       "123456789012},"
                       "{\"SOMA\":null,\"NOME\":null,\"QUANDO\":null,\"TERCO\":1,\"VALOR\":null}"
                       "],\"Fechada\":[]}"));
    }
};

QTEST_GUILESS_MAIN(TestReportRun)
#include "test_report_run.moc"
