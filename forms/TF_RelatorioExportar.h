#pragma once

#include "forms/TF_Consult_Form5.h"
#include "forms/WorkbookExport.h"

#include <vector>

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QToolButton;
class TF_Print_Form5;

namespace db {
class Query;
}
namespace report {
class Report;
}

// The export dialog: the user picks a format (a workbook of the report's data, or the report
// itself as PDF) and a path, and saves, as often as wanted, until leaving. The exports run on
// a hidden print form of the dialog's own.
class TF_RelatorioExportar : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    // Set before the dialog is shown; not owned.
    db::Query* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    // Kept for the caller; the exports of the dialog do not use it.
    int NumeroTotalColunas = 0;
    // The worksheets of the workbook: when empty, Q_Registro alone as "Relatório".
    std::vector<WorkbookExport::Sheet> Planilhas;

    QLabel* Label1;
    QComboBox* cxComboFormaExportar;
    QLabel* Label11;
    QLineEdit* caminho;
    QToolButton* b_arquivo;
    QFileDialog* SaveDialog1;

    TF_Print_Form5* printForm() const { return m_printForm; }

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void B_LocalizaClick(QObject* sender) override;
    virtual void b_arquivoClick(QObject* sender);
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    TF_Print_Form5* m_printForm = nullptr;
};
