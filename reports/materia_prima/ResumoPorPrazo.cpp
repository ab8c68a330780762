#include "reports/materia_prima/ResumoPorPrazo.h"

#include "platform/db/Query.h"
#include "platform/format/Rounding.h"

#include <array>
#include <vector>

namespace materia_prima {

QString ResumoPorPrazo::descricaoMostrada(const QString& descricao)
{
    return descricao == foraDasFaixas ? tr("Fora das faixas") : descricao;
}

namespace {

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

std::vector<ResumoPorPrazo::Linha>
ResumoPorPrazo::distribui(const std::vector<ValorDoPrazo>& valores, const Valores& totais,
                          const std::vector<Faixa>& faixas)
{
    std::vector<bool> distribuido(valores.size(), false);
    // Ranges from the last to the first: a term in several ranges goes to the one nearest the
    // end.
    std::vector<Linha> linhas(faixas.size());
    for (size_t k = faixas.size(); k-- > 0;) {
        const Faixa& faixa = faixas[k];
        Linha& linha = linhas[k];
        linha.ordem = double(k + 1);
        linha.descricao = faixa.descricao;
        for (size_t j = 0; j < valores.size(); ++j) {
            const ValorDoPrazo& p = valores[j];
            if (distribuido[j] || p.dias < faixa.inicial || p.dias > faixa.final)
                continue;
            distribuido[j] = true;
            for (size_t i = 0; i < 3; ++i)
                linha.soma[i] += p.valores[i];
        }
    }

    Linha fora;
    fora.ordem = double(linhas.size() + 1);
    fora.descricao = foraDasFaixas;
    bool algumFora = false;
    for (size_t j = 0; j < valores.size(); ++j) {
        if (distribuido[j])
            continue;
        algumFora = true;
        for (size_t i = 0; i < 3; ++i)
            fora.soma[i] += valores[j].valores[i];
    }

    // Every row but the first range gets its rounded share; the first range takes the rest.
    Valores acumulado{};
    const auto arredonda = [&](Linha& linha) {
        for (size_t i = 0; i < 3; ++i) {
            linha.percentual[i] = percentualArredondado(linha.soma[i], totais[i]);
            acumulado[i] += linha.percentual[i];
        }
    };
    for (size_t k = linhas.size(); k-- > 1;)
        arredonda(linhas[k]);
    if (algumFora)
        arredonda(fora);
    if (!linhas.empty()) {
        Linha& primeira = linhas.front();
        for (size_t i = 0; i < 3; ++i)
            primeira.percentual[i] = primeira.soma[i] > 0 ? 100 - acumulado[i] : 0;
    }
    if (algumFora)
        linhas.push_back(fora);
    return linhas;
}

void ResumoPorPrazo::calcula(db::Query& valorPorPrazo, db::Query& prazos, db::Query& resumo)
{
    resumo.close();
    resumo.open();
    while (!resumo.isEmpty())
        resumo.deleteRecord();

    std::vector<ValorDoPrazo> prazosDeValor;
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

    // The ranges as they stand, walked from the last row to the first.
    std::vector<Faixa> faixas;
    {
        ControlsDisabled parado(prazos);
        const int n = prazos.recordCount();
        faixas.resize(size_t(n));
        prazos.last();
        for (int k = n; k >= 1; --k) {
            Faixa& faixa = faixas[size_t(k - 1)];
            faixa.descricao = prazos.fieldByName(QStringLiteral("DESCRICAO")).asString();
            faixa.inicial = prazos.fieldByName(QStringLiteral("VALOR_INICIAL")).asInteger();
            faixa.final = prazos.fieldByName(QStringLiteral("VALOR_FINAL")).asInteger();
            prazos.prior();
        }
    }

    const std::vector<Linha> linhas = distribui(prazosDeValor, totais, faixas);
    // Each row goes in front of the one stored before it: stored from the last to the first.
    for (auto it = linhas.rbegin(); it != linhas.rend(); ++it) {
        const Linha& linha = *it;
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
    }
    resumo.first();
}

} // namespace materia_prima
