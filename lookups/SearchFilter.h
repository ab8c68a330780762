#pragma once

#include "platform/db/FieldType.h"

#include <QCoreApplication>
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
// LOWER, and the comparisons "Contendo" (Contains), "Iniciado" (StartsWith)
// and "Finalizado" (EndsWith) are LIKE patterns. "Idêntico" (Exact) compares the value as typed:
// those three find it case for case, every character standing for itself ("%" and "_" too), on
// every engine. Numbers and dates have no case: the LIKE comparisons read them as the database
// writes them as text; the others compare them as numbers or dates, so the typed value must read as
// one.
class SearchFilter
{
    Q_DECLARE_TR_FUNCTIONS(SearchFilter)

public:
    // What the dialog's list of comparisons offers; the dialog knows each item by its key, not
    // by the caption it shows in the session's language.
    enum class Comparison
    {
        Contains,   // "Contendo"
        StartsWith, // "Iniciado"
        EndsWith,   // "Finalizado"
        Equal,      // "="
        Less,       // "<"
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        NotEqual // "<>"
    };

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

    // The caption of `comparison` in the session's language: the three LIKE comparisons are
    // words, the others their operators.
    static QString caption(Comparison comparison);

    // A value outside the enumeration (no item chosen) compares with "=".
    static Result build(const QString& column, db::FieldType type, Comparison comparison,
                        Case letterCase, const QString& typed, const db::Dialect& dialect);
};
