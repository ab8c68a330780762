#pragma once

#include "platform/db/FieldType.h"

#include <QString>
#include <QVariant>

namespace db {
class Dialect;
}

// The filter line of search dialogs 2 and 5: one column, one comparison
// and the typed value. The value never becomes statement text: it is bound
// as the parameter `parameterName`, whatever the user typed (quotes
// included), and the column is quoted as an identifier.
//
// The case option applies to text columns: the value's ASCII letters are
// raised or lowered and the column goes through the database's UPPER or
// LOWER, and the comparisons "Contendo", "Iniciado" and "Finalizado" are
// LIKE patterns. "Idêntico" (Exact) compares the value as typed: those
// three find it case for case, every character standing for itself ("%"
// and "_" too), on every engine. Numbers and dates have no case: the LIKE
// comparisons read them as the database writes them as text; the others
// compare them as numbers or dates, so the typed value must read as one.
class SearchFilter
{
public:
    enum class Case
    {
        Upper,
        Lower,
        Exact
    };

    static const QString parameterName;

    struct Result
    {
        QString line;   // "WHERE <condition on the column and :<parameter>> "
        QVariant value; // QString, double or QDate
        db::ParamType type = db::ParamType::Text;
        QString refusal; // why the value cannot be searched; the line is empty then
    };

    // `comparison` is an entry of the dialog's list ("Contendo", "Iniciado",
    // "Finalizado", "=", "<", "<=", ">", ">=", "<>"); anything else is "=".
    static Result build(const QString& column, db::FieldType type, const QString& comparison,
                        Case letterCase, const QString& typed, const db::Dialect& dialect);
};
