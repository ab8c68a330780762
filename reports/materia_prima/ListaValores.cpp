/*
 * Copies the payment-term ranges of a dataset into a vector and checks a candidate range against
 * them. carrega keeps dataset order, so an entry's index follows its row, which valida relies on
 * to skip the candidate's own entry.
 */
#include "reports/materia_prima/ListaValores.h"

#include "platform/db/Query.h"

namespace materia_prima {

namespace {

double numero(db::Query& q, const char* campo)
{
    const QVariant v = q.fieldByName(QLatin1String(campo)).value();
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

void ListaValores::carrega(db::Query& prazos)
{
    m_entradas.clear();
    if (!prazos.isActive() || prazos.isEmpty())
        return;
    // The walk below moves the cursor, so the position is kept and restored before the controls
    // are enabled again.
    const int posicao = prazos.recNo();
    prazos.disableControls();
    prazos.first();
    while (!prazos.eof()) {
        Entrada e;
        const QVariant linha = prazos.fieldByName(QStringLiteral("LINHA")).value();
        e.linha =
            linha.isNull() ? QString() : prazos.fieldByName(QStringLiteral("LINHA")).asString();
        e.valores.ValorInicial = numero(prazos, "VALOR_INICIAL");
        e.valores.ValorFinal = numero(prazos, "VALOR_FINAL");
        m_entradas.push_back(e);
        prazos.next();
    }
    prazos.setRecNo(posicao);
    prazos.enableControls();
}

ListaValores::Conflito ListaValores::valida(int propria, double inicial, double final) const
{
    // The overlap test below holds only for bounds in order.
    if (inicial > final)
        return Conflito::FaixaInvertida;
    for (int i = 0; i < int(m_entradas.size()); ++i) {
        if (i == propria)
            continue;
        const TValoresFormaPgto& outra = m_entradas[size_t(i)].valores;
        // 0 to 30 conflicts with 30 to 60, since 0 <= 60 and 30 <= 30; with 31 to 60 it does not,
        // since 31 <= 30 fails.
        if (inicial <= outra.ValorFinal && outra.ValorInicial <= final)
            return Conflito::FaixaCadastrada;
    }
    return Conflito::Nenhum;
}

} // namespace materia_prima
