// Runs the raw-material report unattended on a database file and writes its datasets as
// JSON, reporting how long each step took.
//
// With --statements it then times each statement of the style's datasets on its own (the
// best of --repeat runs, 3 by default) beside a bare scan of the period's priced slaughter
// lines, and prints the ratio of the two: the figure to watch when a statement or the
// stand-in's schema changes. With --plans it prints the engine's plan of each statement, with
// --sql its text. With --bare-scan it only times the bare scan (no report run): the measure
// the report's own time is set against.

#include "base/DatabaseContract.h"
#include "base/ShortQuery.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/ReportRefusal.h"
#include "reports/materia_prima/ReportRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <limits>
#include <time.h>

using materia_prima::MateriaPrimaDatasets;
using materia_prima::ReportParams;

namespace {

// The least work any dataset of slaughter figures does: every priced line of the lots of the
// period, of the weighing its order pays for, with its order for the company filter, counted
// and summed. No settlement, invoice, supplier or commission is looked at; the datasets'
// statements read the same lines and everything those lines lead to.
const QStringList kVarreduraSimples{
    QStringLiteral(
        "SELECT COUNT(*) AS LINHAS, SUM(LAP.PESO_LIQUIDO * LAP.VALOR_UNITARIO) AS VALOR"),
    QStringLiteral("  FROM ORVEX_PEC.LOTE_ABATE LA"),
    QStringLiteral("  JOIN ORVEX_PEC.LOTE_ABATE_PRECO LAP ON LAP.ID_LOTE_ABATE = LA.ID_LOTE_ABATE"),
    QStringLiteral("  JOIN ORVEX_PEC.ORDEM_COMPRA_GADO OC"
                   " ON OC.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO"),
    QStringLiteral(" WHERE LA.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
    QStringLiteral("   AND LAP.TIPO_PESO = CASE WHEN OC.PESO_MORTO = 1 THEN 'M' ELSE 'V' END"),
    QStringLiteral("   AND OC.CODIGO_EMPRESA = CASE WHEN :CODIGO_EMPRESA = 0 THEN OC.CODIGO_EMPRESA"
                   " ELSE :CODIGO_EMPRESA END"),
};

// Processor time of this thread, in milliseconds: on a shared machine it varies far less
// than the time on the clock.
double tempoDeProcessador()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Tempo
{
    double processador = std::numeric_limits<double>::max();
    double relogio = std::numeric_limits<double>::max();
};

// The shortest of `vezes` runs of `corpo`, on the processor and on the clock.
Tempo melhorTempo(int vezes, const std::function<void()>& corpo)
{
    Tempo melhor;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        const double inicio = tempoDeProcessador();
        corpo();
        melhor.processador = std::min(melhor.processador, tempoDeProcessador() - inicio);
        melhor.relogio = std::min(melhor.relogio, double(relogio.nsecsElapsed()) / 1e6);
    }
    return melhor;
}

// The engine's plan of a statement with the parameters it has. SQLite: one step a line,
// indented by its depth. PostgreSQL: the plan as the server ran it, with each step's rows and
// time.
void imprimePlano(const db::Query& q)
{
    const bool servidor =
        db::Database::find(q.databaseName())->dialect().name() == QLatin1String("PostgreSQL");
    db::Query plano;
    plano.setDatabaseName(q.databaseName());
    plano.setSql(QStringList{servidor ? QStringLiteral("EXPLAIN (ANALYZE, BUFFERS)")
                                      : QStringLiteral("EXPLAIN QUERY PLAN")} +
                 q.sql());
    for (const db::Param& p : q.params().items())
        plano.paramByName(p.name()) = p;
    plano.open();
    if (servidor) {
        for (plano.first(); !plano.eof(); plano.next())
            std::fprintf(stderr, "    %s\n", qPrintable(plano.field(0).asString()));
        return;
    }
    QMap<int, int> profundidade;
    for (plano.first(); !plano.eof(); plano.next()) {
        const int id = plano.fieldByName(QStringLiteral("id")).asInteger();
        const int pai = plano.fieldByName(QStringLiteral("parent")).asInteger();
        const int nivel = profundidade.value(pai, 0) + 1;
        profundidade.insert(id, nivel);
        std::fprintf(stderr, "    %*s%s\n", 2 * (nivel - 1), "",
                     qPrintable(plano.fieldByName(QStringLiteral("detail")).asString()));
    }
}

struct Opcoes
{
    bool instrucoes = false;
    bool planos = false;
    bool textos = false;
    bool soVarredura = false;
    int vezes = 3;
};

// The bare scan of the period's priced lines, timed and printed (with its plan on request).
Tempo varre(const ReportParams& params, const Opcoes& opcoes)
{
    db::Query varredura;
    varredura.setDatabaseName(dataBaseAlias());
    varredura.setSql(kVarreduraSimples);
    const Tempo simples = melhorTempo(opcoes.vezes, [&] {
        MateriaPrimaDatasets::setPeriodoEmpresa(varredura, params.codigoEmpresa, params.dataInicial,
                                                params.dataFinal);
    });
    std::fprintf(stderr, "  %-26s %9.1f  %9.1f  %6lld lines\n", "bare scan of priced lines",
                 simples.processador, simples.relogio,
                 varredura.fieldByName(QStringLiteral("LINHAS")).asInteger());
    if (opcoes.planos)
        imprimePlano(varredura);
    return simples;
}

void mede(const ReportParams& params, const Opcoes& opcoes)
{
    MateriaPrimaDatasets datasets;
    // A step of the datasets: a statement, or the slaughter figures that are worked out
    // together from one reading of the lines.
    struct Passo
    {
        QString nome;
        std::function<void()> abre;
        db::Query* q = nullptr;
    };
    const auto abre = [&params](db::Query& q) {
        MateriaPrimaDatasets::setPeriodoEmpresa(q, params.codigoEmpresa, params.dataInicial,
                                                params.dataFinal);
    };
    const auto instrucao = [&](db::Query& q) {
        return Passo{q.objectName(), [&q, &abre] { abre(q); }, &q};
    };
    QList<Passo> passos;
    if (params.estilo == ReportParams::Estilo::Analitico) {
        datasets.setFiltrosAnalitico(params.codigoFornecedor, params.idEspecieGado,
                                     params.codigoProduto, params.cidade, params.uf);
        passos = {instrucao(datasets.analitico())};
    } else {
        passos = {instrucao(datasets.relatorio()),
                  {QStringLiteral("Q_Abate+Q_ValorPorPrazo"),
                   [&] {
                       datasets.abreSintetico(params.codigoEmpresa, params.dataInicial,
                                              params.dataFinal);
                   },
                   &datasets.abate()},
                  instrucao(datasets.compras())};
    }

    std::fprintf(stderr, "statements (best of %d)        cpu ms   clock ms    rows\n",
                 opcoes.vezes);
    Tempo soma{0, 0};
    for (const Passo& passo : passos) {
        db::Query* q = passo.q;
        const Tempo t = melhorTempo(opcoes.vezes, passo.abre);
        soma.processador += t.processador;
        soma.relogio += t.relogio;
        std::fprintf(stderr, "  %-26s %9.1f  %9.1f  %6d\n", qPrintable(passo.nome), t.processador,
                     t.relogio, q->recordCount());
        if (opcoes.textos && !q->isInMemory())
            std::fprintf(stderr, "%s\n", qPrintable(q->sqlText()));
        if (opcoes.planos && !q->isInMemory())
            imprimePlano(*q);
    }
    std::fprintf(stderr, "  %-26s %9.1f  %9.1f\n", "all statements", soma.processador,
                 soma.relogio);

    const Tempo simples = varre(params, opcoes);
    const auto razao = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::fprintf(stderr, "  %-26s %9.1f  %9.1f\n", "statements / bare scan",
                 razao(soma.processador, simples.processador),
                 razao(soma.relogio, simples.relogio));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args;
    Opcoes opcoes;
    const QStringList todos = app.arguments();
    for (qsizetype i = 0; i < todos.size(); ++i) {
        if (todos[i] == QLatin1String("--statements"))
            opcoes.instrucoes = true;
        else if (todos[i] == QLatin1String("--plans"))
            opcoes.instrucoes = opcoes.planos = true;
        else if (todos[i] == QLatin1String("--sql"))
            opcoes.instrucoes = opcoes.textos = true;
        else if (todos[i] == QLatin1String("--bare-scan"))
            opcoes.soVarredura = true;
        else if (todos[i] == QLatin1String("--repeat") && i + 1 < todos.size())
            opcoes.vezes = std::max(1, todos[++i].toInt());
        else
            args += todos[i];
    }
    if (args.size() < 5) {
        std::fprintf(stderr,
                     "usage: %s DB_FILE sintetico|analitico DD/MM/YYYY DD/MM/YYYY [JSON_FILE] "
                     "[COMPANY] [--statements] [--plans] [--sql] [--bare-scan] [--repeat N]\n",
                     argv[0]);
        return 2;
    }
    ReportParams params;
    params.estilo = args[2].compare(QStringLiteral("analitico"), Qt::CaseInsensitive) == 0
                        ? ReportParams::Estilo::Analitico
                        : ReportParams::Estilo::Sintetico;
    params.dataInicial = QDate::fromString(args[3], QStringLiteral("dd/MM/yyyy"));
    params.dataFinal = QDate::fromString(args[4], QStringLiteral("dd/MM/yyyy"));
    const QString saida = args.size() > 5 ? args[5] : QStringLiteral("/dev/null");
    if (args.size() > 6)
        params.codigoEmpresa = args[6].toDouble();

    try {
        db::Database database;
        contract::openDatabaseFile(database, args[1]);
        if (opcoes.soVarredura) {
            varre(params, opcoes);
            return 0;
        }

        QElapsedTimer relogio;
        relogio.start();
        materia_prima::ReportRun run;
        run.run(params);
        const qint64 consulta = relogio.restart();

        QFile file(saida);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(saida));
            return 1;
        }
        run.writeJson(file);
        file.close();
        const qint64 escrita = relogio.elapsed();

        std::fprintf(stderr, "run %lld ms, json %lld ms\n", consulta, escrita);
        for (db::Query* q : run.resultados())
            std::fprintf(stderr, "  %s: %d rows\n", qPrintable(q->objectName()), q->recordCount());

        if (opcoes.instrucoes)
            mede(params, opcoes);
    } catch (const materia_prima::ReportRefusal& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
