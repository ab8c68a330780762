// The report screen and its reports in the session's language. With a catalogue that marks
// every text it translates, the screen in both styles, its messages, the workbook's sheets and
// headings and the reports of a run show nothing unmarked but data, figures and units; an open
// screen follows each change of language and comes back to Portuguese as it was; each run's
// report is in the language of the moment it runs.

#include "MarkingCatalogue.h"
#include "Screenshot.h"
#include "layouts/LayoutTestKit.h"

#include "controls/TNumEdit.h"
#include "forms/TF_Preview.h"
#include "forms/TF_RelatorioExportar.h"
#include "forms/ToolbarButton.h"
#include "platform/core/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/format/FormatSettings.h"
#include "platform/report/Document.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/ui/Viewer.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/LookupComboBox.h"
#include "platform/widgets/QueryGrid.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/ReportRun.h"
#include "reports/materia_prima/ResumoPorPrazo.h"
#include "reports/materia_prima/screen/Pesquisa.h"
#include "reports/materia_prima/screen/TF_RReportingMateriaPrima.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <memory>

using marks::MarkedLanguage;
using materia_prima::TF_RReportingMateriaPrima;
using ui::MessageDialog;
using Texts = QList<std::pair<QString, QString>>;

namespace {

// Printed alike in every language: the report's code, the maker's trade name, the units
// under the cost columns and the percent sign.
const QSet<QString> kAlike = {
    QStringLiteral("ABT010"), QStringLiteral("BREVANTO - Sistemas Corporativos"),
    QStringLiteral("@"),      QStringLiteral("KG"),
    QStringLiteral("Km"),     QStringLiteral(" / @"),
    QStringLiteral(" / KG"),  QStringLiteral("%"),
};

// The columns whose texts the statements write in the program's own language, which the
// reports show translated: they are not data.
const QSet<QString> kTranslatedColumns = {QStringLiteral("QUEBRA"), QStringLiteral("TIPO_SEXO"),
                                          QStringLiteral("P_PERIODO"), QStringLiteral("RASTREADO")};

// "Página 1 de 2" is written by the report engine, not by this module's layouts.
bool enginePageCount(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^P\u00e1gina \\d+ de \\d+$"));
    return pattern.match(text).hasMatch();
}

Texts numbered(const QString& where, const QStringList& texts)
{
    Texts out;
    for (int i = 0; i < texts.size(); ++i) {
        if (!enginePageCount(texts[i]))
            out.append({where + QStringLiteral(" %1").arg(i), texts[i]});
    }
    return out;
}

} // namespace

class TestScreenLanguages : public QObject
{
    Q_OBJECT

    std::unique_ptr<MateriaPrimaFixture> f;
    std::unique_ptr<TF_RReportingMateriaPrima> tela;
    QStringList mensagens;
    MessageDialog::Button resposta = MessageDialog::Ok;
    QStringList falhas;
    // What the last preview showed, box by box, and the sheets the export dialog was given.
    QStringList paginas;
    std::vector<WorkbookExport::Sheet> planilhas;
    QString fotoDoPreview;

    template <class T> T* w(const char* name)
    {
        T* found = tela->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    void abre()
    {
        tela = std::make_unique<TF_RReportingMateriaPrima>();
        tela->show();
        QApplication::setActiveWindow(tela.get());
        QVERIFY(QTest::qWaitForWindowActive(tela.get()));
    }

    void digita(const char* campo, const QString& texto)
    {
        auto* edit = w<TNumEdit>(campo);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, texto);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    void prepara(int estilo, int empresa)
    {
        abre();
        QTest::mouseClick(w<QRadioButton>(estilo == 0 ? "rbAnalitico" : "rbSintetico"),
                          Qt::LeftButton);
        w<widgets::LookupComboBox>("DBLookupComboEmpresa")->setKeyValue(empresa);
        w<widgets::DateEdit>("cxDataInicial")->setDate(QDate(2024, 3, 1));
        w<widgets::DateEdit>("cxDataFinal")->setDate(QDate(2024, 3, 31));
    }

    // The preview's pages of one run of the chosen style.
    Texts visualiza()
    {
        paginas.clear();
        QTest::mouseClick(tela->B_Visualiza(), Qt::LeftButton);
        return numbered(QStringLiteral("page text"), paginas);
    }

    // What the screen says in words: its title, the visible labels, buttons and their tips,
    // box titles, the grid's column headings and the combos' rows for all (their other rows
    // are the database's). The date boxes' own buttons are the platform's widget, not this
    // screen's.
    Texts screenTexts()
    {
        Texts out{{QStringLiteral("window title"), tela->windowTitle()}};
        for (QWidget* widget : tela->findChildren<QWidget*>()) {
            if (!widget->isVisible() || qobject_cast<widgets::DateEdit*>(widget->parentWidget()))
                continue;
            const QString name = widget->objectName();
            if (!widget->toolTip().isEmpty())
                out.append({name + QStringLiteral(" tip"), widget->toolTip()});
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                out.append({name, label->text()});
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                out.append({name, button->text()});
            } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
                out.append({name, box->title()});
            } else if (auto* lookup = qobject_cast<widgets::LookupComboBox*>(widget)) {
                out.append({name + QStringLiteral(" all"), lookup->itemText(0)});
            } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                for (int i = 0; i < combo->count(); ++i)
                    out.append({name + QStringLiteral(" %1").arg(i), combo->itemText(i)});
            } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
                if (header->orientation() != Qt::Horizontal)
                    continue;
                for (int s = 0; s < header->count(); ++s) {
                    if (!header->isSectionHidden(s))
                        out.append({name + QStringLiteral(" heading %1").arg(s),
                                    header->model()->headerData(s, Qt::Horizontal).toString()});
                }
            }
        }
        return out;
    }

    // The texts of the run's datasets, but those the reports translate, and the companies of
    // the company list: what the reports print as data.
    QSet<QString> dados(int empresa)
    {
        QSet<QString> out;
        materia_prima::MateriaPrimaDatasets& d = tela->datasets();
        for (db::Query* q : {&d.relatorio(), &d.abate(), &d.compras(), &d.resumoPorPrazoPagamento(),
                             &d.analitico()}) {
            if (!q->isActive())
                continue;
            for (q->first(); !q->eof(); q->next()) {
                for (int c = 0; c < q->fieldCount(); ++c) {
                    const QString campo = q->column(c).name.toUpper();
                    // "0 - Todas" is the program's text; a company's name is data.
                    if (kTranslatedColumns.contains(campo) ||
                        (campo == QLatin1String("P_EMPRESA") && empresa == 0))
                        continue;
                    out.insert(q->field(c).value().toString());
                }
            }
        }
        // The summary's row of the terms in no range is the program's.
        out.remove(materia_prima::ResumoPorPrazo::foraDasFaixas);
        auto* empresas = w<widgets::LookupComboBox>("DBLookupComboEmpresa");
        for (int i = 1; i < empresas->count(); ++i)
            out.insert(empresas->itemText(i));
        return out;
    }

    bool postaFaixa(const QString& descricao, const QVariant& inicial, const QVariant& final)
    {
        db::Query& q = tela->datasets().prazoPagamento();
        q.append();
        q.fieldByName(QStringLiteral("DESCRICAO")).setValue(descricao);
        q.fieldByName(QStringLiteral("VALOR_INICIAL")).setValue(inicial);
        q.fieldByName(QStringLiteral("VALOR_FINAL")).setValue(final);
        try {
            q.post();
        } catch (const core::SilentAbort&) {
            q.cancel();
            return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        format::FormatSettings::instance().setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        MessageDialog::setResponder(
            [this](const QString& text, MessageDialog::Kind, MessageDialog::Buttons) {
                mensagens << text;
                return resposta;
            });
        ui::Dispatcher::setApplicationHandler(
            [this](QObject*, const std::exception& e) { falhas << QString::fromUtf8(e.what()); });
        ui::ModalRunner::setRunner([this](QWidget* window) {
            if (auto* exportar = qobject_cast<TF_RelatorioExportar*>(window)) {
                planilhas = exportar->Planilhas;
                return 0;
            }
            auto* preview = qobject_cast<TF_Preview*>(window);
            if (!preview)
                return 0;
            preview->show();
            report::Viewer* viewer = preview->ppViewer1();
            viewer->finishLayout();
            const auto doc = viewer->document();
            paginas = marks::boxTexts(*doc);
            const QString fotos = qEnvironmentVariable("MP_SCREENSHOTS");
            if (!fotos.isEmpty() && !fotoDoPreview.isEmpty()) {
                const QString pdf = QDir(fotos).filePath(fotoDoPreview + QStringLiteral(".pdf"));
                report::PdfDevice(*doc).write(pdf);
                layout_testkit::runTool(QStringLiteral("pdftoppm"),
                                        {QStringLiteral("-r"), QStringLiteral("110"),
                                         QStringLiteral("-f"), QStringLiteral("1"),
                                         QStringLiteral("-l"), QStringLiteral("1"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                         QDir(fotos).filePath(fotoDoPreview)});
            }
            return 0;
        });
    }

    void init()
    {
        f = std::make_unique<MateriaPrimaFixture>();
        layout_testkit::marco2024(*f);
        f->exec(QStringLiteral("SELECT orvex_pkg_orvex_set_empresa(1);"));
        mensagens.clear();
        falhas.clear();
        paginas.clear();
        planilhas.clear();
        fotoDoPreview.clear();
        resposta = MessageDialog::Ok;
        materia_prima::Pesquisa::setAbre({});
    }

    void cleanup()
    {
        tela.reset();
        f.reset();
    }

    void everyTextTranslated_data()
    {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<int>("empresa");
        QTest::newRow("sintético") << 1 << 1;
        QTest::newRow("sintético, todas as empresas") << 1 << 0;
        QTest::newRow("analítico") << 0 << 1;
        QTest::newRow("analítico, todas as empresas") << 0 << 0;
    }

    // The open screen and the report of a run: in Portuguese first; with the marking
    // catalogue every word is marked but the data; and in Portuguese again, word for word as
    // before, once the catalogue goes.
    void everyTextTranslated()
    {
        QFETCH(int, estilo);
        QFETCH(int, empresa);
        const QString nome =
            estilo == 0 ? QStringLiteral("analitico") : QStringLiteral("sintetico");
        prepara(estilo, empresa);
        const Texts tela0 = screenTexts();
        const Texts relatorio0 = visualiza();
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
        QVERIFY(!relatorio0.isEmpty());
        for (const Texts& portugues : {tela0, relatorio0})
            for (const auto& [where, text] : portugues)
                QVERIFY2(!text.contains(u'«'), qPrintable(where + QStringLiteral(": ") + text));

        {
            MarkedLanguage marcas;
            const Texts telaMarcada = screenTexts();
            QCOMPARE(telaMarcada.size(), tela0.size());
            const QStringList soltos = marks::unmarked(telaMarcada, {});
            QVERIFY2(soltos.isEmpty(), qPrintable(soltos.join(u'\n')));
            if (empresa == 1)
                foto(tela.get(), QStringLiteral("marcas-tela-") + nome);

            if (empresa == 1)
                fotoDoPreview = QStringLiteral("marcas-relatorio-") + nome;
            const Texts relatorio = visualiza();
            fotoDoPreview.clear();
            QVERIFY(!relatorio.isEmpty());
            const QStringList naoTraduzidos = marks::unmarked(relatorio, dados(empresa) + kAlike);
            QVERIFY2(naoTraduzidos.isEmpty(), qPrintable(naoTraduzidos.join(u'\n')));
        }

        QCOMPARE(screenTexts(), tela0);
        QCOMPARE(marks::words(visualiza()), marks::words(relatorio0));
    }

    // A description read from the database stays as it is; the text standing for all follows
    // the language, also when a field comes back to 0 while the catalogue is in use.
    void codeLabelsFollowTheLanguage()
    {
        prepara(0, 1);
        digita("NumEdit4", QStringLiteral("100"));
        MarkedLanguage marcas;
        QCOMPARE(w<QLabel>("lbFornecedor")->text(), QStringLiteral("Fazenda Santa Rita"));
        QCOMPARE(w<QLabel>("lbEspecie")->text(), QStringLiteral("«<Todas>»"));
        QCOMPARE(w<widgets::LookupComboBox>("DBLookupComboBox2")->text(),
                 QStringLiteral("«<Todos>»"));
        digita("NumEdit4", QStringLiteral("0"));
        QCOMPARE(w<QLabel>("lbFornecedor")->text(), QStringLiteral("«<Todos>»"));
        // The row for all still stands for every state.
        QVERIFY(visualiza().size() > 0);
        QVERIFY(!tela->datasets().analitico().isEmpty());
    }

    // Every message the screen shows, each from what makes the screen show it.
    void messagesTranslated()
    {
        using Aciona = void (*)(TestScreenLanguages&);
        const std::pair<const char*, Aciona> casos[] = {
            {"data vazia",
             [](TestScreenLanguages& t) {
                 t.w<widgets::DateEdit>("cxDataInicial")->setDate(QDate());
                 QTest::mouseClick(t.tela->B_Visualiza(), Qt::LeftButton);
             }},
            {"período invertido",
             [](TestScreenLanguages& t) {
                 t.w<widgets::DateEdit>("cxDataInicial")->setDate(QDate(2024, 4, 1));
                 QTest::mouseClick(t.tela->B_Visualiza(), Qt::LeftButton);
             }},
            {"sem dados",
             [](TestScreenLanguages& t) {
                 t.w<widgets::DateEdit>("cxDataInicial")->setDate(QDate(2025, 1, 1));
                 t.w<widgets::DateEdit>("cxDataFinal")->setDate(QDate(2025, 1, 31));
                 QTest::mouseClick(t.tela->B_Visualiza(), Qt::LeftButton);
             }},
            {"empresa não informada",
             [](TestScreenLanguages& t) {
                 t.w<widgets::LookupComboBox>("DBLookupComboEmpresa")->setKeyValue(999);
                 QTest::mouseClick(t.tela->B_Visualiza(), Qt::LeftButton);
             }},
            {"faixa cadastrada",
             [](TestScreenLanguages& t) { t.postaFaixa(QStringLiteral("Outra"), 5, 8); }},
            {"faixa invertida",
             [](TestScreenLanguages& t) { t.postaFaixa(QStringLiteral("Outra"), 10020, 10010); }},
            {"confirma atualização",
             [](TestScreenLanguages& t) {
                 t.resposta = MessageDialog::No;
                 QTest::mouseClick(t.w<QWidget>("btnAlterar"), Qt::LeftButton);
             }},
        };
        for (const auto& [caso, aciona] : casos) {
            prepara(1, 1);
            MarkedLanguage marcas;
            mensagens.clear();
            aciona(*this);
            QVERIFY2(mensagens.size() == 1, caso);
            QVERIFY2(marks::marked(mensagens[0]),
                     qPrintable(caso + QStringLiteral(": ") + mensagens[0]));
            tela.reset();
        }
    }

    void workbookTranslated_data()
    {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<int>("folhas");
        QTest::newRow("sintético") << 1 << 3;
        QTest::newRow("analítico") << 0 << 1;
    }

    // The workbook of a run names its sheets and heads its columns in the session's language.
    void workbookTranslated()
    {
        QFETCH(int, estilo);
        QFETCH(int, folhas);
        prepara(estilo, 1);
        MarkedLanguage marcas;
        QTest::mouseClick(tela->B_Exportar(), Qt::LeftButton);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
        QCOMPARE(int(planilhas.size()), folhas);
        for (const WorkbookExport::Sheet& planilha : planilhas) {
            Texts textos{{QStringLiteral("sheet"), planilha.name}};
            for (auto it = planilha.captions.cbegin(); it != planilha.captions.cend(); ++it)
                textos.append({it.key(), it.value()});
            const QStringList soltos = marks::unmarked(textos, kAlike);
            QVERIFY2(soltos.isEmpty(), qPrintable(soltos.join(u'\n')));
        }
    }
};

QTEST_MAIN(TestScreenLanguages)
#include "test_screen_languages.moc"
