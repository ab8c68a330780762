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
    // "Código", "Razão Social" ("(07) - NAME"), with 0 "< Todas >" first.
    static QStringList empresa(const db::Dialect& d);
    // Every state code UF after the single row "<Todos>".
    static QStringList uf(const db::Dialect& d);
    static QStringList pesquisaFornecedor(const db::Dialect& d);
    static QStringList pesquisaEspecie(const db::Dialect& d);
    static QStringList pesquisaMunicipio(const db::Dialect& d);
    static QStringList pesquisaProduto(const db::Dialect& d);
};

} // namespace materia_prima
