#pragma once

#include "platform/widgets/QueryTableModel.h"

namespace materia_prima {

// The payment-term ranges as the grid shows them: the columns under their titles, centred.
class PrazoPagamentoModel : public widgets::QueryTableModel
{
    Q_OBJECT
public:
    using widgets::QueryTableModel::QueryTableModel;

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The titles are in the session's language: the grid reads them again.
    void retranslate();
};

} // namespace materia_prima
