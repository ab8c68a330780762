// The module's own windows in the session's language: the error window, the list of
// accounting inconsistencies and the list it prints. With a catalogue that marks every text it
// translates nothing shows unmarked but data and figures; an open window follows each change
// of language and comes back to Portuguese as it was.

#include "ErpFixture.h"
#include "MarkingCatalogue.h"

#include "base/TDataModule_Library.h"
#include "forms/ToolbarButton.h"
#include "module/ModuleLifecycle.h"
#include "module/RelatorioInconsistencia.h"
#include "module/TF_Erro.h"
#include "module/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/report/Document.h"
#include "platform/report/Layouter.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/widgets/QueryGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using marks::MarkedLanguage;
using Texts = QList<std::pair<QString, QString>>;

namespace {

Texts errorWindowTexts()
{
    return {{QStringLiteral("window title"), F_Erro->windowTitle()},
            {QStringLiteral("SpeedButton1"), F_Erro->SpeedButton1->text()},
            {QStringLiteral("Copiarinformaestcnicas1"), F_Erro->Copiarinformaestcnicas1->text()},
            {QStringLiteral("Fechar1"), F_Erro->Fechar1->text()}};
}

// The texts the window sets: its title, its print button, the visible column headings, the
// count and the company and period lines of the printed list.
Texts windowTexts(TF_ProcessarContabilizacaoInconsistencia& janela)
{
    Texts out{{QStringLiteral("window title"), janela.windowTitle()},
              {QStringLiteral("B_Imprime"), janela.B_Imprime->text()},
              {QStringLiteral("B_Imprime tip"), janela.B_Imprime->toolTip()},
              {QStringLiteral("count"), janela.lbTotal->text()},
              {QStringLiteral("company"), janela.sEmpresaContabil},
              {QStringLiteral("period"), janela.sPeriodoContabil}};
    const QHeaderView* header = janela.cxGrid1->horizontalHeader();
    for (int s = 0; s < header->count(); ++s) {
        if (!header->isSectionHidden(s))
            out.append({QStringLiteral("heading %1").arg(s),
                        header->model()->headerData(s, Qt::Horizontal).toString()});
    }
    return out;
}

Texts printed(TF_ProcessarContabilizacaoInconsistencia& janela)
{
    janela.RelatorioBeforePrint(&janela);
    const auto document = report::Layouter::layout(janela.Relatorio().report());
    Texts out;
    for (const QString& text : marks::boxTexts(*document))
        out.append({QStringLiteral("printed"), text});
    return out;
}

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT

    std::unique_ptr<ErpFixture> f;

private slots:
    void initTestCase()
    {
        ui::MessageDialog::setResponder(
            [](const QString&, ui::MessageDialog::Kind, int) { return ui::MessageDialog::Ok; });
        ui::ModalRunner::setRunner([](QWidget*) { return 1; });
        f = std::make_unique<ErpFixture>();
        lifecycle::startUp();
        lifecycle::dbSync(&f->handle);
    }

    void cleanupTestCase()
    {
        lifecycle::release();
        ui::ModalRunner::setRunner({});
        ui::MessageDialog::setResponder({});
    }

    // The error window, its menu and the technical information it copies.
    void errorWindow()
    {
        const Texts portugues = errorWindowTexts();
        {
            MarkedLanguage marcas;
            const QStringList soltos = marks::unmarked(errorWindowTexts(), {});
            QVERIFY2(soltos.isEmpty(), qPrintable(soltos.join(u'\n')));
            F_Erro->Copiarinformaestcnicas1Click();
            const QString copiado = QGuiApplication::clipboard()->text();
            for (const char* titulo :
                 {"****** «Mensagem Exibida» ******\r\n", "****** «Mensagem Técnica» ******\r\n"})
                QVERIFY2(copiado.contains(QString::fromUtf8(titulo)), qPrintable(copiado));
        }
        QCOMPARE(errorWindowTexts(), portugues);
    }

    void cleanup()
    {
        f->exec(QStringLiteral("DELETE FROM INCONSISTENCIA_CONTABILIZACAO"));
        DataModule_Library->SetEmpresa(1);
    }

    void inconsistencyList_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::newRow("empresa") << 1;
        QTest::newRow("todas as empresas") << 0;
    }

    // The window and the list it prints; a company's name is data, "all companies" is not.
    void inconsistencyList()
    {
        QFETCH(int, empresa);
        DataModule_Library->SetEmpresa(empresa);
        f->exec(QStringLiteral(
            "INSERT INTO INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE,"
            " DOCUMENTO, DESCRICAO_ERRO) VALUES (1, '2026-03-05', 1, 'NF', '9001',"
            " 'Conta sem saldo')"));
        TF_ProcessarContabilizacaoInconsistencia janela;
        const QString nome = janela.sEmpresaContabil;
        QSet<QString> dados = {QStringLiteral("NF"), QStringLiteral("Conta sem saldo"),
                               // the maker's trade name
                               QStringLiteral("Orvex - Sistemas Corporativos - RB")};
        if (empresa != 0)
            dados << nome;
        const Texts janela0 = windowTexts(janela);
        const Texts lista0 = printed(janela);
        QVERIFY(marks::words(lista0).contains(
            QStringLiteral("Relação Inconsistências Contabilização")));
        {
            MarkedLanguage marcas;
            const QStringList soltos = marks::unmarked(windowTexts(janela), dados);
            QVERIFY2(soltos.isEmpty(), qPrintable(soltos.join(u'\n')));
            const QStringList naLista = marks::unmarked(printed(janela), dados);
            QVERIFY2(naLista.isEmpty(), qPrintable(naLista.join(u'\n')));
        }
        QCOMPARE(windowTexts(janela), janela0);
        QCOMPARE(marks::words(printed(janela)), marks::words(lista0));
    }
};

QTEST_MAIN(TestLanguages)
#include "test_languages.moc"
