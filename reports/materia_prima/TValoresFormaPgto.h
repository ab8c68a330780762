#pragma once

namespace materia_prima {

// The bounds of one payment-term range, in days, as the grid holds them.
struct TValoresFormaPgto
{
    double ValorInicial = 0;
    double ValorFinal = 0;
};

} // namespace materia_prima
