#include "reports/materia_prima/screen/Pesquisa.h"

#include "platform/ui/MessageDialog.h"

#include <QObject>

namespace materia_prima {

namespace {

// Until the shared search dialog joins the module, a search tells the user so and finds
// nothing; the code fields still take typed codes.
QVariant semDialogo(const QString&, int, int, int, Pesquisa::Estilo, const QString&)
{
    ui::MessageDialog::show(QObject::tr("A pesquisa ainda não está disponível nesta versão."),
                            ui::MessageDialog::Kind::Information);
    return QVariant();
}

Pesquisa::Abre& abreAtual()
{
    static Pesquisa::Abre abre = &semDialogo;
    return abre;
}

} // namespace

QVariant Pesquisa::Open(const QString& sql, int resultField, int defaultField, int defaultOperator,
                        Estilo style, const QString& orderField)
{
    return abreAtual()(sql, resultField, defaultField, defaultOperator, style, orderField);
}

Pesquisa::Abre Pesquisa::setAbre(Abre abre)
{
    Abre anterior = abreAtual();
    abreAtual() = abre ? std::move(abre) : Abre(&semDialogo);
    return anterior;
}

} // namespace materia_prima
