#include "reports/materia_prima/ResumoPorPrazo.h"

#include "platform/db/Query.h"
#include "platform/format/Rounding.h"

#include <array>
#include <vector>

namespace materia_prima {

namespace {

// Abate, compra and resumo: the three columns the summary splits.
using Valores = std::array<double, 3>;

struct Linha
{
    double ordem = 0;
    QString descricao;
    Valores soma{};
    Valores percentual{};
};

// Keeps the grid that follows the ranges still while they are walked, also on failure.
class ControlsDisabled
{
public:
    explicit ControlsDisabled(db::Query& query) : m_query(query) { m_query.disableControls(); }
    ~ControlsDisabled() { m_query.enableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    db::Query& m_query;
};

double percentualArredondado(double soma, double total)
{
    if (soma <= 0 || total == 0)
        return 0;
    // The share is a decimal figure: 37.5 % worked out in binary may land a hair off the half,
    // so it is read as a decimal before the half goes to the even neighbour.
    return double(format::bankersRound(format::roundDecimal(soma / total * 100, 9)));
}

} // namespace

void ResumoPorPrazo::calcula(db::Query& valorPorPrazo, db::Query& prazos, db::Query& resumo)
{
    resumo.close();
    resumo.open();
    while (!resumo.isEmpty())
        resumo.deleteRecord();

    struct Prazo
    {
        qint64 dias;
        Valores valores;
        bool distribuido = false;
    };
    std::vector<Prazo> prazosDeValor;
    Valores totais{};
    valorPorPrazo.first();
    if (!valorPorPrazo.isEmpty()) {
        totais = {valorPorPrazo.fieldByName(QStringLiteral("VALOR_TOTAL_ABATE")).asFloat(),
                  valorPorPrazo.fieldByName(QStringLiteral("VALOR_TOTAL_COMPRA")).asFloat(),
                  valorPorPrazo.fieldByName(QStringLiteral("VALOR_TOTAL_RESUMO")).asFloat()};
    }
    for (; !valorPorPrazo.eof(); valorPorPrazo.next()) {
        prazosDeValor.push_back(
            {valorPorPrazo.fieldByName(QStringLiteral("PRAZO_MEDIO")).asInteger(),
             {valorPorPrazo.fieldByName(QStringLiteral("VALOR_ABATE")).asFloat(),
              valorPorPrazo.fieldByName(QStringLiteral("VALOR_COMPRA")).asFloat(),
              valorPorPrazo.fieldByName(QStringLiteral("VALOR_RESUMO")).asFloat()}});
    }

    // Ranges from the last row to the first: linhas[0] is ORDEM n.
    std::vector<Linha> linhas;
    {
        ControlsDisabled parado(prazos);
        const int n = prazos.recordCount();
        prazos.last();
        for (int k = n; k >= 1; --k) {
            Linha linha;
            linha.ordem = k;
            linha.descricao = prazos.fieldByName(QStringLiteral("DESCRICAO")).asString();
            const qint64 inicial = prazos.fieldByName(QStringLiteral("VALOR_INICIAL")).asInteger();
            const qint64 final = prazos.fieldByName(QStringLiteral("VALOR_FINAL")).asInteger();
            for (Prazo& p : prazosDeValor) {
                if (p.distribuido || p.dias < inicial || p.dias > final)
                    continue;
                p.distribuido = true;
                for (size_t i = 0; i < 3; ++i)
                    linha.soma[i] += p.valores[i];
            }
            linhas.push_back(linha);
            prazos.prior();
        }
    }

    Linha fora;
    fora.ordem = double(linhas.size() + 1);
    fora.descricao = foraDasFaixas;
    bool algumFora = false;
    for (const Prazo& p : prazosDeValor) {
        if (p.distribuido)
            continue;
        algumFora = true;
        for (size_t i = 0; i < 3; ++i)
            fora.soma[i] += p.valores[i];
    }

    // Every row but the first range gets its rounded share; the first range takes the rest.
    Valores acumulado{};
    const auto arredonda = [&](Linha& linha) {
        for (size_t i = 0; i < 3; ++i) {
            linha.percentual[i] = percentualArredondado(linha.soma[i], totais[i]);
            acumulado[i] += linha.percentual[i];
        }
    };
    for (size_t j = 0; j + 1 < linhas.size(); ++j)
        arredonda(linhas[j]);
    if (algumFora)
        arredonda(fora);
    if (!linhas.empty()) {
        Linha& primeira = linhas.back();
        for (size_t i = 0; i < 3; ++i)
            primeira.percentual[i] = primeira.soma[i] > 0 ? 100 - acumulado[i] : 0;
    }

    const auto grava = [&resumo](const Linha& linha) {
        // Each row goes in front of the one stored before it.
        resumo.insert();
        resumo.fieldByName(QStringLiteral("ORDEM")).setFloat(linha.ordem);
        resumo.fieldByName(QStringLiteral("DESCRICAO")).setString(linha.descricao);
        resumo.fieldByName(QStringLiteral("VALOR_ABATE")).setFloat(linha.soma[0]);
        resumo.fieldByName(QStringLiteral("VALOR_COMPRA")).setFloat(linha.soma[1]);
        resumo.fieldByName(QStringLiteral("VALOR_RESUMO")).setFloat(linha.soma[2]);
        resumo.fieldByName(QStringLiteral("PERCENTUAL_ABATE")).setFloat(linha.percentual[0]);
        resumo.fieldByName(QStringLiteral("PERCENTUAL_COMPRA")).setFloat(linha.percentual[1]);
        resumo.fieldByName(QStringLiteral("PERCENTUAL_RESUMO")).setFloat(linha.percentual[2]);
        resumo.post();
    };
    if (algumFora)
        grava(fora);
    for (const Linha& linha : linhas)
        grava(linha);
    resumo.first();
}

} // namespace materia_prima
