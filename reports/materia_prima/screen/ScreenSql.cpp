/*
 * Builds the SQL of the screen's two combos and four searches as lists of lines, which the caller
 * joins. Each statement unites the rows of a table with one row that stands for all, selected from
 * the dialect's one-row table. The dialect also supplies the padding of company codes, so the
 * statements themselves name no particular database.
 */
#include "reports/materia_prima/screen/ScreenSql.h"

#include "platform/db/Dialect.h"
#include "reports/materia_prima/FiltroDescricao.h"

#include <QCoreApplication>

namespace materia_prima {

namespace {

using F = FiltroDescricao::Filtro;

// A text of the program as a string literal of the statement.
QString literal(const QString& text)
{
    // Doubles each quote inside the text so that it cannot end the literal early: D'Oeste becomes
    // 'D''Oeste'.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The columns the search dialogs title in the session's language (the grid looks them up under
// its titles' context); the statements keep their names.
[[maybe_unused]] constexpr const char* columnTitles[] = {
    QT_TRANSLATE_NOOP("LookupColumns", "Código"),
    QT_TRANSLATE_NOOP("LookupColumns", "Razão Social"),
    QT_TRANSLATE_NOOP("LookupColumns", "Descrição"),
    QT_TRANSLATE_NOOP("LookupColumns", "Município"),
    QT_TRANSLATE_NOOP("LookupColumns", "UF"),
};

QString todos(F filtro)
{
    return literal(FiltroDescricao::textoParaZero(filtro));
}

} // namespace

QString ScreenSql::allStatesKey()
{
    // Both the statement and the screen's comparisons use this key, so it stays untranslated; only
    // the text shown for it changes.
    return QStringLiteral("<Todos>");
}

QStringList ScreenSql::empresa(const db::Dialect& d)
{
    // The code is padded to two digits, so company 7 reads "(07) - " and its name. Ordering by the
    // first column sorts by code, not by name.
    return {
        QStringLiteral("SELECT CODIGO_EMPRESA AS \"Código\","),
        QStringLiteral("       '(' || %1 || ') - ' || RAZAO_SOCIAL AS \"Razão Social\"")
            .arg(d.leftPad(QStringLiteral("CODIGO_EMPRESA"), 2, u'0')),
        QStringLiteral("  FROM ORVEX_FIS.EMPRESA"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT 0, '< Todas >' FROM %1").arg(d.oneRowTable()),
        QStringLiteral(" ORDER BY 1"),
    };
}

QStringList ScreenSql::uf(const db::Dialect& d)
{
    // ORDEM exists only for sorting: the row for all has 0 and the states have 1, so it comes
    // first whatever its text, and the states follow alphabetically.
    return {
        QStringLiteral("SELECT UF, 1 AS ORDEM FROM ORVEX_MAT.ESTADO"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT %1, 0 FROM %2").arg(literal(allStatesKey()), d.oneRowTable()),
        QStringLiteral(" ORDER BY 2, 1"),
    };
}

// Each list has a row standing for all, given once by the one-row table.
QStringList ScreenSql::pesquisaFornecedor(const db::Dialect& d)
{
    return {
        QStringLiteral("SELECT codigo_fornecedor AS \"Código\", razao_social AS \"Razão Social\""),
        QStringLiteral("  FROM orvex_mat.fornecedor"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT 0, %1 FROM %2").arg(todos(F::Fornecedor), d.oneRowTable()),
        QStringLiteral(" ORDER BY 2"),
    };
}

QStringList ScreenSql::pesquisaEspecie(const db::Dialect& d)
{
    return {
        QStringLiteral("SELECT ID_ESPECIE_GADO AS \"Código\", DESCRICAO AS \"Descrição\""),
        QStringLiteral("  FROM ORVEX_PEC.ESPECIE_GADO"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT 0, %1 FROM %2").arg(todos(F::Especie), d.oneRowTable()),
        QStringLiteral(" ORDER BY 2"),
    };
}

QStringList ScreenSql::pesquisaMunicipio(const db::Dialect& d)
{
    // The row for all needs a third value because both halves of a UNION must have the same number
    // of columns; '.' fills the place of the state.
    return {
        QStringLiteral("SELECT codigo AS \"Código\", descricao AS \"Município\", uf AS \"UF\""),
        QStringLiteral("  FROM orvex_fin.cidade"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT 0, %1, '.' FROM %2").arg(todos(F::Municipio), d.oneRowTable()),
    };
}

QStringList ScreenSql::pesquisaProduto(const db::Dialect& d)
{
    // The code for all is the text '0' here, where the other searches select the number 0.
    return {
        QStringLiteral("SELECT codigo_produto AS \"Código\", descricao AS \"Descrição\""),
        QStringLiteral("  FROM orvex_ven.produto"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT '0', %1 FROM %2").arg(todos(F::Produto), d.oneRowTable()),
        QStringLiteral(" ORDER BY 2"),
    };
}

} // namespace materia_prima
