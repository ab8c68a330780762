/*
 * Builds the toolbar and client area of a fixed-size report window, then routes clicks on its four
 * action buttons through guarded(), which ends field editing before it calls the virtual handler.
 * The flag m_botaoClicado, shared by those four, is set for as long as one handler runs, nested
 * event loops included. FormCreate and FormShow are started from showEvent, not the constructor,
 * so a descendant's overrides are reached. The preview and export functions at the end take no
 * guard of their own; they are covered only when called from a guarded handler.
 */
#include "forms/TF_Print_Form5.h"

#include "forms/EnterKeyRule.h"
#include "forms/KeyPreview.h"
#include "forms/ReportExport.h"
#include "forms/TF_Preview.h"
#include "forms/TF_RelatorioExportar.h"
#include "forms/ToolbarButton.h"
#include "forms/ToolbarPanel.h"
#include "platform/core/SilentAbort.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PopupKeys.h"

#include <QApplication>
#include <QEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <memory>

TF_Print_Form5::TF_Print_Form5(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    ui::keepEscapeInPopups();
    auto* layout = new QVBoxLayout(this);
    // Zero margins and spacing keep the size sum below exact: with a toolbar hint 40 high the
    // window is 239 high, which leaves 199 for the client area.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new ToolbarPanel(this);
    layout->addWidget(m_toolbar);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    layout->addWidget(m_client, 1);

    using P = ToolbarIcons::Picture;
    m_visualiza = new ToolbarButton(QStringLiteral("B_Visualiza"), P::View);
    m_imprime = new ToolbarButton(QStringLiteral("B_Imprime"), P::Print);
    m_exportar = new ToolbarButton(QStringLiteral("B_Exportar"), P::Export);
    m_envia = new ToolbarButton(QStringLiteral("B_Envia"), P::Send);
    m_sair = new ToolbarButton(QStringLiteral("B_Sair"), P::Exit);
    for (ToolbarButton* b : {m_visualiza, m_imprime, m_exportar, m_envia, m_sair})
        m_toolbar->add(b);
    m_toolbar->addDivider(QStringLiteral("ToolButton1"));
    // Hidden explicitly, so showing the window does not bring these two up; a descendant has to
    // show the one it uses.
    m_exportar->hide();
    m_envia->hide();
    // Descendants show the form with its fixed size; the client area is
    // 481 x 199 under the toolbar.
    setFixedSize(481, 199 + m_toolbar->sizeHint().height());

    // The guard stands between the buttons and whatever handler a
    // descendant put in place of B_VisualizaClick and B_ImprimeClick.
    connect(m_visualiza, &QToolButton::clicked, this,
            [this](bool) { guarded(m_visualiza, &TF_Print_Form5::B_VisualizaClick); });
    connect(m_imprime, &QToolButton::clicked, this,
            [this](bool) { guarded(m_imprime, &TF_Print_Form5::B_ImprimeClick); });
    connect(m_exportar, &QToolButton::clicked, this,
            [this](bool) { guarded(m_exportar, &TF_Print_Form5::B_ExportarClick); });
    connect(m_envia, &QToolButton::clicked, this,
            [this](bool) { guarded(m_envia, &TF_Print_Form5::B_EnviaClick); });
    // Exit bypasses guarded(): it neither ends the field's editing first nor is refused while a
    // run is under way.
    ui::connectHandler(m_sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(m_sair); });

    new KeyPreview(this, [this](QWidget* focused, QChar& key) {
        ui::Dispatcher::run(focused, [&] { FormKeyPress(focused, key); });
    });
    // Has to follow the creation of the buttons, because it sets the text of each one.
    retranslateUi();
}

TF_Print_Form5::~TF_Print_Form5()
{
    // The dialog holds a pointer to the printer, so it goes first. Left to the parent's child
    // cleanup, it would outlive the printer. Both are null if PrintDialog1 was never called, and
    // deleting null does nothing.
    delete m_printDialog;
    delete m_printer;
}

void TF_Print_Form5::retranslateUi()
{
    // Both strings are empty on the constructor's call, so the title is set then. Later they still
    // match unless a descendant has set its own title, which a language change then leaves alone.
    if (windowTitle() == m_placeholderTitle) { // not a title of a descendant's
        m_placeholderTitle = tr("Relatorio");
        setWindowTitle(m_placeholderTitle);
    }
    m_visualiza->setText(tr("&Visualiza"));
    m_visualiza->setToolTip(tr("Exibir o relatório em vídeo"));
    m_imprime->setText(tr("&Imprime"));
    m_imprime->setToolTip(tr("Imprimir o relatório"));
    m_exportar->setText(tr("E&xportar"));
    m_exportar->setToolTip(tr("Exportar"));
    m_envia->setText(tr("&Envia"));
    m_envia->setToolTip(tr("Enviar E-mail"));
    m_sair->setText(tr("&Sair"));
    m_sair->setToolTip(tr("Fechar a janela"));
}

void TF_Print_Form5::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

QPrintDialog* TF_Print_Form5::PrintDialog1()
{
    // Printer and dialog are made together, so one test covers both. Later calls return the same
    // pair, which keeps the settings chosen before.
    if (!m_printDialog) {
        m_printer = new QPrinter;
        m_printDialog = new QPrintDialog(m_printer, this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
        m_printDialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return m_printDialog;
}

void TF_Print_Form5::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_created) {
        // Set before FormCreate runs, because FormCreate processes pending events and a show event
        // among them must not start it a second time.
        m_created = true;
        ui::Dispatcher::run(this, [this] { FormCreate(this); });
    }
    // Runs on every show event, also when the window system restores a minimised window, so an
    // override must bear repetition.
    ui::Dispatcher::run(this, [this] { FormShow(this); });
}

void TF_Print_Form5::FormCreate(QObject*)
{
    QCoreApplication::processEvents();
    m_botaoClicado = false;
}

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::FormKeyPress(QObject* sender, QChar& key)
{
    // The key is passed by reference, so the rule can change it for the caller; focus moves on
    // only when the rule returns true.
    if (EnterKeyRule::apply(qobject_cast<QWidget*>(sender), key))
        focusNextChild();
}

// The member pointer names a virtual function, so the call at the end reaches the descendant's
// override. Each refusal throws SilentAbort inside the dispatched block, which skips the handler.
void TF_Print_Form5::guarded(QObject* sender, void (TF_Print_Form5::*handler)(QObject*))
{
    ui::Dispatcher::run(sender, [&] {
        // The field being edited is left first, so that its exit check runs
        // before the report reads it. A field that refuses to let go (a
        // number out of range) keeps the focus, and an exit check that fails
        // (its error already shown) ends the click: the run does not start.
        if (QWidget* focused = focusWidget()) {
            // A failed exit check is noticed by the count, not by an exception arriving here: 4
            // before clearFocus and 5 after means that one handler ended early meanwhile.
            const quint64 endedBefore = ui::Dispatcher::endedCount();
            focused->clearFocus();
            if (focused->hasFocus())
                throw core::SilentAbort();
            if (ui::Dispatcher::endedCount() != endedBefore) {
                focused->setFocus(Qt::OtherFocusReason); // back to the field to correct
                throw core::SilentAbort();
            }
        }
        // A handler that runs an event loop, such as a modal preview, lets a second click in; it
        // finds true and stops. This throw comes before Release exists, so the refused click
        // cannot clear the flag of the run still under way.
        if (m_botaoClicado)
            throw core::SilentAbort();
        m_botaoClicado = true;
        struct Release
        {
            // Refers to the form's own member and resets it on return and on exception alike. The
            // form must therefore still exist when the handler ends.
            bool& flag;
            ~Release() { flag = false; }
        } release{m_botaoClicado};
        (this->*handler)(sender);
    });
}

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_SairClick(QObject*)
{
    close();
}

void TF_Print_Form5::ToolButton6Click(QObject*)
{
    close();
}

void TF_Print_Form5::B_ConfiguraClick(QObject*)
{
    ui::ModalRunner::exec(PrintDialog1());
}

void TF_Print_Form5::Preview(QObject*, report::Report* report)
{
    // Has no parent, so the pointer is the sole owner; Execute returns only once the window has
    // closed, so deletion cannot come too early.
    auto preview = std::make_unique<TF_Preview>();
    preview->Execute(report);
}

void TF_Print_Form5::B_ExportarClick(QObject*) {}

void TF_Print_Form5::B_EnviaClick(QObject*) {}

void TF_Print_Form5::exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio,
                                        int NumeroTotalColunas)
{
    abreExportacao(Q_Registro, ppRelatorio, NumeroTotalColunas, {});
}

void TF_Print_Form5::exportar_relatorio(std::vector<WorkbookExport::Sheet> planilhas,
                                        report::Report* ppRelatorio)
{
    // Read before the list is moved away in the call below. An empty list gives a null query, and
    // the column count is passed as 0.
    db::Query* primeira = planilhas.empty() ? nullptr : planilhas.front().query;
    abreExportacao(primeira, ppRelatorio, 0, std::move(planilhas));
}

void TF_Print_Form5::abreExportacao(db::Query* Q_Registro, report::Report* ppRelatorio,
                                    int NumeroTotalColunas,
                                    std::vector<WorkbookExport::Sheet> planilhas)
{
    auto* dialog = new TF_RelatorioExportar(this);
    // Keeps the dialog a window of its own although this form is its parent.
    dialog->setWindowFlag(Qt::Window, true);
    // The dialog's inputs are all filled in before exec, which blocks until the dialog closes.
    dialog->Q_Registro = Q_Registro;
    dialog->ppRelatorio = ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    dialog->Planilhas = std::move(planilhas);
    struct Release
    {
        // Declared before exec so that release() is called on a normal close and when exec throws.
        TF_RelatorioExportar* d;
        ~Release() { d->release(); }
    } release{dialog};
    ui::ModalRunner::exec(dialog);
}

// Wraps the single query in a list of one sheet, so that both overloads share one export path.
void TF_Print_Form5::exportar_excel2(db::Query* Q_Registro, const QString& caminho)
{
    //: The name of the worksheet that holds the report's records.
    exportar_excel2({WorkbookExport::Sheet{tr("Relatório"), Q_Registro, {}, {}}}, caminho);
}

void TF_Print_Form5::exportar_excel2(const std::vector<WorkbookExport::Sheet>& planilhas,
                                     const QString& caminho)
{
    ReportExport::exportar_excel2(planilhas, caminho);
}

void TF_Print_Form5::exportar_pdf(report::Report* ppRelatorio, const QString& caminho)
{
    // Dereferenced here, so the report must not be null; the same holds for the query in
    // exportar_excel below.
    ReportExport::exportar_pdf(*ppRelatorio, caminho);
}

void TF_Print_Form5::exportar_excel(db::Query* Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas)
{
    ReportExport::exportar_excel(*Q_Registro, caminho, NumeroTotalColunas);
}
