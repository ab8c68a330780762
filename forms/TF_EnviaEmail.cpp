/*
 * Collects an e-mail from the dialog's fields, builds it completely on the GUI thread and hands
 * the finished bytes to a worker thread for sending. The worker shares three atomics with the
 * dialog (cancel flag, bytes sent, total) and leaves an exception in m_failure; it touches no
 * widget. A timer turns the byte counts into the progress bar's value. When the thread ends,
 * finished() releases it and either closes the dialog or shows the reason for the failure. A
 * non-null m_thread is what marks a sending as under way.
 */
#include "forms/TF_EnviaEmail.h"

#include "platform/core/Error.h"
#include "platform/core/SilentAbort.h"
#include "platform/mail/MailAddress.h"
#include "platform/mail/MailError.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/SmtpClient.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

TF_EnviaEmail::TF_EnviaEmail(mail::SmtpSettings settings, QWidget* parent)
    : QDialog(parent), m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("F_EnviaEmail"));
    // Returns the widget with its own type, so that creating, naming and assigning fit in one
    // line.
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    lblPara = named(new QLabel(this), "lblPara");
    edPara = named(new QLineEdit(this), "edPara");
    lblCc = named(new QLabel(this), "lblCc");
    edCc = named(new QLineEdit(this), "edCc");
    lblAssunto = named(new QLabel(this), "lblAssunto");
    edAssunto = named(new QLineEdit(this), "edAssunto");
    lblMensagem = named(new QLabel(this), "lblMensagem");
    mmMensagem = named(new QPlainTextEdit(this), "mmMensagem");
    // Tab leaves the text box instead of typing a tab into it.
    mmMensagem->setTabChangesFocus(true);
    cbPdf = named(new QCheckBox(this), "cbPdf");
    cbPdf->setChecked(true);
    cbPdf->setEnabled(false); // the report itself always goes
    cbPlanilha = named(new QCheckBox(this), "cbPlanilha");
    pbEnvio = named(new QProgressBar(this), "pbEnvio");
    pbEnvio->setRange(0, 100);
    pbEnvio->setValue(0);
    lblSituacao = named(new QLabel(this), "lblSituacao");
    lblSituacao->setWordWrap(true);
    B_Enviar = named(new QPushButton(this), "B_Enviar");
    B_Cancelar = named(new QPushButton(this), "B_Cancelar");
    // Enter in a field does not send the message before it is complete.
    B_Enviar->setAutoDefault(false);
    B_Cancelar->setAutoDefault(false);
    lblPara->setBuddy(edPara);
    lblCc->setBuddy(edCc);
    lblAssunto->setBuddy(edAssunto);
    lblMensagem->setBuddy(mmMensagem);

    auto* form = new QFormLayout;
    form->addRow(lblPara, edPara);
    form->addRow(lblCc, edCc);
    form->addRow(lblAssunto, edAssunto);
    form->addRow(lblMensagem, mmMensagem);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pbEnvio, 1);
    buttons->addWidget(B_Enviar);
    buttons->addWidget(B_Cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(cbPdf);
    layout->addWidget(cbPlanilha);
    layout->addWidget(lblSituacao);
    layout->addLayout(buttons);
    resize(640, 420);

    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(100);
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        // Read once, so the value tested against zero is the one divided by. With 500000 of
        // 2000000 bytes sent, the bar shows 500000 * 100 / 2000000 = 25.
        const qint64 total = m_total.load();
        pbEnvio->setValue(total > 0 ? int(m_sent.load() * 100 / total) : 0);
    });
    ui::connectHandler(B_Enviar, &QPushButton::clicked, this,
                       [this](bool) { B_EnviarClick(B_Enviar); });
    ui::connectHandler(B_Cancelar, &QPushButton::clicked, this,
                       [this](bool) { B_CancelarClick(B_Cancelar); });
    retranslateUi();
}

TF_EnviaEmail::~TF_EnviaEmail()
{
    // A window closed under a sending waits for the worker, which the flag ends at its next
    // progress call.
    if (m_thread) {
        m_cancel = true;
        // The worker writes to members of this dialog, so they must not be destroyed before it has
        // ended.
        m_thread->wait();
        delete m_thread;
    }
}

// Besides language changes, setPdf and setPlanilha call this, because the check boxes' captions
// contain the file names.
void TF_EnviaEmail::retranslateUi()
{
    setWindowTitle(tr("Enviar E-mail"));
    lblPara->setText(tr("&Para:"));
    lblCc->setText(tr("C&c:"));
    lblAssunto->setText(tr("&Assunto:"));
    lblMensagem->setText(tr("&Mensagem:"));
    edPara->setPlaceholderText(tr("endereços separados por vírgula"));
    edCc->setPlaceholderText(tr("endereços separados por vírgula"));
    cbPdf->setText(tr("Relatório em PDF: %1").arg(m_pdf.fileName));
    cbPlanilha->setText(tr("Anexar a p&lanilha: %1").arg(m_planilha.fileName));
    B_Enviar->setText(tr("&Enviar"));
    B_Cancelar->setText(tr("Ca&ncelar"));
}

void TF_EnviaEmail::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A long subject is read from its beginning.
    edAssunto->setCursorPosition(0);
}

void TF_EnviaEmail::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_EnviaEmail::setPdf(const QString& fileName, Writer writer)
{
    // The last, empty field clears the path of a file written earlier, so the next sending runs
    // the new writer.
    m_pdf = {fileName, mail::MailMessage::kPdf, std::move(writer), {}};
    retranslateUi();
}

void TF_EnviaEmail::setPlanilha(const QString& fileName, Writer writer)
{
    m_planilha = {fileName, mail::MailMessage::kWorkbook, std::move(writer), {}};
    // An empty writer means there is no workbook to offer, and the choice disappears.
    cbPlanilha->setVisible(bool(m_planilha.writer));
    retranslateUi();
}

// Cancel is left out because it must stay usable during a sending; cbPdf is left out because it is
// permanently disabled.
void TF_EnviaEmail::enableInput(bool enabled)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{edPara, edCc, edAssunto, mmMensagem, cbPlanilha, B_Enviar})
        w->setEnabled(enabled);
}

mail::MailMessage::Attachment TF_EnviaEmail::attachment(Anexo& anexo)
{
    if (anexo.written.isEmpty()) {
        const QString path = m_folder.filePath(anexo.fileName);
        anexo.writer(path);
        // Set only after the writer has returned: if it throws, the path stays empty and the next
        // attempt writes the file again.
        anexo.written = path;
    }
    return mail::MailMessage::Attachment::read(anexo.written, anexo.fileName, anexo.mimeType);
}

void TF_EnviaEmail::B_EnviarClick(QObject*)
{
    if (m_thread)
        return;
    mail::MailMessage message;
    QByteArray mime;
    const mail::SmtpClient client(m_settings);
    try {
        // The settings and addresses are checked before the attachments are written, so a mistyped
        // address is refused without waiting for the report.
        client.checkSettings();
        message.from = m_settings.from;
        message.to = mail::MailAddress::parseList(edPara->text(), mail::MailMessage::tr("Para"));
        message.cc = mail::MailAddress::parseList(edCc->text(), mail::MailMessage::tr("Cc"));
        message.subject = edAssunto->text();
        message.body = mmMensagem->toPlainText();
        {
            // Confined to this block so that the wait cursor is gone before a message is shown,
            // also when a writer throws.
            ui::WaitCursor busy;
            message.attachments.push_back(attachment(m_pdf));
            if (m_planilha.writer && cbPlanilha->isChecked())
                message.attachments.push_back(attachment(m_planilha));
        }
        // Has to follow the attachments, since it is given the limit on their size.
        message.check(m_settings.maxAttachmentBytes);
        mime = message.toMime(QDateTime::currentDateTime());
    } catch (const core::Error& refusal) {
        ui::MessageDialog::show(refusal.message(), ui::MessageDialog::Kind::Warning,
                                ui::MessageDialog::Ok);
        // The user has already seen the reason. The throw leaves the handler before a thread
        // exists, with the dialog still open.
        throw core::SilentAbort();
    }

    m_recipients = message.recipients().join(QStringLiteral(", "));
    // Cleared before the thread starts; a flag left over from a cancelled attempt would stop this
    // one too.
    m_cancel = false;
    m_sent = 0;
    m_total = mime.size();
    m_failure = nullptr;
    enableInput(false);
    pbEnvio->setValue(0);
    lblSituacao->setText(tr("Enviando o e-mail para %1...").arg(m_recipients));
    // The client, the bytes and the recipients are captured by value, so the worker has its own
    // copies and does not depend on locals that end with this method.
    m_thread = QThread::create([this, client, mime, recipients = message.recipients()] {
        try {
            client.send(mime, recipients, &m_cancel, [this](qint64 sent, qint64 total) {
                m_sent = sent;
                m_total = total;
            });
        } catch (...) {
            // An exception must not leave the thread's function, so it is carried over to
            // finished() as a pointer.
            m_failure = std::current_exception();
        }
    });
    // Connected before start(), so even a very short sending is noticed. With `this` as the
    // context, finished() runs on the GUI thread, where widgets may be used.
    connect(m_thread, &QThread::finished, this, [this] { finished(); });
    m_progressTimer->start();
    m_thread->start();
}

void TF_EnviaEmail::finished()
{
    m_progressTimer->stop();
    // The signal is emitted from the thread while it is still winding down; it may be deleted only
    // once it has really ended. The wait also makes m_failure readable here.
    m_thread->wait();
    delete m_thread;
    // Cleared before sendingEnded goes out, so listeners see sending() as false and a new attempt
    // or a close is possible.
    m_thread = nullptr;
    const std::exception_ptr failure = m_failure;
    enableInput(true);
    ui::Dispatcher::run(this, [&] {
        if (!failure) {
            pbEnvio->setValue(100);
            lblSituacao->setText(tr("E-mail enviado para %1.").arg(m_recipients));
            emit sendingEnded();
            ui::MessageDialog::show(tr("E-mail enviado para %1.").arg(m_recipients),
                                    ui::MessageDialog::Kind::Information, ui::MessageDialog::Ok);
            accept();
            return;
        }
        QString why;
        bool cancelled = false;
        try {
            std::rethrow_exception(failure);
        } catch (const mail::MailError& e) {
            why = e.message();
            cancelled = e.kind() == mail::MailError::Kind::Cancelled;
        } catch (const core::Error& e) {
            why = e.message();
        } catch (const std::exception& e) {
            why = QString::fromUtf8(e.what());
        }
        pbEnvio->setValue(0);
        lblSituacao->setText(why);
        emit sendingEnded();
        edPara->setFocus(Qt::OtherFocusReason);
        // The user asked for this ending, so the status line is enough and no error box appears.
        if (cancelled)
            return;
        ui::MessageDialog::show(tr("O e-mail não foi enviado.") + QStringLiteral("\n") + why,
                                ui::MessageDialog::Kind::Error, ui::MessageDialog::Ok);
    });
}

void TF_EnviaEmail::B_CancelarClick(QObject*)
{
    reject();
}

// Cancel, Esc and the window's close button all arrive here, since QDialog turns a close into a
// reject.
void TF_EnviaEmail::reject()
{
    // Under a sending, Cancel and Esc stop the sending and keep the window with what it holds;
    // the next one closes it.
    if (m_thread) {
        // This only asks the worker to stop. The dialog stays in its sending state until
        // finished() runs.
        m_cancel = true;
        lblSituacao->setText(tr("Cancelando o envio..."));
        return;
    }
    QDialog::reject();
}
