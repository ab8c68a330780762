#pragma once

#include <QStringList>

namespace db {
class Dialect;
}

namespace materia_prima {

// The statements of the report screen's lists: the two combos and the four searches.
class ScreenSql
{
public:
    // "Código", "Razão Social" ("(07) - NAME"), with 0 "< Todas >" first. The screen shows
    // the row for all in the session's language.
    static QStringList empresa(const db::Dialect& d);
    // Every state code UF after the single row allStatesKey(), which the screen shows in the
    // session's language.
    static QStringList uf(const db::Dialect& d);
    // The UF of the state list's row for all, "<Todos>".
    static QString allStatesKey();
    // Each search has a row for all with code 0, named in the session's language as the
    // filter's description label names it.
    static QStringList pesquisaFornecedor(const db::Dialect& d);
    static QStringList pesquisaEspecie(const db::Dialect& d);
    static QStringList pesquisaMunicipio(const db::Dialect& d);
    static QStringList pesquisaProduto(const db::Dialect& d);
};

} // namespace materia_prima
