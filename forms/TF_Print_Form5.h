#pragma once

#include "forms/WorkbookExport.h"

#include <QString>
#include <QWidget>
#include <vector>

class QPrintDialog;
class QPrinter;
class ToolbarButton;
class ToolbarPanel;

namespace db {
class Query;
}
namespace report {
class Report;
}

// The base of every report screen: the report toolbar (view, print, the
// export and send buttons that descendants show, exit), the print dialog and
// the translation of its own texts. Clicks on view and print go through a
// guard: the focused field's editing ends first (its exit check runs), and a
// second run is refused while one is still under way. Descendants replace
// B_VisualizaClick and B_ImprimeClick with their report run; the export
// operations that a descendant calls from B_Exportar belong to the export
// dialog's work, not to this class.
class TF_Print_Form5 : public QWidget
{
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    ToolbarPanel* Panel_ToolBar() const { return m_toolbar; }
    QWidget* clientArea() const { return m_client; }
    ToolbarButton* B_Visualiza() const { return m_visualiza; }
    ToolbarButton* B_Imprime() const { return m_imprime; }
    ToolbarButton* B_Exportar() const { return m_exportar; }
    ToolbarButton* B_Envia() const { return m_envia; }
    ToolbarButton* B_Sair() const { return m_sair; }
    // Created on first use, with page ranges enabled.
    QPrintDialog* PrintDialog1();

    // True while a guarded view or print run is under way.
    bool runInProgress() const { return m_botaoClicado; }

    // Shows `report` (not owned) in a preview window and deletes the window
    // when it closes, also after a failure.
    void Preview(QObject* sender, report::Report* report);

    // The export operations a descendant calls (B_Exportar): the export dialog for `Q_Registro`
    // and `ppRelatorio` (neither owned); the records to a workbook; the report to a PDF file;
    // the first `NumeroTotalColunas` fields to a workbook with typed cells and widened columns.
    void exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio,
                            int NumeroTotalColunas);
    // The same with the worksheets of several sections in the workbook.
    void exportar_relatorio(std::vector<WorkbookExport::Sheet> planilhas,
                            report::Report* ppRelatorio);
    void exportar_excel2(db::Query* Q_Registro, const QString& caminho);
    void exportar_excel2(const std::vector<WorkbookExport::Sheet>& planilhas,
                         const QString& caminho);
    void exportar_pdf(report::Report* ppRelatorio, const QString& caminho);
    void exportar_excel(db::Query* Q_Registro, const QString& caminho, int NumeroTotalColunas);

    // For descendants; this class never reads or writes them.
    db::Query* MainTable = nullptr;
    report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

protected:
    // Once, before the window is first shown: lets pending window events
    // through and arms the guard.
    virtual void FormCreate(QObject* sender);
    virtual void FormShow(QObject* sender);
    // The Enter rule of the module's forms.
    virtual void FormKeyPress(QObject* sender, QChar& key);
    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    // Under the same guard; a descendant that shows B_Exportar puts its export here.
    virtual void B_ExportarClick(QObject* sender);
    // Under the same guard; a descendant that shows B_Envia sends its report from here.
    virtual void B_EnviaClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    // For descendants that add a close button of their own.
    virtual void ToolButton6Click(QObject* sender);
    // For descendants that add a printer set-up button: shows PrintDialog1.
    virtual void B_ConfiguraClick(QObject* sender);

    void showEvent(QShowEvent* event) override;
    // The texts follow the session's language. Descendants that set texts of their own call
    // the base first and then set theirs.
    void changeEvent(QEvent* event) override;

private:
    void guarded(QObject* sender, void (TF_Print_Form5::*handler)(QObject*));
    // Shows the export dialog modally and releases it afterwards, also on failure.
    void abreExportacao(db::Query* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas,
                        std::vector<WorkbookExport::Sheet> planilhas);
    void retranslateUi();

    ToolbarPanel* m_toolbar;
    QWidget* m_client;
    ToolbarButton* m_visualiza;
    ToolbarButton* m_imprime;
    ToolbarButton* m_exportar;
    ToolbarButton* m_envia;
    ToolbarButton* m_sair;
    QPrinter* m_printer = nullptr;
    QPrintDialog* m_printDialog = nullptr;
    bool m_botaoClicado = false;
    bool m_created = false;
    // The title this class gave the window, as last translated: a descendant's own title
    // is not replaced.
    QString m_placeholderTitle;
};
