/*
 * Turns filter codes into the texts a report shows: a code of 0 gives a translated "all" text,
 * another code is looked up in the database. descricao takes table, column and key from buscaDe,
 * while empresa runs its own query and formats the code itself. The functions keep no state of
 * their own between calls.
 */
#include "reports/materia_prima/FiltroDescricao.h"

#include "base/CommonRoutines.h"
#include "base/ShortQuery.h"

#include <QLocale>

namespace materia_prima {

namespace {

struct Busca
{
    const char* tabela;
    const char* coluna;
    const char* chave;
};

Busca buscaDe(FiltroDescricao::Filtro filtro)
{
    using F = FiltroDescricao::Filtro;
    switch (filtro) {
    case F::Fornecedor:
        return {"ORVEX_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR"};
    case F::Especie:
        return {"ORVEX_PEC.ESPECIE_GADO", "DESCRICAO", "ID_ESPECIE_GADO"};
    case F::Municipio:
        return {"orvex_fin.cidade", "DESCRICAO", "codigo"};
    case F::Produto:
        break;
    }
    // Produto is answered after the switch, so a value is returned on every path, even for a
    // number outside the enum.
    return {"ORVEX_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO"};
}

} // namespace

QString FiltroDescricao::textoParaZero(Filtro filtro)
{
    // Each filter has its own text, so that a language can give each noun its gender.
    switch (filtro) {
    case Filtro::Fornecedor:
        return tr("<Todos>", "all suppliers");
    case Filtro::Especie:
        return tr("<Todas>", "all species");
    case Filtro::Municipio:
        return tr("<Todos>", "all municipalities");
    case Filtro::Produto:
        break;
    }
    return tr("<Todos>", "all products");
}

QString FiltroDescricao::todasUfs()
{
    return tr("<Todos>", "all states");
}

QString FiltroDescricao::todasEmpresas()
{
    return tr("< Todas >", "all companies");
}

QString FiltroDescricao::periodo(const QString& dataInicial, const QString& dataFinal)
{
    //: A period: its first and its last day.
    return tr("%1 a %2").arg(dataInicial, dataFinal);
}

QString FiltroDescricao::descricao(Filtro filtro, double codigo)
{
    // Zero is answered before the lookup, so no row with code 0 is ever searched for.
    if (codigo == 0)
        return textoParaZero(filtro);
    const Busca b = buscaDe(filtro);
    return BuscaDescricao(QString::fromLatin1(b.tabela), QString::fromLatin1(b.coluna),
                          QString::fromLatin1(b.chave), QString(), QVariant(codigo))
        .toString();
}

QString FiltroDescricao::produtos(double codigo, const QString& rotulo)
{
    if (codigo <= 0)
        return rotulo;
    // A code of 12.0 gives "12 - " and the label, without trailing decimals.
    return QString::number(codigo, 'g', QLocale::FloatingPointShortest) + QStringLiteral(" - ") +
           rotulo;
}

QString FiltroDescricao::empresa(double codigo)
{
    if (codigo == 0)
        return todasEmpresas();
    ShortQuery s({QStringLiteral(
        "SELECT RAZAO_SOCIAL FROM ORVEX_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO")});
    s.q.paramByName(QStringLiteral("CODIGO")).setFloat(codigo);
    s.q.open();
    if (s.q.isEmpty())
        return QString();
    // The cast drops any fraction: 7.0 becomes "7" and is padded to "07", while 123 is cut to
    // "12".
    const QString digitos = QString::number(qint64(codigo));
    const QString dois = digitos.size() >= 2 ? digitos.left(2) : digitos.rightJustified(2, u'0');
    return u'(' + dois + QStringLiteral(") - ") + s.q.field(0).asString();
}

} // namespace materia_prima
