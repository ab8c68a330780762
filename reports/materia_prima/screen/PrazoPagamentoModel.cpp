/*
 * Titles the columns of the payment-term grid by the field behind each one, so their order does
 * not matter; a field without a title shows its name in upper case. After a language change,
 * retranslate() makes the header ask for the titles again.
 */
#include "reports/materia_prima/screen/PrazoPagamentoModel.h"

namespace materia_prima {

QVariant PrazoPagamentoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return widgets::QueryTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    const QString campo = fieldName(section).toUpper();
    if (campo == QLatin1String("DESCRICAO"))
        return tr("Descrição");
    if (campo == QLatin1String("VALOR_INICIAL"))
        return tr("Valor Inicial");
    if (campo == QLatin1String("VALOR_FINAL"))
        return tr("Valor Final");
    return campo;
}

void PrazoPagamentoModel::retranslate()
{
    // Without columns the last index would be -1.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

} // namespace materia_prima
