#pragma once

namespace services {

/// The JSON type of a field of the boleto registration API, with its fixed ordinals.
enum TJSONTipoCampo
{
    tpString = 0,
    tpNumeric = 1,
    tpInteger = 2,
    tpBoolean = 3,
    tpDate = 4,
    tpDateTime = 5,
    tpMoney = 6,
};

} // namespace services
