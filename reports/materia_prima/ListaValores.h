#pragma once

#include "reports/materia_prima/TValoresFormaPgto.h"

#include <QString>
#include <vector>

namespace db {
class Query;
}

namespace materia_prima {

// The payment-term ranges as the grid holds them, in the grid's row order, so that a range
// being posted can be checked against the others before it joins them.
class ListaValores
{
public:
    struct Entrada
    {
        // LINHA of the row as text; empty for a row added since the last load.
        QString linha;
        TValoresFormaPgto valores;
    };

    enum class Conflito
    {
        Nenhum,
        // The range shares at least one day with another range.
        FaixaCadastrada,
        // The range starts after it ends.
        FaixaInvertida,
    };

    // Rebuilds the list from `prazos` (DESCRICAO, VALOR_INICIAL, VALOR_FINAL, LINHA; an empty
    // bound reads as 0) and leaves its cursor where it stood.
    void carrega(db::Query& prazos);
    void libera() { m_entradas.clear(); }
    const std::vector<Entrada>& entradas() const { return m_entradas; }

    // Checks the range from `inicial` to `final` against every entry but the one at
    // `propria` (its own row, -1 for a row not in the list yet). Two ranges conflict when they
    // share a day, bounds included, also when one encloses the other: a term must fall into
    // one range only, or the summary counts it where the walk happens to meet it.
    Conflito valida(int propria, double inicial, double final) const;

private:
    std::vector<Entrada> m_entradas;
};

} // namespace materia_prima
