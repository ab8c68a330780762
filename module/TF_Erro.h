#pragma once

#include <QDialog>
#include <exception>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// The module's error window. Every failure that escapes a handler of one of
// the module's windows comes here once the host has handed over its session:
// the database translates the raw text into the message the user reads, and
// the raw text is kept as technical information for the copy command.
// Failures of the accounting integration ("CTB_ONLINE") instead have the
// database record the accounting inconsistencies and list them.
class TF_Erro : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);

    // The application's exception handler.
    void Translate(QObject* Sender, const std::exception& E);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // Shows the recorded accounting inconsistencies (the inconsistency
    // report). Until one is installed the accounting path only records and
    // cleans up.
    using InconsistencyReport = std::function<void()>;
    static InconsistencyReport setInconsistencyReport(InconsistencyReport report);

    const QString& technicalMessage() const { return sMensagemTecnica; }

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QPushButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ordinaryPath(const QString& message);
    void accountingPath();
    void retranslate();

    QString sMensagemTecnica;
};

// The module's single instance, created at load and freed by LibExit.
extern TF_Erro* F_Erro;
