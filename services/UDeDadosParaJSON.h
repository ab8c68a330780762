#pragma once

#include "services/MappingTable.h"

namespace services::UDeDadosParaJSON {

// The five column-to-JSON tables of the boleto registration API. They exist from build() to
// release(): null before and after.
extern MappingTable* ListaCamposTitulo;
extern MappingTable* ListaCamposImpressao;
extern MappingTable* ListaCamposCedente;
extern MappingTable* ListaCamposConta;
extern MappingTable* ListaCamposConvenio;

/// Builds the five tables; a second call without release() in between does nothing.
void build();
/// Destroys every entry and the five tables, in table order; safe to call again.
void release();

} // namespace services::UDeDadosParaJSON
