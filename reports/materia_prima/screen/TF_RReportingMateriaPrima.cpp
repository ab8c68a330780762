/*
 * Lets the user choose company, period, style and filters, edits the payment-term ranges, and runs
 * the raw-material report in one of two styles. The four output buttons share one path:
 * B_VisualizaClick() checks the input, runAnalitico() or runSintetico() fills the datasets and
 * builds the layout, and saida() picks the output by the button that was pressed. The form, the
 * run and the layouts all work on the same m_datasets, so a layout is built only after its run.
 * Edits of the ranges are checked against m_listaValores, which has to be reloaded whenever the
 * rows change.
 */
#include "reports/materia_prima/screen/TF_RReportingMateriaPrima.h"

#include "base/CommonRoutines.h"
#include "base/MailSettings.h"
#include "base/ShortQuery.h"
#include "controls/NumEditDelegate.h"
#include "controls/TNumEdit.h"
#include "forms/TF_EnviaEmail.h"
#include "forms/TF_Preview.h"
#include "forms/ToolbarButton.h"
#include "forms/ToolbarPanel.h"
#include "forms/WorkbookExport.h"
#include "platform/core/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/mail/SmtpClient.h"
#include "platform/report/OutputSettings.h"
#include "platform/report/Report.h"
#include "platform/report/ui/ReportOutput.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/LookupComboBox.h"
#include "platform/widgets/QueryGrid.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/PrazosPagamento.h"
#include "reports/materia_prima/ReportMail.h"
#include "reports/materia_prima/ReportParams.h"
#include "reports/materia_prima/ReportRefusal.h"
#include "reports/materia_prima/ReportRun.h"
#include "reports/materia_prima/layouts/AnaliticoReport.h"
#include "reports/materia_prima/layouts/ExportSheets.h"
#include "reports/materia_prima/layouts/RB_Relatorio.h"
#include "reports/materia_prima/screen/Pesquisa.h"
#include "reports/materia_prima/screen/PrazoPagamentoModel.h"
#include "reports/materia_prima/screen/ScreenSql.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <iterator>
#include <memory>

namespace materia_prima {

namespace {

const QColor kNavy(0, 0, 128);

// Labels and boxes get their texts from retranslateUi().
QLabel* rotulo(QWidget* parent, const char* name, int x, int y)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, 80, 21);
    return label;
}

// Starts from rotulo() and replaces its width of 80 with `w`; bold navy sets a looked-up
// description apart from the plain titles.
QLabel* descricao(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* label = rotulo(parent, name, x, y);
    label->setFixedWidth(w);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kNavy);
    label->setPalette(pal);
    return label;
}

QGroupBox* caixa(QWidget* parent, const char* name, const QRect& where)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    box->setGeometry(where);
    // A box lying over another hides it.
    box->setAutoFillBackground(true);
    return box;
}

// Only a box's caption is bold: what it holds is written in the ordinary font.
void letraNormal(QWidget* box)
{
    // Direct children are enough: a widget inside one of them takes over its font unless it has
    // set its own.
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QFont normal = child->font();
        normal.setBold(false);
        child->setFont(normal);
    }
}

// Gives `texto` to the combo's item that stands for all rows: the row of `lista` whose `chave`
// passes `todos`. The combo lists the rows of its query in order, row i as item i.
void nameItemForAll(widgets::LookupComboBox& combo, db::Query& lista, const QString& chave,
                    bool (*todos)(const QVariant&), const QString& texto)
{
    // While the query is closed there is no field to read, and the loop below does not run at all.
    const auto field = lista.isActive() ? lista.findField(chave) : std::nullopt;
    for (int row = 0; field && row < combo.count(); ++row) {
        if (todos(lista.cellAt(row, field->index())))
            combo.setItemText(row, texto);
    }
}

bool vazio(db::Query& q, const char* campo)
{
    return q.fieldByName(QLatin1String(campo)).asString().isEmpty();
}

} // namespace

// Wires the queries first, then builds the controls that show them, and sets the texts last
// because retranslateUi() writes into widgets that must already exist. The queries and m_datasets
// are children of the form and are freed with it.
TF_RReportingMateriaPrima::TF_RReportingMateriaPrima(QWidget* parent)
    : TF_Print_Form5(parent), m_datasets(new MateriaPrimaDatasets(this))
{
    setObjectName(QStringLiteral("F_RReportingMateriaPrima"));
    Q_Empresa = new db::Query(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setDatabaseName(dataBaseAlias());
    Q_Empresa->setSql(ScreenSql::empresa(moduleDialect()));
    Q_UF = new db::Query(this);
    Q_UF->setObjectName(QStringLiteral("Q_UF"));
    Q_UF->setDatabaseName(dataBaseAlias());
    Q_UF->setSql(ScreenSql::uf(moduleDialect()));

    db::Query& prazos = m_datasets->prazoPagamento();
    // These handlers guard every post and delete on the ranges, whether it comes from the grid or
    // from assentaPrazos().
    prazos.beforePost = [this](db::Query& q) { Q_PrazoPagamentoBeforePost(q); };
    prazos.afterPost = [this](db::Query& q) { Q_PrazoPagamentoAfterPost(q); };
    prazos.afterDelete = [this](db::Query& q) { Q_PrazoPagamentoAfterDelete(q); };

    buildControls();
    retranslateUi();
    // The report's data and the report itself go to a workbook or a PDF file from here, or
    // out by e-mail.
    B_Exportar()->show();
    B_Envia()->show();
    // Remembers the last widget of this form that had the focus, so that saida() can give it back
    // after a preview or dialog. Widgets of other windows do not count, since isAncestorOf() is
    // true only within the same window, and a null widget (the application lost the focus) leaves
    // the memory as it is.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora && isAncestorOf(agora))
            m_ultimoFoco = agora;
    });
    // The lowest box ends at 340 + 54 = 394, which leaves a margin of 7 in the 401 below the
    // toolbar.
    setFixedSize(614, 401 + Panel_ToolBar()->sizeHint().height());

    // Esc closes the screen, as on the module's other windows; a grid row being edited takes
    // Esc first to drop its edits.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    ui::connectHandler(esc, &QShortcut::activated, this, [this] { close(); });
}

TF_RReportingMateriaPrima::~TF_RReportingMateriaPrima()
{
    // The ranges are freed with this form's children, after this part of the form is gone:
    // their handlers must not call into it then.
    db::Query& prazos = m_datasets->prazoPagamento();
    prazos.beforePost = nullptr;
    prazos.afterPost = nullptr;
    prazos.afterDelete = nullptr;
}

QString TF_RReportingMateriaPrima::faixaCadastrada()
{
    return tr("Operação não Permitida! Faixa Cadastrada.");
}

QString TF_RReportingMateriaPrima::faixaInvertida()
{
    return tr("Operação não Permitida! Valor Inicial maior que o Valor Final.");
}

QString TF_RReportingMateriaPrima::confirmaAtualizacao()
{
    return tr("Deseja atualizar os parâmetros de prazo pagamento  para o relatório reporting "
              "faturamento ?");
}

QString TF_RReportingMateriaPrima::empresaNaoInformada()
{
    return tr("Empresa não informada!");
}

// Creates all controls at fixed positions and connects them. The order matters: each code row must
// be built before connectCampo() reads its edit box and button, and the fonts are corrected only
// when the boxes have their contents.
void TF_RReportingMateriaPrima::buildControls()
{
    QWidget* area = clientArea();

    lblEmpresa = rotulo(area, "lblEmpresa", 12, 12);
    DBLookupComboEmpresa = new widgets::LookupComboBox(area);
    DBLookupComboEmpresa->setObjectName(QStringLiteral("DBLookupComboEmpresa"));
    DBLookupComboEmpresa->setGeometry(92, 10, 420, 23);
    DBLookupComboEmpresa->setListSource(Q_Empresa, QStringLiteral("Código"),
                                        QStringLiteral("Razão Social"));

    lblPeriodo = rotulo(area, "lblPeriodo", 12, 42);
    cxDataInicial = new widgets::DateEdit(area);
    cxDataInicial->setObjectName(QStringLiteral("cxDataInicial"));
    cxDataInicial->setGeometry(92, 40, 150, 23);
    cxDataFinal = new widgets::DateEdit(area);
    cxDataFinal->setObjectName(QStringLiteral("cxDataFinal"));
    cxDataFinal->setGeometry(252, 40, 150, 23);

    Label2 = rotulo(area, "Label2", 12, 78);
    cxRGEstiloRelatorio = new QFrame(area);
    cxRGEstiloRelatorio->setObjectName(QStringLiteral("cxRGEstiloRelatorio"));
    cxRGEstiloRelatorio->setFrameShape(QFrame::StyledPanel);
    cxRGEstiloRelatorio->setGeometry(92, 70, 250, 34);
    m_estilos = new QButtonGroup(this);
    rbAnalitico = new QRadioButton(cxRGEstiloRelatorio);
    rbAnalitico->setObjectName(QStringLiteral("rbAnalitico"));
    rbAnalitico->setGeometry(10, 7, 110, 20);
    rbSintetico = new QRadioButton(cxRGEstiloRelatorio);
    rbSintetico->setObjectName(QStringLiteral("rbSintetico"));
    rbSintetico->setGeometry(130, 7, 110, 20);
    // These ids are what estiloRelatorio() returns: 0 for analytic, 1 for synthetic. Callers test
    // the numbers, so the two must change together.
    m_estilos->addButton(rbAnalitico, 0);
    m_estilos->addButton(rbSintetico, 1);
    // Chosen before the signals are connected, so no handler runs during construction; the filters
    // hidden at the end of this method match this choice.
    rbSintetico->setChecked(true);
    ui::connectHandler(m_estilos, &QButtonGroup::idClicked, this,
                       [this](int) { cxRGEstiloRelatorioClick(cxRGEstiloRelatorio); });
    // A style chosen by the arrow keys counts as a click. As in a radio group, Tab reaches the
    // chosen item only, and the arrows choose another.
    const auto soEscolhido = [this] {
        for (QAbstractButton* b : m_estilos->buttons())
            b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    soEscolhido();
    ui::connectHandler(m_estilos, &QButtonGroup::idToggled, this,
                       [this, soEscolhido](int, bool on) {
                           soEscolhido();
                           // A change of style toggles two buttons, the old one off and the new
                           // one on. The focus policy is refreshed for both, but the panels are
                           // switched only for the one turned on. A mouse click also arrives
                           // through idClicked, so the handler can run twice; it only sets
                           // visibility, and repeating it changes nothing.
                           if (on)
                               cxRGEstiloRelatorioClick(cxRGEstiloRelatorio);
                       });

    pnlForn = new QWidget(area);
    pnlForn->setObjectName(QStringLiteral("pnlForn"));
    pnlForn->setGeometry(0, 110, 614, 28);
    // `filtro` selects the description texts and `lista` the search statement. With these two kept
    // in its record, each of the four code fields can use the same saiCampo(), teclaCampo() and
    // pesquisaCampo().
    m_fornecedor.filtro = FiltroDescricao::Filtro::Fornecedor;
    m_fornecedor.lista = &ScreenSql::pesquisaFornecedor;
    buildCodeRow(pnlForn, 2, m_fornecedor, "Label1", "NumEdit4", "b_fornecedor", "lbFornecedor");

    buildPrazoPagamento(area);

    cxGBanalitico = caixa(area, "cxGBanalitico", QRect(6, 142, 602, 192));
    m_especie.filtro = FiltroDescricao::Filtro::Especie;
    m_especie.lista = &ScreenSql::pesquisaEspecie;
    buildCodeRow(cxGBanalitico, 20, m_especie, "Label6", "NumEdit3", "SpeedButton2", "lbEspecie");
    m_municipio.filtro = FiltroDescricao::Filtro::Municipio;
    m_municipio.lista = &ScreenSql::pesquisaMunicipio;
    buildCodeRow(cxGBanalitico, 50, m_municipio, "Label4", "NumEdit2", "SpeedButton1",
                 "lbMunicipio");
    Label5 = rotulo(cxGBanalitico, "Label5", 6, 82);
    DBLookupComboBox2 = new widgets::LookupComboBox(cxGBanalitico);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setGeometry(86, 80, 100, 23);
    // Key and shown text come from the same column. nameAllRows() later replaces the text of the
    // row for all, while its key stays as the query gave it.
    DBLookupComboBox2->setListSource(Q_UF, QStringLiteral("UF"), QStringLiteral("UF"));
    // After the combos have read their rows again.
    for (db::Query* lista : {Q_Empresa, Q_UF})
        connect(lista, &db::Query::dataSetChanged, this, [this] { nameAllRows(); });

    grpMateriaPrima = caixa(area, "grpMateriaPrima", QRect(6, 340, 602, 54));
    m_produto.filtro = FiltroDescricao::Filtro::Produto;
    m_produto.lista = &ScreenSql::pesquisaProduto;
    buildCodeRow(grpMateriaPrima, 20, m_produto, "Label3", "NumEditprod", "btnProd", "LabelProd");

    // The slaughter box lies over the ranges' box: while it shows, the grid is hidden.
    cxGBanalitico->raise();
    for (QWidget* box :
         {static_cast<QWidget*>(cxGBanalitico), static_cast<QWidget*>(grpMateriaPrima),
          static_cast<QWidget*>(gpPrazoPagamento)})
        letraNormal(box);
    // letraNormal() has also taken the bold from the descriptions inside the boxes, so it is given
    // back here. The supplier's description lies in pnlForn, which was not reset, and simply stays
    // bold.
    for (CampoCodigo* c : {&m_fornecedor, &m_especie, &m_municipio, &m_produto}) {
        QFont bold = c->rotulo->font();
        bold.setBold(true);
        c->rotulo->setFont(bold);
    }

    connectCampo(m_fornecedor, &TF_RReportingMateriaPrima::NumEdit4Exit,
                 &TF_RReportingMateriaPrima::NumEdit4KeyDown,
                 &TF_RReportingMateriaPrima::b_fornecedorClick);
    connectCampo(m_especie, &TF_RReportingMateriaPrima::NumEdit3Exit,
                 &TF_RReportingMateriaPrima::NumEdit3KeyDown,
                 &TF_RReportingMateriaPrima::SpeedButton2Click);
    connectCampo(m_municipio, &TF_RReportingMateriaPrima::NumEdit2Exit,
                 &TF_RReportingMateriaPrima::NumEdit2KeyDown,
                 &TF_RReportingMateriaPrima::SpeedButton1Click);
    connectCampo(m_produto, &TF_RReportingMateriaPrima::NumEditprodExit,
                 &TF_RReportingMateriaPrima::NumEditprodKeyDown,
                 &TF_RReportingMateriaPrima::btnProdClick);

    // The tab order of the screen; the toolbar's buttons take no focus.
    QWidget* ordem[] = {DBLookupComboEmpresa, cxDataInicial,      cxDataFinal,
                        rbAnalitico,          rbSintetico,        m_fornecedor.edit,
                        m_especie.edit,       m_municipio.edit,   DBLookupComboBox2,
                        m_produto.edit,       gridPrazoPagamento, btnAlterar};
    // Each call links one neighbouring pair, so the twelve controls need eleven calls; the
    // condition stops before the last one, which has no successor.
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        QWidget::setTabOrder(ordem[i], ordem[i + 1]);

    pnlForn->hide();
    cxGBanalitico->hide();
    grpMateriaPrima->hide();
}

// Lays out one filter row (title, number box, search button, description) and stores the widgets
// in `campo`, where the shared code-field methods find them. It connects nothing; connectCampo()
// does that later.
QWidget* TF_RReportingMateriaPrima::buildCodeRow(QWidget* parent, int y, CampoCodigo& campo,
                                                 const char* labelName, const char* editName,
                                                 const char* buttonName, const char* captionName)
{
    // The boxes themselves start at 6, so 6 + 6 puts their titles at 12 in the client area, level
    // with those of pnlForn, which starts at 0. The number boxes likewise all land at 92, under
    // the company combo.
    const int x = parent == pnlForn ? 12 : 6;
    campo.titulo = rotulo(parent, labelName, x, y + 2);
    campo.edit = new TNumEdit(parent);
    campo.edit->setObjectName(QString::fromLatin1(editName));
    campo.edit->setDecimals(0);
    campo.edit->setShowSeparator(true);
    campo.edit->setNumberAlignment(Qt::AlignRight);
    // Code 0 stands for all, so a new row filters nothing until the user enters a code.
    campo.edit->setValue(0);
    campo.edit->setGeometry(x + 80, y, 90, 23);
    campo.botao = new QToolButton(parent);
    campo.botao->setObjectName(QString::fromLatin1(buttonName));
    campo.botao->setAutoRaise(true);
    campo.botao->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // A speed button: it leaves the focus where it is; F3 in the field does the same.
    campo.botao->setFocusPolicy(Qt::NoFocus);
    campo.botao->setGeometry(x + 172, y, 23, 23);
    campo.rotulo = descricao(parent, captionName, x + 200, y + 2, 380);
    return campo.edit;
}

// Builds the range editor: the grid works directly on the prazoPagamento dataset through its
// model, so what is posted here is what the synthetic run reads and what btnAlterar stores.
void TF_RReportingMateriaPrima::buildPrazoPagamento(QWidget* parent)
{
    gpPrazoPagamento = caixa(parent, "gpPrazoPagamento", QRect(6, 142, 602, 192));
    gridPrazoPagamento = new widgets::QueryGrid(gpPrazoPagamento);
    gridPrazoPagamento->setObjectName(QStringLiteral("gridPrazoPagamento"));
    gridPrazoPagamento->setGeometry(8, 22, 520, 162);
    auto* model = new PrazoPagamentoModel(gridPrazoPagamento);
    // Kept as a member so that retranslateUi() can refresh the column titles.
    DS_PrazoPagamento = model;
    model->setObjectName(QStringLiteral("DS_PrazoPagamento"));
    model->setQuery(&m_datasets->prazoPagamento());
    gridPrazoPagamento->setQueryModel(model);
    gridPrazoPagamento->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Rows as tall as the text, so that the default ranges show without scrolling.
    gridPrazoPagamento->verticalHeader()->setDefaultSectionSize(
        gridPrazoPagamento->fontMetrics().height() + 6);
    // After every reload the row number stays out of sight and the description keeps its width.
    // The bounds are whole days, typed in the numeric edit box.
    auto* dias = new NumEditDelegate(0, gridPrazoPagamento);
    // A reset can bring other columns or another order, so visibility, width and editor are
    // assigned again by field name and not by fixed position.
    connect(model, &QAbstractItemModel::modelReset, this, [this, model, dias] {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString campo = model->fieldName(c).toUpper();
            gridPrazoPagamento->setColumnHidden(c, campo == QLatin1String("LINHA"));
            if (campo == QLatin1String("DESCRICAO"))
                gridPrazoPagamento->setColumnWidth(c, 164);
            const bool limite =
                campo == QLatin1String("VALOR_INICIAL") || campo == QLatin1String("VALOR_FINAL");
            // Passing null matters too: it removes the numeric editor from a column that held a
            // bound before the reset and now holds something else.
            gridPrazoPagamento->setItemDelegateForColumn(c, limite ? dias : nullptr);
        }
    });

    gridPrazoPagamento->installEventFilter(this);

    btnAlterar = new QToolButton(gpPrazoPagamento);
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    btnAlterar->setAutoRaise(true);
    btnAlterar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnAlterar->setIconSize(QSize(24, 24));
    // Unlike the search buttons, this one takes the focus, as it is the last stop of the tab
    // order.
    btnAlterar->setFocusPolicy(Qt::StrongFocus);
    btnAlterar->setGeometry(540, 20, 40, 40);
    ui::connectHandler(btnAlterar, &QToolButton::clicked, this,
                       [this](bool) { btnAlterarClick(btnAlterar); });
}

// Binds one code row to its three handlers, given as member pointers so that the same wiring
// serves all four rows. Each handler receives the widget that raised the event as its sender.
void TF_RReportingMateriaPrima::connectCampo(CampoCodigo& campo,
                                             void (TF_RReportingMateriaPrima::*exit)(QObject*),
                                             bool (TF_RReportingMateriaPrima::*keyDown)(QObject*,
                                                                                        QKeyEvent*),
                                             void (TF_RReportingMateriaPrima::*click)(QObject*))
{
    TNumEdit* edit = campo.edit;
    ui::connectHandler(edit, &TNumEdit::Exit, this, [this, edit, exit] { (this->*exit)(edit); });
    connect(edit, &TNumEdit::KeyDown, this, [this, edit, keyDown](QKeyEvent* key, bool* handled) {
        // `handled` points to a variable of the emitting edit box, so the answer must be written
        // before the signal returns; a queued connection would write it too late.
        ui::Dispatcher::run(edit, [&] { *handled = (this->*keyDown)(edit, key); });
    });
    QToolButton* botao = campo.botao;
    ui::connectHandler(botao, &QToolButton::clicked, this,
                       [this, botao, click](bool) { (this->*click)(botao); });
}

int TF_RReportingMateriaPrima::estiloRelatorio() const
{
    // checkedId() would be -1 with no button chosen, but one is checked at construction and the
    // group is exclusive.
    return m_estilos->checkedId();
}

// Prepares the screen each time it is shown: today as both dates, the stored ranges, freshly read
// companies and states, and the session's company as the choice.
void TF_RReportingMateriaPrima::FormShow(QObject* sender)
{
    TF_Print_Form5::FormShow(sender);
    DBLookupComboEmpresa->setFocus(Qt::OtherFocusReason);
    cxDataInicial->setDate(QDate::currentDate());
    cxDataFinal->setDate(QDate::currentDate());

    db::Query& prazos = m_datasets->prazoPagamento();
    m_datasets->carregaPrazos();
    // The check list is filled from the dataset's rows, so carregaPrazos() has to come first.
    CarregaListaValores(prazos);

    // Closing before opening makes the query read its rows again, so companies changed since the
    // last showing appear.
    Q_Empresa->close();
    Q_Empresa->open();
    Q_UF->close();
    Q_UF->open();
    Q_UF->first();
    // The statement sorts the row for all to the front, so the first row selects every state.
    DBLookupComboBox2->setKeyValue(Q_UF->fieldByName(QStringLiteral("UF")).value());
    // The key can be set only after the list has been opened. A company missing from the list is
    // caught by B_VisualizaClick().
    DBLookupComboEmpresa->setKeyValue(EmpresaAtual());

    grpMateriaPrima->hide();
    cxGBanalitico->hide();
    pnlForn->hide();
}

void TF_RReportingMateriaPrima::closeEvent(QCloseEvent* event)
{
    ui::Dispatcher::run(this, [this] { FormClose(this); });
    TF_Print_Form5::closeEvent(event);
}

void TF_RReportingMateriaPrima::changeEvent(QEvent* event)
{
    TF_Print_Form5::changeEvent(event);
    // The print form gives every report screen its own caption again; this one keeps its name.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// Sets every text that depends on the language. It runs once at construction and again at each
// language change, so it must not touch what the user has entered.
void TF_RReportingMateriaPrima::retranslateUi()
{
    setWindowTitle(tr("Reporting Matéria-Prima"));
    lblEmpresa->setText(tr("Empresa"));
    lblPeriodo->setText(tr("Período"));
    //: The report's style: analytic or synthetic.
    Label2->setText(tr("Modo"));
    rbAnalitico->setText(tr("Analítico"));
    rbSintetico->setText(tr("Sintético"));
    m_fornecedor.titulo->setText(tr("Fornecedor"));
    //: The filters of the slaughter lines.
    cxGBanalitico->setTitle(tr("Abate"));
    m_especie.titulo->setText(tr("Espécie"));
    m_municipio.titulo->setText(tr("Município"));
    Label5->setText(tr("UF"));
    grpMateriaPrima->setTitle(tr("Matéria Prima"));
    m_produto.titulo->setText(tr("Produto"));
    gpPrazoPagamento->setTitle(tr("Prazo Pagamento"));
    btnAlterar->setToolTip(tr("Atualizar parametros prazo pagamento"));
    DS_PrazoPagamento->retranslate();
    const QString pesquisa = tr("Pesquisa Pecuaristas");
    for (CampoCodigo* c : {&m_fornecedor, &m_especie, &m_municipio, &m_produto}) {
        c->botao->setToolTip(pesquisa);
        // A description read from the database stays as it is.
        if (c->todos)
            c->rotulo->setText(FiltroDescricao::textoParaZero(c->filtro));
    }
    nameAllRows();
}

void TF_RReportingMateriaPrima::nameAllRows()
{
    // The null test is needed because a null converts to 0 and would pass for the row for all.
    nameItemForAll(
        *DBLookupComboEmpresa, *Q_Empresa, QStringLiteral("Código"),
        [](const QVariant& codigo) { return !codigo.isNull() && codigo.toDouble() == 0; },
        FiltroDescricao::todasEmpresas());
    nameItemForAll(
        *DBLookupComboBox2, *Q_UF, QStringLiteral("UF"),
        [](const QVariant& uf) { return uf.toString() == ScreenSql::allStatesKey(); },
        FiltroDescricao::todasUfs());
}

// Ctrl+Tab and Ctrl+Shift+Tab move the focus out of the grid to the next or previous control.
bool TF_RReportingMateriaPrima::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == gridPrazoPagamento && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers().testFlag(Qt::ControlModifier) &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // Tab with Shift usually arrives as Backtab, but Tab with the Shift modifier set is
            // accepted as well.
            const bool back =
                key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
            focusNextPrevChild(!back);
            // Returning true consumes the key, so the grid does not also act on it.
            return true;
        }
    }
    return TF_Print_Form5::eventFilter(watched, event);
}

void TF_RReportingMateriaPrima::FormClose(QObject*)
{
    // Unsaved edits of the ranges are dropped: only btnAlterar stores them.
    m_datasets->prazoPagamento().close();
    // The list describes rows of a dataset that has just been closed; FormShow() loads both again.
    LiberaListaValores();
}

// Shows the supplier, slaughter and product filters for the analytic style only. The slaughter box
// has the same rectangle as the ranges' box and lies above it, so hiding it uncovers the grid.
void TF_RReportingMateriaPrima::cxRGEstiloRelatorioClick(QObject*)
{
    const bool analitico = estiloRelatorio() == 0;
    cxGBanalitico->setVisible(analitico);
    grpMateriaPrima->setVisible(analitico);
    pnlForn->setVisible(analitico);
}

// --- Code fields -----------------------------------------------------------------------------

void TF_RReportingMateriaPrima::saiCampo(CampoCodigo& campo)
{
    // retranslateUi() relies on this flag, so it has to be updated together with the description.
    campo.todos = campo.edit->value() == 0;
    campo.rotulo->setText(FiltroDescricao::descricao(campo.filtro, campo.edit->value()));
}

// Returns true when the key was used. F3 goes through the button's click(), so keyboard and mouse
// take the same path to the search.
bool TF_RReportingMateriaPrima::teclaCampo(CampoCodigo& campo, QKeyEvent* key)
{
    if (key->key() != Qt::Key_F3)
        return false;
    campo.botao->click();
    return true;
}

void TF_RReportingMateriaPrima::pesquisaCampo(CampoCodigo& campo)
{
    // The positions count from 1: the result is column 1, the code, and the search starts on
    // column 2, the name or description, with the first operator.
    const QVariant escolhido =
        Pesquisa::Open(campo.lista(moduleDialect()).join(u'\n'), 1, 2, 1, pgWordSearch, QString());
    // The user cancelled: the code and its description stay as they were.
    if (escolhido.isNull())
        return;
    campo.edit->setValue(escolhido.toDouble());
    // The focus has not left the field, so the description is refreshed here and does not wait for
    // the exit handler.
    saiCampo(campo);
}

// The numbers in the control names do not follow the layout: NumEdit4 is the supplier, NumEdit3
// the species, NumEdit2 the municipality and NumEditprod the product.
void TF_RReportingMateriaPrima::NumEdit4Exit(QObject*)
{
    saiCampo(m_fornecedor);
}

void TF_RReportingMateriaPrima::NumEdit3Exit(QObject*)
{
    saiCampo(m_especie);
}

void TF_RReportingMateriaPrima::NumEdit2Exit(QObject*)
{
    saiCampo(m_municipio);
}

void TF_RReportingMateriaPrima::NumEditprodExit(QObject*)
{
    saiCampo(m_produto);
}

bool TF_RReportingMateriaPrima::NumEdit4KeyDown(QObject*, QKeyEvent* key)
{
    return teclaCampo(m_fornecedor, key);
}

bool TF_RReportingMateriaPrima::NumEdit3KeyDown(QObject*, QKeyEvent* key)
{
    return teclaCampo(m_especie, key);
}

bool TF_RReportingMateriaPrima::NumEdit2KeyDown(QObject*, QKeyEvent* key)
{
    return teclaCampo(m_municipio, key);
}

bool TF_RReportingMateriaPrima::NumEditprodKeyDown(QObject*, QKeyEvent* key)
{
    return teclaCampo(m_produto, key);
}

void TF_RReportingMateriaPrima::b_fornecedorClick(QObject*)
{
    pesquisaCampo(m_fornecedor);
}

// The button numbers run against the rows: SpeedButton2 belongs to the species in the first row of
// the box, SpeedButton1 to the municipality below it.
void TF_RReportingMateriaPrima::SpeedButton2Click(QObject*)
{
    pesquisaCampo(m_especie);
}

void TF_RReportingMateriaPrima::SpeedButton1Click(QObject*)
{
    pesquisaCampo(m_municipio);
}

void TF_RReportingMateriaPrima::btnProdClick(QObject*)
{
    pesquisaCampo(m_produto);
}

// --- Payment-term ranges ---------------------------------------------------------------------

void TF_RReportingMateriaPrima::CarregaListaValores(db::Query& dataset)
{
    // The list mirrors the rows by position, and ValidaFaixa() compares against it, so each change
    // of the rows must be followed by freeing and loading it again.
    m_listaValores.carrega(dataset);
}

void TF_RReportingMateriaPrima::LiberaListaValores()
{
    m_listaValores.libera();
}

// True means that the range conflicts and the user has already been told; false means that it may
// be posted. Callers must not read true as valid.
bool TF_RReportingMateriaPrima::ValidaFaixa(db::Query& dataset)
{
    // A row being inserted is not in the list yet; a row being edited is the list's entry at
    // its own position, whatever its LINHA (rows added since the load all have an empty one).
    const int propria = dataset.state() == db::Query::State::Insert ? -1 : dataset.recNo() - 1;
    // recNo() counts from 1 and the list from 0, so the third row is entry 2; passing its own
    // position keeps a row from conflicting with itself. The -1 of an inserted row matches no
    // entry, so it is compared with all of them.
    const ListaValores::Conflito conflito = m_listaValores.valida(
        propria, dataset.fieldByName(QStringLiteral("VALOR_INICIAL")).asFloat(),
        dataset.fieldByName(QStringLiteral("VALOR_FINAL")).asFloat());
    if (conflito == ListaValores::Conflito::Nenhum)
        return false;
    ui::MessageDialog::show(conflito == ListaValores::Conflito::FaixaInvertida ? faixaInvertida()
                                                                               : faixaCadastrada(),
                            ui::MessageDialog::Kind::Warning, ui::MessageDialog::Ok);
    return true;
}

void TF_RReportingMateriaPrima::Q_PrazoPagamentoBeforePost(db::Query& dataset)
{
    // Only a row with all three fields filled is checked; one with a gap is posted without the
    // check. The exception is what stops the post, and it is silent because ValidaFaixa() has
    // already shown the message.
    if (!vazio(dataset, "DESCRICAO") && !vazio(dataset, "VALOR_INICIAL") &&
        !vazio(dataset, "VALOR_FINAL") && ValidaFaixa(dataset))
        throw core::SilentAbort();
}

// Runs once the row is stored in the dataset. A row left wholly empty is removed again; any other
// changes the ranges, so the check list is rebuilt.
void TF_RReportingMateriaPrima::Q_PrazoPagamentoAfterPost(db::Query& dataset)
{
    if (vazio(dataset, "DESCRICAO") && vazio(dataset, "VALOR_INICIAL") &&
        vazio(dataset, "VALOR_FINAL")) {
        dataset.deleteRecord();
        // deleteRecord() raises afterDelete, whose handler reloads the list, so nothing is left to
        // do here.
        return;
    }
    LiberaListaValores();
    CarregaListaValores(dataset);
}

// Deleting a row moves the later ones up: without row 2, the old row 3 becomes row 2. The list
// goes by position and would otherwise compare an edited row with the wrong entry.
void TF_RReportingMateriaPrima::Q_PrazoPagamentoAfterDelete(db::Query& dataset)
{
    LiberaListaValores();
    CarregaListaValores(dataset);
}

void TF_RReportingMateriaPrima::btnAlterarClick(QObject*)
{
    if (!btnAlterar->isEnabled())
        return;
    // Any answer other than Yes stores nothing and leaves the edits in the grid.
    if (ui::MessageDialog::show(confirmaAtualizacao(), ui::MessageDialog::Kind::Confirmation,
                                ui::MessageDialog::Yes | ui::MessageDialog::No) ==
        ui::MessageDialog::Yes)
        AtualizaPrazosPagamento();
}

// Ends a pending edit of the ranges so that the dataset holds what the grid shows. A new row with
// nothing typed is cancelled, any other open row is posted, and a closed or merely browsed dataset
// is left alone. Posting runs the range check, so a conflict leaves this method by SilentAbort and
// stops the caller as well.
void TF_RReportingMateriaPrima::assentaPrazos()
{
    db::Query& prazos = m_datasets->prazoPagamento();
    if (prazos.state() == db::Query::State::Insert && vazio(prazos, "DESCRICAO") &&
        vazio(prazos, "VALOR_INICIAL") && vazio(prazos, "VALOR_FINAL"))
        prazos.cancel();
    else if (prazos.isActive() && prazos.state() != db::Query::State::Browse)
        prazos.post();
}

void TF_RReportingMateriaPrima::AtualizaPrazosPagamento()
{
    db::Query& prazos = m_datasets->prazoPagamento();
    // This comes before storing: it brings the row being typed into the dataset, and on a conflict
    // its exception leaves the stored ranges untouched.
    assentaPrazos();
    PrazosPagamento::atualiza(prazos);
    // The list is rebuilt from the rows as the update leaves them, so that later checks compare
    // with current positions.
    LiberaListaValores();
    CarregaListaValores(prazos);
}

// --- The report run --------------------------------------------------------------------------

void TF_RReportingMateriaPrima::B_ImprimeClick(QObject* sender)
{
    // Printing, exporting and mailing pass their own button on as `sender`; the checks and the run
    // are the same for all, and saida() chooses the output by it.
    B_VisualizaClick(sender);
}

void TF_RReportingMateriaPrima::B_ExportarClick(QObject* sender)
{
    B_VisualizaClick(sender);
}

void TF_RReportingMateriaPrima::B_EnviaClick(QObject* sender)
{
    B_VisualizaClick(sender);
}

// Checks the input in order and stops at the first problem; only complete input reaches a run.
void TF_RReportingMateriaPrima::B_VisualizaClick(QObject* sender)
{
    TF_Print_Form5::B_VisualizaClick(sender);
    // Shows the message, puts the focus on the control to correct and then throws, so it does not
    // return. The checks below rely on that and need no return of their own.
    const auto recusa = [](const QString& texto, ui::MessageDialog::Kind kind, QWidget* foco) {
        ui::MessageDialog::show(texto, kind, ui::MessageDialog::Ok);
        foco->setFocus(Qt::OtherFocusReason);
        throw core::SilentAbort();
    };
    if (cxDataInicial->date().isNull() || cxDataFinal->date().isNull())
        recusa(ReportRun::dataInvalida(), ui::MessageDialog::Kind::Error, cxDataInicial);
    // Equal dates pass: they make a period of one day.
    if (cxDataFinal->date() < cxDataInicial->date())
        recusa(ReportRun::periodoInvertido(), ui::MessageDialog::Kind::Error, cxDataInicial);
    // An empty company box (the session's company is not among the companies) would run for
    // a company the user never saw.
    const QVariant empresa = DBLookupComboEmpresa->keyValue();
    // Two cases are refused: no key at all, and a key without a row in the list. Key 0, the row
    // for all companies, is a valid choice.
    if (empresa.isNull() || DBLookupComboEmpresa->currentIndex() < 0)
        recusa(empresaNaoInformada(), ui::MessageDialog::Kind::Warning, DBLookupComboEmpresa);

    if (estiloRelatorio() == 0)
        runAnalitico(sender, empresa.toDouble());
    else if (estiloRelatorio() == 1)
        runSintetico(sender, empresa.toDouble());
}

// Fills the datasets for the analytic style with all filters applied, then builds its layout with
// the captions the user sees on the screen. `layout` is local, so saida() must be finished with
// the report when it returns.
void TF_RReportingMateriaPrima::runAnalitico(QObject* sender, double empresa)
{
    ReportParams p;
    p.estilo = ReportParams::Estilo::Analitico;
    p.codigoEmpresa = empresa;
    p.dataInicial = cxDataInicial->date();
    p.dataFinal = cxDataFinal->date();
    p.codigoFornecedor = m_fornecedor.edit->value();
    p.idEspecieGado = m_especie.edit->value();
    p.codigoProduto = m_produto.edit->value();
    p.cidade = m_municipio.edit->value();
    const QString uf = DBLookupComboBox2->keyValue().toString();
    p.uf = uf == ScreenSql::allStatesKey() ? QString() : uf;

    ReportRun run(*m_datasets);
    {
        // The inner block ends the wait cursor before a preview or dialog opens.
        ui::WaitCursor busy;
        run.run(p);
    }

    // The captions are taken from the controls, not looked up again, so the report names the
    // company and filters in the words the screen shows.
    AnaliticoCaptions c;
    c.empresa = DBLookupComboEmpresa->text();
    c.periodo = FiltroDescricao::periodo(cxDataInicial->text(), cxDataFinal->text());
    c.fornecedor = m_fornecedor.rotulo->text();
    c.especie = m_especie.rotulo->text();
    c.municipio = m_municipio.rotulo->text();
    c.uf = DBLookupComboBox2->text();
    c.produtos = FiltroDescricao::produtos(p.codigoProduto, m_produto.rotulo->text());

    AnaliticoReport layout(*m_datasets, c, &LogotipoEmpresa);
    saida(sender, layout.report());
}

// Runs the synthetic style, which takes only company and period from the screen, together with the
// ranges in the grid; these need not have been stored with btnAlterar.
void TF_RReportingMateriaPrima::runSintetico(QObject* sender, double empresa)
{
    ReportParams p;
    p.estilo = ReportParams::Estilo::Sintetico;
    p.codigoEmpresa = empresa;
    p.dataInicial = cxDataInicial->date();
    p.dataFinal = cxDataFinal->date();

    // The summary reads the ranges as the grid shows them, the row being typed into included.
    assentaPrazos();
    ReportRun run(*m_datasets);
    // The wait cursor lives inside the try block, so it is already gone when a handler shows the
    // refusal. SilentAbort then ends the click without a second message.
    try {
        ui::WaitCursor busy;
        run.run(p);
    } catch (const ReportRefusal& refusal) {
        ui::MessageDialog::show(refusal.message(), ui::MessageDialog::Kind::Warning,
                                ui::MessageDialog::Ok);
        throw core::SilentAbort();
    }
    RB_Relatorio layout(*m_datasets);
    saida(sender, layout.report());
}

// Sends the finished report to the output that belongs to `sender`: workbook, e-mail or printer,
// and the preview for any other sender.
void TF_RReportingMateriaPrima::saida(QObject* sender, report::Report& report)
{
    // A guard whose destructor brings this window back to the front and restores the focus on
    // every way out, exceptions included, so the branches below can simply return.
    struct VoltaFoco
    {
        TF_RReportingMateriaPrima& tela;
        ~VoltaFoco()
        {
            tela.activateWindow();
            if (tela.m_ultimoFoco)
                tela.m_ultimoFoco->setFocus(Qt::OtherFocusReason);
        }
    } voltaFoco{*this};
    if (sender == B_Exportar()) {
        // The export receives both the data as sheets and the report itself, so either can be
        // written to a file.
        exportar_relatorio(ExportSheets::of(*m_datasets, parametros().estilo, report), &report);
        return;
    }
    if (sender == B_Envia()) {
        enviaPorEmail(report);
        return;
    }
    if (sender == B_Imprime()) {
        // The device is set on the report before it is run, because the output reads its settings
        // from there.
        report.output().device = report::DeviceType::Printer;
        report.output().showPrintDialog = true;
        report.output().allowPrintToFile = true;
        report::ReportOutput::run(report, this);
        return;
    }
    report.output().device = report::DeviceType::Screen;
    // The preview belongs to this screen and goes when it returns, also after a failure.
    auto preview = std::make_unique<TF_Preview>(this);
    preview->Execute(&report);
}

// Collects style, company and period again from the controls for naming and exporting a report
// that has already run. The filters are left at their defaults, so this is not enough to start an
// analytic run.
ReportParams TF_RReportingMateriaPrima::parametros() const
{
    ReportParams p;
    p.estilo =
        estiloRelatorio() == 0 ? ReportParams::Estilo::Analitico : ReportParams::Estilo::Sintetico;
    p.codigoEmpresa = DBLookupComboEmpresa->keyValue().toDouble();
    p.dataInicial = cxDataInicial->date();
    p.dataFinal = cxDataFinal->date();
    return p;
}

// Opens the e-mail dialog with subject, text and the two possible attachments prepared. The mail
// settings are checked first, so the user does not write a message that could not be sent.
void TF_RReportingMateriaPrima::enviaPorEmail(report::Report& report)
{
    mail::SmtpSettings settings;
    try {
        settings = MailSettings::read();
        mail::SmtpClient(settings).checkSettings();
    } catch (const std::exception& e) {
        // core::Error carries its message as a QString; other exceptions offer only what(), which
        // is read as UTF-8.
        const auto* error = dynamic_cast<const core::Error*>(&e);
        ui::MessageDialog::show(error ? error->message() : QString::fromUtf8(e.what()),
                                ui::MessageDialog::Kind::Warning, ui::MessageDialog::Ok);
        throw core::SilentAbort();
    }
    const ReportParams p = parametros();
    auto dialog = std::make_unique<TF_EnviaEmail>(settings, this);
    dialog->edAssunto->setText(ReportMail::subject(p, DBLookupComboEmpresa->text()));
    dialog->mmMensagem->setPlainText(ReportMail::body(p));
    // The dialog receives functions in place of finished files, and each writes its file to the
    // path it is given. They hold `report` by reference, which works because the dialog is run and
    // destroyed before this method returns.
    dialog->setPdf(ReportMail::fileName(p, QStringLiteral("pdf")), [&report](const QString& path) {
        report::ReportOutput::writePdf(report, path);
    });
    dialog->setPlanilha(ReportMail::fileName(p, QStringLiteral("xlsx")),
                        [this, &report, estilo = p.estilo](const QString& path) {
                            // The sheets are built when this function is called, so the datasets
                            // must still be open as the run left them.
                            WorkbookExport::write(path,
                                                  ExportSheets::of(*m_datasets, estilo, report));
                        });
    // The dialog has this form as parent, but the unique_ptr destroys it at the end of the method;
    // Qt then takes it off the parent's list of children, so it is not deleted twice.
    ui::ModalRunner::exec(dialog.get());
}

} // namespace materia_prima
