// Times search dialog 5 on a large demo database, as the report screen uses
// it (first column returned, second filtered, "Iniciado" preselected):
//
//   erp-host init-db big.sqlite --demo --lines 1000000
//   bench_word_search big.sqlite [PICTURE-FOLDER]
//
// For each lookup it prints how long the dialog takes to show its rows and
// how long a typed word takes to answer, with "Iniciado" and "Contendo".
// With a folder it also saves a picture of each of the three dialogs after
// a search on the suppliers, to look at them.
#include "lookups/LookupGrid.h"
#include "lookups/TF_PesquisaGlobal.h"
#include "lookups/TF_PesquisaGlobal2.h"
#include "lookups/TF_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/widgets/QueryTableModel.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

namespace {

const char* suppliers = "SELECT CODIGO_FORNECEDOR AS CODIGO, RAZAO_SOCIAL AS NOME FROM FORNECEDOR";

void showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qFatal("the dialog never became active");
}

// Each dialog after a search for "sal" on the suppliers, saved as PNG.
void savePictures(const QString& folder)
{
    const QString word = QStringLiteral("sal");
    TF_PesquisaGlobal5 five;
    ui::ModalRunner::setRunner([&](QWidget* w) {
        showActive(w);
        five.ComboBox2->setCurrentIndex(2); // "Contendo"
        QTest::keyClicks(five.Word_Search, word.toLatin1().constData());
        QTest::keyClick(five.Word_Search, Qt::Key_Return);
        w->grab().save(folder + QStringLiteral("/F_PesquisaGlobal5.png"));
        five.reject();
        return 0;
    });
    five.Open(QString::fromUtf8(suppliers), 1, 2, 1, pgWordSearch);

    TF_PesquisaGlobal2 two;
    ui::ModalRunner::setRunner([&](QWidget* w) {
        showActive(w);
        QTest::keyClicks(two.Word_Search, word.toLatin1().constData());
        QTest::keyClick(two.Word_Search, Qt::Key_Return);
        w->grab().save(folder + QStringLiteral("/F_PesquisaGlobal2.png"));
        two.reject();
        return 0;
    });
    two.Open(QString::fromUtf8(suppliers), 1, 2, 1, pgWordSearch);

    TF_PesquisaGlobal global;
    global.Query->setSql(QStringList{QString::fromUtf8(suppliers),
                                     QStringLiteral("WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch")});
    global.WordSearch = true;
    ui::ModalRunner::setRunner([&](QWidget* w) {
        showActive(w);
        QTest::keyClicks(global.Word_Search, word.toLatin1().constData());
        QTest::keyClick(global.Word_Search, Qt::Key_Return);
        w->grab().save(folder + QStringLiteral("/F_PesquisaGlobal.png"));
        global.reject();
        return 0;
    });
    global.Open();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s DEMO-DATABASE [PICTURE-FOLDER]\n", argv[0]);
        return 2;
    }
    db::Database database;
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(argv[1])});
    database.open();
    ui::Dispatcher::setApplicationHandler(
        [](QObject*, const std::exception& e) { std::fprintf(stderr, "failure: %s\n", e.what()); });
    ui::MessageDialog::setResponder([](const QString& text, ui::MessageDialog::Kind, int) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ui::MessageDialog::Ok;
    });

    struct Lookup
    {
        const char* name;
        const char* sql;
        const char* word;
    };
    const Lookup lookups[] = {
        {"suppliers", suppliers, "SAL"},
        {"products", "SELECT CODIGO_PRODUTO AS CODIGO, DESCRICAO FROM PRODUTO", "SAL"},
        {"cities", "SELECT CODIGO, DESCRICAO, UF FROM CIDADE", "CAMPO"},
        // Far larger than any list a code field offers: how the dialog scales.
        {"notes",
         "SELECT N.NUMERO_NOTA, F.RAZAO_SOCIAL FROM NOTA_ENTRADA N "
         "JOIN FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
         "SAL"},
    };

    TF_PesquisaGlobal5 dialog;
    for (const Lookup& lookup : lookups) {
        for (int comparison : {1, 3}) {
            qint64 shownMs = 0;
            qint64 searchMs = 0;
            int rows = 0;
            int found = 0;
            QElapsedTimer clock;
            ui::ModalRunner::setRunner([&](QWidget* w) {
                shownMs = clock.elapsed();
                rows = dialog.DBGrid1->queryModel()->rowCount();
                w->show();
                w->activateWindow();
                if (!QTest::qWaitForWindowActive(w))
                    qFatal("the dialog never became active");
                dialog.Word_Search->setText(QString::fromUtf8(lookup.word));
                dialog.Word_Search->setFocus();
                QElapsedTimer search;
                search.start();
                QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
                QApplication::processEvents(); // the grid paints its rows
                searchMs = search.elapsed();
                found = dialog.DBGrid1->queryModel()->rowCount();
                if (dialog.isVisible())
                    dialog.reject();
                return dialog.result();
            });
            clock.start();
            dialog.Open(QString::fromUtf8(lookup.sql), 1, 2, comparison, pgWordSearch);
            std::printf("%-9s %-9s %7d rows shown in %4lld ms; \"%s\": %6d rows in %4lld ms\n",
                        lookup.name, comparison == 1 ? "Iniciado" : "Contendo", rows,
                        static_cast<long long>(shownMs), lookup.word, found,
                        static_cast<long long>(searchMs));
        }
    }
    if (argc == 3)
        savePictures(QString::fromLocal8Bit(argv[2]));
    return 0;
}
