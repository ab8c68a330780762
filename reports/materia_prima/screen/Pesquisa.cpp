#include "reports/materia_prima/screen/Pesquisa.h"

#include "lookups/TF_PesquisaGlobal5.h"

namespace materia_prima {

namespace {

// The module's shared search dialog; none before the module's start-up (or after its release),
// and then a search finds nothing.
QVariant abreDialogo(const QString& sql, int resultField, int defaultField, int defaultOperator,
                     pgStyle style, const QString& orderField)
{
    if (!F_PesquisaGlobal5)
        return QVariant();
    return F_PesquisaGlobal5->Open(sql, resultField, defaultField, defaultOperator, style,
                                   orderField);
}

Pesquisa::Abre& abreAtual()
{
    static Pesquisa::Abre abre = &abreDialogo;
    return abre;
}

} // namespace

QVariant Pesquisa::Open(const QString& sql, int resultField, int defaultField, int defaultOperator,
                        pgStyle style, const QString& orderField)
{
    return abreAtual()(sql, resultField, defaultField, defaultOperator, style, orderField);
}

Pesquisa::Abre Pesquisa::setAbre(Abre abre)
{
    Abre anterior = abreAtual();
    abreAtual() = abre ? std::move(abre) : Abre(&abreDialogo);
    return anterior;
}

} // namespace materia_prima
