#pragma once

#include "lookups/FilteredSearchDialog.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace materia_prima {

// How the report screen opens the shared search dialog F_PesquisaGlobal5: the statement of
// the list, the result column, the default search field and operator (1-based), the style
// and an ordering. Returns the chosen row's result column, or Null when the user cancels.
class Pesquisa
{
public:
    using Abre =
        std::function<QVariant(const QString& sql, int resultField, int defaultField,
                               int defaultOperator, pgStyle style, const QString& orderField)>;

    static QVariant Open(const QString& sql, int resultField, int defaultField, int defaultOperator,
                         pgStyle style, const QString& orderField);

    // Replaces the dialog (tests answer for the user); an empty function restores the shared
    // dialog. Returns the previous one.
    static Abre setAbre(Abre abre);
};

} // namespace materia_prima
