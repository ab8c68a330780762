#include "forms/TF_RelatorioExportar.h"

#include "forms/TF_Print_Form5.h"
#include "forms/ToolbarButton.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    resize(489, 168 + 50);
    b_detalhe()->hide();
    b_imprime()->hide();

    auto* grid = new QGridLayout(clientArea());
    grid->setContentsMargins(16, 16, 16, 16);
    Label1 = new QLabel(clientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cxComboFormaExportar = new QComboBox(clientArea());
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    // By position: the workbook first, the PDF second.
    cxComboFormaExportar->addItems({QString(), QString()});
    cxComboFormaExportar->setFixedWidth(219);
    Label1->setBuddy(cxComboFormaExportar);
    Label11 = new QLabel(clientArea());
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caminho = new QLineEdit(clientArea());
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setMinimumWidth(331);
    Label11->setBuddy(caminho);
    b_arquivo = new QToolButton(clientArea());
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setAutoRaise(true);
    b_arquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    b_arquivo->setFixedSize(22, 22);
    b_arquivo->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cxComboFormaExportar, 0, 1, Qt::AlignLeft);
    grid->addWidget(Label11, 1, 0);
    grid->addWidget(caminho, 1, 1);
    grid->addWidget(b_arquivo, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, true);

    ui::connectHandler(b_arquivo, &QToolButton::clicked, this,
                       [this](bool) { b_arquivoClick(b_arquivo); });
    retranslateUi();
}

void TF_RelatorioExportar::retranslateUi()
{
    setWindowTitle(tr("Exportar"));
    B_Localiza()->setText(tr("&Salvar"));
    B_Localiza()->setToolTip(tr("Salvar"));
    // "&Sair" and "&Salvar" share Alt+S, which then would press neither (the toolbar's buttons
    // take no focus to cycle through): Alt+S saves, and Esc leaves as on every window. A caption
    // set again brings its Alt key back, so the key goes after every translation.
    B_Sair()->setShortcut(QKeySequence());
    //: The kind of file the report is exported to.
    Label1->setText(tr("Formato"));
    cxComboFormaExportar->setItemText(0, tr("Excel"));
    cxComboFormaExportar->setItemText(1, tr("PDF"));
    //: The file the report is exported to: its folder and name.
    Label11->setText(tr("Caminho"));
}

void TF_RelatorioExportar::changeEvent(QEvent* event)
{
    TF_Consult_Form5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

TF_RelatorioExportar::~TF_RelatorioExportar()
{
    delete m_printForm;
}

void TF_RelatorioExportar::FormCreate(QObject* sender)
{
    TF_Consult_Form5::FormCreate(sender);
    // The exports run on a print form of the dialog's own, never shown.
    m_printForm = new TF_Print_Form5();
    m_printForm->setObjectName(QStringLiteral("F_Print_Form5"));
}

void TF_RelatorioExportar::FormShow(QObject* sender)
{
    TF_Consult_Form5::FormShow(sender);
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::FormDestroy(QObject* sender)
{
    TF_Consult_Form5::FormDestroy(sender);
    delete m_printForm;
    m_printForm = nullptr;
}

void TF_RelatorioExportar::b_arquivoClick(QObject*)
{
    if (ui::ModalRunner::exec(SaveDialog1) != QDialog::Accepted)
        return;
    const QStringList chosen = SaveDialog1->selectedFiles();
    if (!chosen.isEmpty())
        caminho->setText(chosen.constFirst());
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* sender)
{
    TF_Consult_Form5::B_LocalizaClick(sender);
    if (caminho->text().isEmpty()) {
        ui::MessageDialog::show(
            tr("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
            ui::MessageDialog::Kind::Information, ui::MessageDialog::Ok);
        caminho->setFocus();
        return;
    }
    if (cxComboFormaExportar->currentIndex() == 1) {
        // ".pdf" goes after whatever the path ends with.
        m_printForm->exportar_pdf(ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
        return;
    }
    if (Planilhas.empty())
        m_printForm->exportar_excel2(Q_Registro, caminho->text());
    else
        m_printForm->exportar_excel2(Planilhas, caminho->text());
}
