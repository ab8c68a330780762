#pragma once

#include "lookups/FilteredSearchDialog.h"

class QToolButton;

// Search dialog 2: the older layout of the same search, with its search
// button inside the filter area and "Contendo" as the first comparison.
// A search only shows its rows; the user confirms.
class TF_PesquisaGlobal2 : public FilteredSearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

    // As TF_PesquisaGlobal5::Open, without an initial ordering; the
    // comparisons are "Contendo", "Iniciado", "Finalizado", "=", "<", "<=",
    // ">", ">=", "<>".
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style);

    QToolButton* B_Pesquisa;

protected:
    void clickSearch() override;

    void FormShow(QObject* sender) override;
    virtual void B_PesquisaClick(QObject* sender);

    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};

// The module's single instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
