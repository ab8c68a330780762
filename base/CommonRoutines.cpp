/*
 * Answers the module's small questions to the database, one statement per call. A lookup takes its
 * SQL from the contract namespace, gives it to a ShortQuery, binds a parameter where the statement
 * has one, opens the query and reads the first row. moduleDialect() throws while no database is
 * registered under the module's alias; LogotipoEmpresa turns that and other errors into an empty
 * result, while the other lookups let them reach the caller.
 */
#include "base/CommonRoutines.h"

#include "base/DatabaseContract.h"
#include "base/ShortQuery.h"
#include "platform/format/Rounding.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// Works on the letters a to z alone, whose codes lie 32 above their capitals: "São" becomes "SãO",
// the accented letter keeping its case.
QString upperAsciiOnly(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

void requireIdentifier(const QString& name)
{
    // One name, or two joined by a dot: "ORVEX_FIS.EMPRESA" passes, while "1A", "A B" and "A.B.C"
    // are refused.
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)?$"));
    if (!plain.match(name).hasMatch())
        throw db::DatabaseError(QStringLiteral("Invalid identifier: %1").arg(name));
}

} // namespace

QString NomeEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QCoreApplication::translate("CommonRoutines", "<Todas>", "all companies");
    ShortQuery s(contract::companyName(moduleDialect()));
    s.q.paramByName(QStringLiteral("empresa")).setFloat(codigoEmpresa);
    s.q.open();
    // NOME is the alias that contract::companyName() gives the column.
    return upperAsciiOnly(s.q.fieldByName(QStringLiteral("NOME")).asString());
}

std::optional<QImage> LogotipoEmpresa()
{
    try {
        ShortQuery s(contract::companyLogo(moduleDialect()));
        s.q.open();
        if (s.q.isEmpty())
            return std::nullopt;
        const db::Field logo = s.q.fieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.isNull())
            return std::nullopt;
        QImage image;
        if (!image.loadFromData(logo.value().toByteArray(), "BMP"))
            return std::nullopt;
        return image;
    } catch (...) {
        // A missing logo never stops a report.
        return std::nullopt;
    }
}

QVariant BuscaDescricao(const QString& table, const QString& column, const QString& key,
                        const QString& condition, const QVariant& value)
{
    // These three names become part of the SQL text, where a parameter cannot stand, so they are
    // checked before the statement is built.
    requireIdentifier(table);
    requireIdentifier(column);
    requireIdentifier(key);
    ShortQuery s(contract::describe(table, column, key, condition));
    QString text;
    if (!value.isNull()) {
        // Whole numbers as the database writes them ("12", not "12.0").
        bool isNumber = false;
        const double d = value.toDouble(&isNumber);
        // The type decides, not the content: the string "007" converts to a number too, but has to
        // keep its zeros to match the key.
        const bool numeric = value.typeId() == QMetaType::Double ||
                             value.typeId() == QMetaType::Int ||
                             value.typeId() == QMetaType::LongLong;
        // 12.0 equals its whole-number copy and is bound as "12"; 12.5 does not and goes through
        // toString().
        text = numeric && isNumber && d == double(qint64(d)) ? QString::number(qint64(d))
                                                             : value.toString();
    }
    s.q.paramByName(QStringLiteral("1")).setText(text);
    s.q.open();
    if (s.q.isEmpty())
        return {};
    return s.q.field(0).value();
}

QVariant EmpresaAtual()
{
    ShortQuery s(contract::currentCompany(moduleDialect()));
    s.q.open();
    return QVariant(
        int(format::bankersRound(s.q.fieldByName(QStringLiteral("EMPRESA")).asFloat())));
}

QDateTime DataServidor()
{
    ShortQuery s(contract::serverClock(moduleDialect()));
    // The name must match the quoted alias in contract::serverClock(), and the type is declared
    // before the query opens.
    s.q.setFieldType(QStringLiteral("Data"), db::FieldType::DateTime);
    s.q.open();
    return s.q.fieldByName(QStringLiteral("Data")).asDateTime();
}
