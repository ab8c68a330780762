/*
 * Lists the recorded accounting inconsistencies in a grid and prints them from the same query.
 * Q_Inconsistencia feeds the table model, the count under the grid and the printed layout, so it
 * has to be open before the model is attached and must outlive the layout. Reopening the query
 * means attaching it to the model again and repeating the column setup and the count. The company
 * and day are fixed at construction, while the texts derived from them are refreshed with the
 * language and copied into a new layout at each print.
 */
#include "module/TF_ProcessarContabilizacaoInconsistencia.h"

#include "base/CommonRoutines.h"
#include "base/DatabaseContract.h"
#include "base/ShortQuery.h"
#include "forms/ToolbarButton.h"
#include "forms/ToolbarPanel.h"
#include "module/RelatorioInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/format/FormatSettings.h"
#include "platform/report/Label.h"
#include "platform/report/ui/ReportOutput.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/ModalRunner.h"
#include "platform/widgets/QueryGrid.h"
#include "platform/widgets/QueryTableModel.h"
#include "reports/materia_prima/FiltroDescricao.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(885, 560);

    Panel_ToolBar()->addDivider(QStringLiteral("ToolButton1"));
    B_Imprime = new ToolbarButton(QStringLiteral("B_Imprime"), ToolbarIcons::Picture::Print);
    Panel_ToolBar()->add(B_Imprime);
    ui::connectHandler(B_Imprime, &QToolButton::clicked, this,
                       [this](bool) { B_ImprimeClick(B_Imprime); });

    Q_Inconsistencia = new db::Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setDatabaseName(dataBaseAlias());
    Q_Inconsistencia->setSql(contract::inconsistencies());

    m_model = new widgets::QueryTableModel(this);
    m_model->setObjectName(QStringLiteral("DS_Inconsistencia"));
    cxGrid1 = new widgets::QueryGrid(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbTotal = new QLabel(clientArea());
    lbTotal->setObjectName(QStringLiteral("cxGrid1DBTableView1Footer"));
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch factor 1 gives the grid all spare height; the total line keeps its own.
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(lbTotal);

    // The query is active from the start, as the grid shows it.
    Q_Inconsistencia->open();
    m_model->setQuery(Q_Inconsistencia);
    cxGrid1->setQueryModel(m_model);
    configuraColunas();

    // Built here already so that Relatorio() has an object to return before the first print;
    // RelatorioBeforePrint replaces it.
    m_relatorio = std::make_unique<RelatorioInconsistencia>(*Q_Inconsistencia);

    // The company and the day of the company and period lines, once, at creation.
    m_empresa = EmpresaAtual().toDouble();
    sEmpresaContabil = NomeEmpresa(m_empresa);
    m_dia = DataServidor().date();
    // Comes last because it uses the model's columns, the query's count, m_empresa and m_dia, all
    // set above.
    retranslateUi();
}

// Defined here, where RelatorioInconsistencia is a complete type, as unique_ptr needs in order to
// delete it. The layout goes with the members, before the QObject base deletes the child query it
// refers to.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::changeEvent(QEvent* event)
{
    TF_Single_Form5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi()
{
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    setColumnCaptions();
    atualizaTotal();
    // "All companies" is the program's text; a company's name is the database's.
    if (m_empresa <= 0)
        sEmpresaContabil = NomeEmpresa(m_empresa);
    // The list covers a single day, so the same formatted date serves as both ends of the period.
    const QString dia = format::FormatSettings::instance().formatDate(m_dia);
    sPeriodoContabil = materia_prima::FiltroDescricao::periodo(dia, dia);
}

// The constructor has already opened the query; closing it first makes the database run it again,
// so rows recorded since then appear.
void TF_ProcessarContabilizacaoInconsistencia::reabre()
{
    Q_Inconsistencia->close();
    Q_Inconsistencia->open();
    m_model->setQuery(Q_Inconsistencia);
    configuraColunas();
    atualizaTotal();
}

// The columns' titles, in the session's language.
void TF_ProcessarContabilizacaoInconsistencia::setColumnCaptions()
{
    const std::pair<const char*, QString> captions[] = {{"CODIGO_EMPRESA", tr("Empresa")},
                                                        {"DATA", tr("Data")},
                                                        {"CHAVE", tr("Chave")},
                                                        {"ESPECIE", tr("Espécie")},
                                                        {"DOCUMENTO", tr("Documento")},
                                                        {"DESCRICAO", tr("Descrição")}};
    for (const auto& [field, caption] : captions)
        m_model->setCaption(QString::fromLatin1(field), caption);
}

// The grid shows the short description and five more fields, titled; the query's other
// columns (the whole description among them, for the printed list) stay out of it. The grid
// forgets hidden columns whenever its rows are read again.
void TF_ProcessarContabilizacaoInconsistencia::configuraColunas()
{
    setColumnCaptions();
    const std::pair<const char*, int> widths[] = {
        {"CODIGO_EMPRESA", 76}, {"DATA", 86}, {"CHAVE", 69}, {"ESPECIE", 126}, {"DOCUMENTO", 146}};
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // Field names are compared in upper case, so a column reported as "data" still matches
        // DATA.
        const QString field = m_model->fieldName(c).toUpper();
        // DESCRICAO is shown without a width of its own: the last visible section stretches over
        // the space left, so as the last column it takes what the five fixed widths leave.
        bool shown = field == QLatin1String("DESCRICAO");
        for (const auto& [name, width] : widths) {
            if (field == QLatin1String(name)) {
                cxGrid1->setColumnWidth(c, width);
                shown = true;
            }
        }
        // Set for every column in both directions, so the result does not depend on what was
        // hidden before.
        cxGrid1->setColumnHidden(c, !shown);
    }
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void TF_ProcessarContabilizacaoInconsistencia::atualizaTotal()
{
    // A closed query counts as 0 rows instead of being asked for its count.
    const QString linhas = format::FormatSettings::instance().formatMask(
        Q_Inconsistencia->isActive() ? Q_Inconsistencia->recordCount() : 0, QStringLiteral(",0"));
    //: The number of inconsistencies listed.
    lbTotal->setText(tr("Total:%1").arg(linhas));
}

// A new layout is made for each print because a layout keeps the language it was built in. The
// previous one is destroyed, so a reference obtained earlier from Relatorio() must not be used
// after this call.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*)
{
    m_relatorio = std::make_unique<RelatorioInconsistencia>(*Q_Inconsistencia);
    m_relatorio->pplbEmpresa()->setText(sEmpresaContabil);
    m_relatorio->pplbPeriodo()->setText(sPeriodoContabil);
}

// The order matters: the layout is replaced first, and only then are its report taken and the
// output options set. Options set on the old layout would be lost with it.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject* sender)
{
    RelatorioBeforePrint(sender);
    report::Report& r = m_relatorio->report();
    r.output().device = report::DeviceType::Printer;
    r.output().showPrintDialog = true;
    report::ReportOutput::run(r, this);
}

// Takes and returns nothing, so it fits TF_Erro::InconsistencyReport as it stands. A failure to
// open the query or to show the window reaches the caller.
void MostraInconsistenciasContabeis()
{
    auto* janela = new TF_ProcessarContabilizacaoInconsistencia();
    // The guard's destructor releases the window on each way out: after the modal run, when there
    // are no rows and when a call below throws.
    struct Release
    {
        TF_ProcessarContabilizacaoInconsistencia* w;
        ~Release() { w->release(); }
    } release{janela};
    janela->reabre();
    if (!janela->Q_Inconsistencia->isEmpty())
        ui::ModalRunner::exec(janela);
}
