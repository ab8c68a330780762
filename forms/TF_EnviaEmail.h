#pragma once

#include "platform/mail/MailMessage.h"
#include "platform/mail/SmtpSettings.h"

#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <exception>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;

// The send dialog of a report screen: recipients, copies, subject and text of the e-mail, and
// its attachments (the report's PDF always, its workbook when the user asks for it). The
// message is checked before anything is sent; it goes out on a worker thread while a progress
// bar runs, and Cancel stops it. After a failure the dialog keeps everything the user typed,
// so that the sending can be tried again; after a success it closes. Cancel during a sending
// stops it and keeps the dialog.
class TF_EnviaEmail : public QDialog
{
    Q_OBJECT
public:
    // Writes an attachment's file at the path it is given; throws core::Error on failure.
    using Writer = std::function<void(const QString& path)>;

    explicit TF_EnviaEmail(mail::SmtpSettings settings, QWidget* parent = nullptr);
    ~TF_EnviaEmail() override;

    // The attachments, named as the recipient sees them. Each is written (into a folder of the
    // dialog's own, through the writer given) when it is first sent, and kept for a retry.
    void setPdf(const QString& fileName, Writer writer);
    void setPlanilha(const QString& fileName, Writer writer);

    bool sending() const { return m_thread != nullptr; }
    // Under a sending, stops it and keeps the dialog with what it holds; otherwise closes it.
    void reject() override;

    QLabel* lblPara;
    QLineEdit* edPara;
    QLabel* lblCc;
    QLineEdit* edCc;
    QLabel* lblAssunto;
    QLineEdit* edAssunto;
    QLabel* lblMensagem;
    QPlainTextEdit* mmMensagem;
    QCheckBox* cbPdf;
    QCheckBox* cbPlanilha;
    QProgressBar* pbEnvio;
    QLabel* lblSituacao;
    QPushButton* B_Enviar;
    QPushButton* B_Cancelar;

signals:
    // The sending has ended, sent or not (for whoever waits for it).
    void sendingEnded();

protected:
    virtual void B_EnviarClick(QObject* sender);
    virtual void B_CancelarClick(QObject* sender);
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Anexo
    {
        QString fileName;
        QByteArray mimeType;
        Writer writer;
        QString written; // the file once written
    };

    void retranslateUi();
    void enableInput(bool enabled);
    mail::MailMessage::Attachment attachment(Anexo& anexo);
    void finished();

    mail::SmtpSettings m_settings;
    Anexo m_pdf;
    Anexo m_planilha;
    QTemporaryDir m_folder;
    QThread* m_thread = nullptr;
    QTimer* m_progressTimer;
    std::atomic<bool> m_cancel = false;
    std::atomic<qint64> m_sent = 0;
    std::atomic<qint64> m_total = 0;
    // Filled by the worker, read once it has ended.
    std::exception_ptr m_failure;
    QString m_recipients;
};
