/*
 * Stores one column mapping and keeps a process-wide count of live instances.
 */
#include "services/TDeDadosParaJSON.h"

namespace services {

namespace {
int live = 0;
} // namespace

TDeDadosParaJSON::TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : FNomeColunaDataSet(ANomeColunaDataSet), FNomeColunaAPI(ANomeColunaAPI),
      FTipoDoCampoJSON(ATipoDoCampoJSon)
{
    // Reached only once every member is initialised, so a throwing initialiser leaves the count
    // unchanged.
    ++live;
}

TDeDadosParaJSON::~TDeDadosParaJSON()
{
    --live;
}

int TDeDadosParaJSON::liveCount()
{
    return live;
}

} // namespace services
