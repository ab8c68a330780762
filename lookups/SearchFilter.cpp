#include "lookups/SearchFilter.h"

#include "forms/TitleSortStatement.h"
#include "lookups/AsciiCase.h"
#include "platform/db/Dialect.h"
#include "platform/format/FormatSettings.h"

#include <QCoreApplication>

const QString SearchFilter::parameterName = QStringLiteral("Valor_Pesquisa");

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SearchFilter", text);
}

// Where "Contendo", "Iniciado" and "Finalizado" look for the value.
db::Dialect::TextPlace placeOf(const QString& comparison)
{
    if (comparison == QLatin1String("Contendo"))
        return db::Dialect::TextPlace::Anywhere;
    if (comparison == QLatin1String("Iniciado"))
        return db::Dialect::TextPlace::Start;
    return db::Dialect::TextPlace::End;
}

} // namespace

SearchFilter::Result SearchFilter::build(const QString& column, db::FieldType type,
                                         const QString& comparison, Case letterCase,
                                         const QString& typed, const db::Dialect& dialect)
{
    Result r;
    const QString quoted = TitleSortStatement::quoted(column);
    const QString value = typed.trimmed();
    const bool like = comparison == QLatin1String("Contendo") ||
                      comparison == QLatin1String("Iniciado") ||
                      comparison == QLatin1String("Finalizado");
    static const QStringList comparisons{QStringLiteral("="),  QStringLiteral("<"),
                                         QStringLiteral("<="), QStringLiteral(">"),
                                         QStringLiteral(">="), QStringLiteral("<>")};
    const QString op = like ? QStringLiteral("LIKE")
                            : (comparisons.contains(comparison) ? comparison : QStringLiteral("="));
    const bool number = type == db::FieldType::Float;
    const bool date = type == db::FieldType::DateTime;
    const bool text = !number && !date;

    QString expression = quoted;
    if (number && like) {
        expression = dialect.numberText(quoted);
        r.value = value;
    } else if (date && like) {
        expression = dialect.dateText(quoted);
        r.value = value;
    } else if (number) {
        double v = 0;
        if (!format::FormatSettings::instance().tryToNumber(value, &v)) {
            r.refusal =
                tr("O valor \"%1\" não é um número válido para o campo %2.").arg(value, column);
            return r;
        }
        r.value = v;
        r.type = db::ParamType::Float;
    } else if (date) {
        try {
            r.value = format::FormatSettings::instance().parseDate(value);
            r.type = db::ParamType::Date;
        } catch (const std::exception&) {
            r.refusal = tr("O valor \"%1\" não é uma data válida (dd/mm/aaaa) para o campo %2.")
                            .arg(value, column);
            return r;
        }
    } else {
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

    if (like && text && letterCase == Case::Exact) {
        // The database's LIKE may not tell upper from lower case (SQLite's does not): the
        // dialect compares the value as it was typed, every character standing for itself.
        r.line = QStringLiteral("WHERE %1 ")
                     .arg(dialect.holdsText(quoted, parameterName, placeOf(comparison)));
        return r;
    }
    if (like) {
        const QString v = r.value.toString();
        if (comparison == QLatin1String("Contendo"))
            r.value = u'%' + v + u'%';
        else if (comparison == QLatin1String("Iniciado"))
            r.value = v + u'%';
        else
            r.value = u'%' + v;
    }
    r.line = QStringLiteral("WHERE %1 %2 :%3 ").arg(expression, op, parameterName);
    return r;
}
