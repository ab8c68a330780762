#pragma once

#include "forms/TF_Print_Form5.h"
#include "reports/materia_prima/FiltroDescricao.h"
#include "reports/materia_prima/ListaValores.h"
#include "reports/materia_prima/ReportParams.h"

#include <QPointer>
#include <QStringList>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QRadioButton;
class QToolButton;
class TNumEdit;

namespace db {
class Dialect;
class Query;
} // namespace db
namespace report {
class Report;
}
namespace widgets {
class DateEdit;
class LookupComboBox;
class QueryGrid;
} // namespace widgets

namespace materia_prima {

class MateriaPrimaDatasets;
class PrazoPagamentoModel;

// The screen "Reporting Matéria-Prima": company, period, report style and the filters of the
// analytic style, the payment-term ranges of the synthetic style's summary, and the run of
// either report to the preview or the printer. The datasets, the ranges' checks and their
// storage, and the report's arithmetic live in the widget-free classes beside it; the form
// holds its controls and handlers. Its texts follow the session's language, also while it is open.
class TF_RReportingMateriaPrima : public TF_Print_Form5
{
    Q_OBJECT
public:
    explicit TF_RReportingMateriaPrima(QWidget* parent = nullptr);
    ~TF_RReportingMateriaPrima() override;

    MateriaPrimaDatasets& datasets() const { return *m_datasets; }
    const ListaValores& listaValores() const { return m_listaValores; }
    // 0 "Analítico", 1 "Sintético".
    int estiloRelatorio() const;

    // The texts the screen shows in its messages.
    static QString faixaCadastrada();
    static QString faixaInvertida();
    static QString confirmaAtualizacao();
    static QString empresaNaoInformada();

protected:
    void FormShow(QObject* sender) override;
    virtual void FormClose(QObject* sender);
    void B_VisualizaClick(QObject* sender) override;
    // The print button runs the same handler; the sender tells the two apart.
    void B_ImprimeClick(QObject* sender) override;
    // Runs the chosen style as B_VisualizaClick does and offers its data and report for export:
    // the analytic lines, or the synthetic sections as one worksheet each.
    void B_ExportarClick(QObject* sender) override;
    // Runs the chosen style as B_VisualizaClick does and opens the send dialog with the report
    // as PDF (and its data as a workbook, if the user wants it) for the e-mail.
    void B_EnviaClick(QObject* sender) override;

    virtual void cxRGEstiloRelatorioClick(QObject* sender);
    virtual void NumEdit4Exit(QObject* sender);
    virtual void NumEdit3Exit(QObject* sender);
    virtual void NumEdit2Exit(QObject* sender);
    virtual void NumEditprodExit(QObject* sender);
    virtual bool NumEdit4KeyDown(QObject* sender, QKeyEvent* key);
    virtual bool NumEdit3KeyDown(QObject* sender, QKeyEvent* key);
    virtual bool NumEdit2KeyDown(QObject* sender, QKeyEvent* key);
    virtual bool NumEditprodKeyDown(QObject* sender, QKeyEvent* key);
    virtual void b_fornecedorClick(QObject* sender);
    virtual void SpeedButton2Click(QObject* sender);
    virtual void SpeedButton1Click(QObject* sender);
    virtual void btnProdClick(QObject* sender);
    virtual void btnAlterarClick(QObject* sender);
    virtual void Q_PrazoPagamentoBeforePost(db::Query& dataset);
    virtual void Q_PrazoPagamentoAfterPost(db::Query& dataset);
    virtual void Q_PrazoPagamentoAfterDelete(db::Query& dataset);

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Ctrl+Tab leaves the ranges' grid, in which Tab moves between cells.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One code field with its caption, search button and description label.
    struct CampoCodigo
    {
        QLabel* titulo = nullptr;
        TNumEdit* edit = nullptr;
        QToolButton* botao = nullptr;
        QLabel* rotulo = nullptr;
        // The description label stands for all rows (code 0), a text of the program's.
        bool todos = true;
        FiltroDescricao::Filtro filtro = FiltroDescricao::Filtro::Fornecedor;
        QStringList (*lista)(const db::Dialect&) = nullptr;
    };

    void buildControls();
    QWidget* buildCodeRow(QWidget* parent, int y, CampoCodigo& campo, const char* labelName,
                          const char* editName, const char* buttonName, const char* captionName);
    // Every text the screen shows in the session's language: at construction and on each
    // change of language.
    void retranslateUi();
    // The combos' rows for all, whose texts the statements give in the program's language.
    void nameAllRows();
    void buildPrazoPagamento(QWidget* parent);
    void connectCampo(CampoCodigo& campo, void (TF_RReportingMateriaPrima::*exit)(QObject*),
                      bool (TF_RReportingMateriaPrima::*keyDown)(QObject*, QKeyEvent*),
                      void (TF_RReportingMateriaPrima::*click)(QObject*));
    void saiCampo(CampoCodigo& campo);
    bool teclaCampo(CampoCodigo& campo, QKeyEvent* key);
    void pesquisaCampo(CampoCodigo& campo);

    void CarregaListaValores(db::Query& dataset);
    void LiberaListaValores();
    bool ValidaFaixa(db::Query& dataset);
    void AtualizaPrazosPagamento();
    // Ends the editing of the grid's current row: a new row left empty goes, any other is
    // posted (its check may refuse, which ends the action).
    void assentaPrazos();

    void runAnalitico(QObject* sender, double empresa);
    void runSintetico(QObject* sender, double empresa);
    void saida(QObject* sender, report::Report& report);
    // The parameters of the run as the screen holds them (the period and the company).
    ReportParams parametros() const;
    void enviaPorEmail(report::Report& report);

    MateriaPrimaDatasets* m_datasets;
    db::Query* Q_Empresa;
    db::Query* Q_UF;
    // ListaValores: the ranges as the grid holds them.
    ListaValores m_listaValores;

    widgets::LookupComboBox* DBLookupComboEmpresa = nullptr;
    widgets::DateEdit* cxDataInicial = nullptr;
    widgets::DateEdit* cxDataFinal = nullptr;
    QLabel* lblEmpresa = nullptr;
    QLabel* lblPeriodo = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    QFrame* cxRGEstiloRelatorio = nullptr;
    QRadioButton* rbAnalitico = nullptr;
    QRadioButton* rbSintetico = nullptr;
    QButtonGroup* m_estilos = nullptr;
    QWidget* pnlForn = nullptr;
    QGroupBox* cxGBanalitico = nullptr;
    QGroupBox* grpMateriaPrima = nullptr;
    QGroupBox* gpPrazoPagamento = nullptr;
    widgets::LookupComboBox* DBLookupComboBox2 = nullptr;
    widgets::QueryGrid* gridPrazoPagamento = nullptr;
    PrazoPagamentoModel* DS_PrazoPagamento = nullptr;
    QToolButton* btnAlterar = nullptr;
    CampoCodigo m_fornecedor;
    CampoCodigo m_especie;
    CampoCodigo m_municipio;
    CampoCodigo m_produto;
    // The control last holding the focus: the run's guard takes the focus away, and a
    // keyboard user finds it back where it was when the report returns.
    QPointer<QWidget> m_ultimoFoco;
};

} // namespace materia_prima
