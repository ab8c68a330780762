/*
 * Turns a column, a comparison and the typed text into a WHERE line and the value to bind to it.
 * The field type and the case option first decide the column expression and the value; a number or
 * date that cannot be read ends there with a refusal. LIKE values then get their % signs, except
 * for exact-case text, whose condition the dialect writes. The caller has to check the refusal
 * before using the line, and bind the value with the returned type under parameterName.
 */
#include "lookups/SearchFilter.h"

#include "forms/TitleSortStatement.h"
#include "lookups/AsciiCase.h"
#include "lookups/LookupGrid.h"
#include "platform/db/Dialect.h"
#include "platform/format/FormatSettings.h"

const QString SearchFilter::parameterName = QStringLiteral("Valor_Pesquisa");

namespace {

using Comparison = SearchFilter::Comparison;

bool isLike(Comparison comparison)
{
    return comparison == Comparison::Contains || comparison == Comparison::StartsWith ||
           comparison == Comparison::EndsWith;
}

// Where "Contendo", "Iniciado" and "Finalizado" look for the value.
db::Dialect::TextPlace placeOf(Comparison comparison)
{
    if (comparison == Comparison::Contains)
        return db::Dialect::TextPlace::Anywhere;
    if (comparison == Comparison::StartsWith)
        return db::Dialect::TextPlace::Start;
    // Whatever is not Contains or StartsWith ends up here, so the comparison must have passed
    // isLike first.
    return db::Dialect::TextPlace::End;
}

QString operatorOf(Comparison comparison)
{
    // There is no default label, so a compiler can warn when a new enumerator is not handled.
    // Equal leaves the switch for the final return, which also serves a value outside the
    // enumeration.
    switch (comparison) {
    case Comparison::Contains:
    case Comparison::StartsWith:
    case Comparison::EndsWith:
        return QStringLiteral("LIKE");
    case Comparison::Equal:
        break;
    case Comparison::Less:
        return QStringLiteral("<");
    case Comparison::LessOrEqual:
        return QStringLiteral("<=");
    case Comparison::Greater:
        return QStringLiteral(">");
    case Comparison::GreaterOrEqual:
        return QStringLiteral(">=");
    case Comparison::NotEqual:
        return QStringLiteral("<>");
    }
    return QStringLiteral("=");
}

} // namespace

QString SearchFilter::caption(Comparison comparison)
{
    switch (comparison) {
    case Comparison::Contains:
        //: A search comparison: the column holds the typed value anywhere.
        return tr("Contendo");
    case Comparison::StartsWith:
        //: A search comparison: the column starts with the typed value.
        return tr("Iniciado");
    case Comparison::EndsWith:
        //: A search comparison: the column ends with the typed value.
        return tr("Finalizado");
    default:
        return operatorOf(comparison);
    }
}

SearchFilter::Result SearchFilter::build(const QString& column, db::FieldType type,
                                         Comparison comparison, Case letterCase,
                                         const QString& typed, const db::Dialect& dialect)
{
    Result r;
    const QString quoted = TitleSortStatement::quoted(column);
    // Outer blanks are dropped for every field type. A blank entry becomes empty text, which
    // Contains turns into "%%" below: that matches every row whose column is not null.
    const QString value = typed.trimmed();
    const bool like = isLike(comparison);
    const QString op = operatorOf(comparison);
    const bool number = type == db::FieldType::Float;
    const bool date = type == db::FieldType::DateTime;
    // Every field type other than Float and DateTime is searched as text.
    const bool text = !number && !date;

    QString expression = quoted;
    // The column is turned into text and the typed value stays text, so it need not be a whole
    // number: "12" with Contains also finds 312. The parameter type keeps its default, Text.
    if (number && like) {
        expression = dialect.numberText(quoted);
        r.value = value;
    } else if (date && like) {
        expression = dialect.dateText(quoted);
        r.value = value;
    } else if (number) {
        double v = 0;
        if (!format::FormatSettings::instance().tryToNumber(value, &v)) {
            r.refusal = tr("O valor \"%1\" não é um número válido para o campo %2.")
                            .arg(value, LookupGrid::title(column));
            return r;
        }
        r.value = v;
        r.type = db::ParamType::Float;
    } else if (date) {
        // The parser reports bad input by throwing; here that becomes a refusal, so the dialog has
        // a message to show instead of an exception to handle.
        try {
            r.value = format::FormatSettings::instance().parseDate(value);
            r.type = db::ParamType::Date;
        } catch (const std::exception&) {
            r.refusal = tr("O valor \"%1\" não é uma data válida (dd/mm/aaaa) para o campo %2.")
                            .arg(value, LookupGrid::title(column));
            return r;
        }
    } else {
        // Column and value must be folded the same way or they would not meet: "silva" under Upper
        // is bound as "SILVA" and compared with UPPER of the column.
        switch (letterCase) {
        case Case::Upper:
            expression = QStringLiteral("UPPER(%1)").arg(quoted);
            r.value = AsciiCase::upper(value);
            break;
        case Case::Lower:
            expression = QStringLiteral("LOWER(%1)").arg(quoted);
            r.value = AsciiCase::lower(value);
            break;
        case Case::Exact:
            r.value = value;
            break;
        }
    }

    // Returns before the % signs are added, since here the value has to stay as typed. Equal and
    // the ordering operators with Exact go on to the plain line at the end.
    if (like && text && letterCase == Case::Exact) {
        // The database's LIKE may not tell upper from lower case (SQLite's does not): the
        // dialect compares the value as it was typed, every character standing for itself.
        r.line = QStringLiteral("WHERE %1 ")
                     .arg(dialect.holdsText(quoted, parameterName, placeOf(comparison)));
        return r;
    }
    // "ana" becomes "%ana%", "ana%" or "%ana". A % or _ that the user typed keeps its LIKE meaning
    // on this path.
    if (like) {
        const QString v = r.value.toString();
        if (comparison == Comparison::Contains)
            r.value = u'%' + v + u'%';
        else if (comparison == Comparison::StartsWith)
            r.value = v + u'%';
        else
            r.value = u'%' + v;
    }
    // The three-argument arg replaces all places in one pass, so a column name that contains "%2"
    // is not filled in by mistake.
    r.line = QStringLiteral("WHERE %1 %2 :%3 ").arg(expression, op, parameterName);
    return r;
}
