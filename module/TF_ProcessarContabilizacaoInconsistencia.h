#pragma once

#include "forms/TF_Single_Form5.h"

#include <QDate>
#include <memory>

class QLabel;
class RelatorioInconsistencia;
class ToolbarButton;

namespace db {
class Query;
}
namespace widgets {
class QueryGrid;
class QueryTableModel;
} // namespace widgets

// The list of the accounting inconsistencies the database recorded for a failed operation,
// with a count under the grid and the printed list. The error window creates it for each such
// failure and shows it only when there is something to show. Its texts, and those of the list
// it prints, follow the session's language.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT
public:
    // Opens Q_Inconsistencia and computes the company and period lines: database failures
    // reach the caller.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    db::Query* Q_Inconsistencia;
    widgets::QueryGrid* cxGrid1;
    ToolbarButton* B_Imprime;
    QLabel* lbTotal;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // The printed list as RelatorioBeforePrint built it last.
    RelatorioInconsistencia& Relatorio() { return *m_relatorio; }
    // Closes and opens the query again and refreshes the count.
    void reabre();
    // Builds the printed list in the session's language and fills its company and period
    // lines.
    void RelatorioBeforePrint(QObject* sender);

protected:
    virtual void B_ImprimeClick(QObject* sender);
    void changeEvent(QEvent* event) override;

private:
    void atualizaTotal();
    void configuraColunas();
    void setColumnCaptions();
    // Every text the window shows in the session's language: at construction and on each
    // change of language.
    void retranslateUi();

    widgets::QueryTableModel* m_model;
    std::unique_ptr<RelatorioInconsistencia> m_relatorio;
    // The company and day of the list's company and period lines.
    double m_empresa = 0;
    QDate m_dia;
};

// Shows the recorded inconsistencies of a failed accounting operation: the window is created,
// its query reopened, shown modally only when it has rows, and released also on failure.
void MostraInconsistenciasContabeis();
