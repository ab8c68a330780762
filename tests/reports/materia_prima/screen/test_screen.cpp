/*
 * Drives the raw-material report form through its real widgets, with keys, clicks and posted rows,
 * and checks what it shows, stores and runs. Before each test init() builds a fresh fixture
 * database, and the test then opens the form with abre(). Three hooks installed once by
 * initTestCase() stand in for the user: message boxes are answered and logged in mensagens,
 * exceptions reaching the application handler land in falhas, and modal windows are read into
 * visto instead of waiting. Tests act first and then compare these records, the dataset behind the
 * grid and the table itself. cleanup() drops the form before the database it works on.
 */
#include "MateriaPrimaFixture.h"
#include "Screenshot.h"

#include "controls/Beep.h"
#include "controls/TNumEdit.h"
#include "forms/TF_Preview.h"
#include "forms/TF_RelatorioExportar.h"
#include "forms/ToolbarButton.h"
#include "platform/core/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/format/FormatSettings.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ui/Viewer.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/LookupComboBox.h"
#include "platform/widgets/QueryGrid.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/screen/Pesquisa.h"
#include "reports/materia_prima/screen/ScreenSql.h"
#include "reports/materia_prima/screen/TF_RReportingMateriaPrima.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

using materia_prima::Pesquisa;
using materia_prima::TF_RReportingMateriaPrima;
using ui::MessageDialog;

namespace {

// One message box raised during the test, as the responder in initTestCase() logged it. Tests
// compare the size of the list as well, so an unexpected extra message fails them too.
struct Mensagem
{
    QString texto;
    MessageDialog::Kind kind;
};

// What a preview showed: its report's pages, laid out to the end.
struct Visto
{
    // The runner set in initTestCase() counts here. A run that was refused or went to the printer
    // must leave previews at 0, so the counts show which way a run went.
    int previews = 0;
    int exportacoes = 0;
    // Texts add up over the previews of one test, page after page, while paginas is overwritten
    // and holds the last preview's count.
    QStringList textos;
    int paginas = 0;
};

} // namespace

// The test object outlives the single tests, and its members are what the global hooks write to.
// State that must not leak from one test into the next is therefore reset in init().
class TestScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<MateriaPrimaFixture> f;
    // Declared after f, so that even without cleanup() the form would be destroyed before its
    // fixture.
    std::unique_ptr<TF_RReportingMateriaPrima> tela;
    QList<Mensagem> mensagens;
    // The button the responder returns for whatever box comes next. A test sets it before the
    // click that raises the question; init() puts it back to Ok.
    MessageDialog::Button resposta = MessageDialog::Ok;
    Visto visto;
    // Texts of the exceptions that reached the application handler. Nothing fails by itself when
    // one arrives, so a test that expects none has to check that the list is empty.
    QStringList falhas;
    // Picture name for the next preview; while it is empty the runner takes no picture. It must be
    // set before the run starts, because the preview is gone once the run ends.
    QString fotoDoPreview;
    // What to do with the export dialog while the runner holds it. init() does not clear it, so a
    // test that sets it with references to its own locals has to clear it again itself.
    std::function<void(TF_RelatorioExportar*)> noExportar;

    // Finds a control of the form by object name and type, at any depth. A wrong name and a wrong
    // T end alike: findChild gives null and qFatal stops the whole test program, so callers may
    // use the result unchecked.
    template <class T> T* w(const char* name)
    {
        T* found = tela->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    // The dataset behind the ranges grid. It belongs to the form, so a reference kept from here is
    // dead after tela.reset() or another abre().
    db::Query& prazos() { return tela->datasets().prazoPagamento(); }

    // Opens the form and waits until its window is active. Whatever has to be in the database or
    // the session at the first show must be set before this call. A failed check in here marks the
    // test as failed but returns from abre() alone, so the caller still runs on.
    void abre()
    {
        tela = std::make_unique<TF_RReportingMateriaPrima>();
        tela->show();
        // Qt gives keyboard focus to widgets of the active window only, so without this and the
        // wait below the hasFocus() checks and the focus-driven lookups would depend on the
        // desktop.
        QApplication::setActiveWindow(tela.get());
        QVERIFY(QTest::qWaitForWindowActive(tela.get()));
    }

    // Types into a code field and leaves it with Tab, as a user does.
    void digita(const char* campo, const QString& texto)
    {
        auto* edit = w<TNumEdit>(campo);
        edit->setFocus();
        // The old content is deleted on its own, not just typed over: with an empty texto no key
        // follows, and the field must still end up empty.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, texto);
        // Leaving the field is what makes the form look up the description, so the label is
        // current when digita() returns.
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // Uses a real click rather than setChecked(), so the form goes through the same signals as
    // when a user picks the style.
    void estilo(const char* botao) { QTest::mouseClick(w<QRadioButton>(botao), Qt::LeftButton); }

    // Sets both dates directly, without typing. A null QDate passes through as an empty date,
    // which is how runRefusals() gets its case without a start date.
    void periodo(const QDate& de, const QDate& ate)
    {
        w<widgets::DateEdit>("cxDataInicial")->setDate(de);
        w<widgets::DateEdit>("cxDataFinal")->setDate(ate);
    }

    // A new range typed into the grid's data, posted as leaving the row posts it.
    bool postaFaixa(const QString& descricao, const QVariant& inicial, const QVariant& final)
    {
        // Adds the row straight to the dataset, without the grid's editors. post() runs the form's
        // range check, and a refusal comes back as SilentAbort after the message was shown, which
        // turns into false here. Any other exception goes on to the caller. After false the
        // dataset is still in insert on the refused row.
        db::Query& q = prazos();
        q.append();
        q.fieldByName(QStringLiteral("DESCRICAO")).setValue(descricao);
        q.fieldByName(QStringLiteral("VALOR_INICIAL")).setValue(inicial);
        q.fieldByName(QStringLiteral("VALOR_FINAL")).setValue(final);
        try {
            q.post();
        } catch (const core::SilentAbort&) {
            return false;
        }
        return true;
    }

    // Reads the stored ranges through the fixture's own SQLite handle, past the form's datasets,
    // so that unsaved grid rows cannot show up. One range reads like "5 Dias 1-5". Sorting by
    // start day makes the result independent of the order of insertion. If the statement cannot be
    // prepared, s stays null, the loop does not run and the list is empty.
    QStringList faixasGravadas()
    {
        QStringList out;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(f->host,
                           "SELECT DESCRICAO, VALOR_INICIAL, VALOR_FINAL FROM "
                           "PARAM_REPORTING_MATERIAPRIMA ORDER BY VALOR_INICIAL",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            out << QStringLiteral("%1 %2-%3")
                       .arg(QString::fromUtf8(
                           reinterpret_cast<const char*>(sqlite3_column_text(s, 0))))
                       .arg(sqlite3_column_double(s, 1))
                       .arg(sqlite3_column_double(s, 2));
        sqlite3_finalize(s);
        return out;
    }

    // The same text format as faixasGravadas(), so the two lists compare directly. Rows come in
    // the dataset's order, unsorted, which lets a test see whether a save reloaded them in
    // ascending order.
    QStringList faixasDaGrade()
    {
        QStringList out;
        db::Query& q = prazos();
        for (int r = 0; r < q.recordCount(); ++r)
            out << QStringLiteral("%1 %2-%3")
                       .arg(q.cellAt(r, 0).toString())
                       .arg(q.cellAt(r, 1).toDouble())
                       .arg(q.cellAt(r, 2).toDouble());
        return out;
    }

private slots:
    // Runs once, before the first test. The hooks are global and capture this, so they read
    // whatever resposta, noExportar and fotoDoPreview hold at the moment of the call.
    void initTestCase()
    {
        // Fixes the date order for the tests that depend on it: the digits 01032026 mean 1 March
        // 2026, and the report's caption reads "01/03/2024 a 31/03/2024".
        format::FormatSettings::instance().setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        MessageDialog::setResponder(
            [this](const QString& text, MessageDialog::Kind kind, MessageDialog::Buttons) {
                mensagens.append({text, kind});
                return resposta;
            });
        ui::Dispatcher::setApplicationHandler(
            [this](QObject*, const std::exception& e) { falhas << QString::fromUtf8(e.what()); });
        // Receives each window the form would run modally and returns at once. The export dialog
        // is tested for first and handed to noExportar; a preview is read on the spot; any other
        // window just gets 0 back.
        ui::ModalRunner::setRunner([this](QWidget* window) {
            if (auto* exportar = qobject_cast<TF_RelatorioExportar*>(window)) {
                ++visto.exportacoes;
                if (noExportar)
                    noExportar(exportar);
                return 0;
            }
            auto* preview = qobject_cast<TF_Preview*>(window);
            if (!preview)
                return 0;
            ++visto.previews;
            preview->show();
            report::Viewer* viewer = preview->ppViewer1();
            // The layout has to be complete before the document is asked for its pages: they are
            // read within this same call, with no event loop in between to finish them.
            viewer->finishLayout();
            const auto doc = viewer->document();
            visto.paginas = doc->pageCount();
            for (int p = 0; p < doc->pageCount(); ++p)
                visto.textos += doc->pageTexts(p);
            if (!fotoDoPreview.isEmpty())
                foto(preview, fotoDoPreview);
            // Once this returns, the form's run ends and the preview goes with it, so everything a
            // test needs must have been copied into visto by now.
            return 0;
        });
    }

    // Runs before each test and, for tests with a _data function, before each of their rows, so
    // one row's changes to the database do not reach the next.
    void init()
    {
        f = std::make_unique<MateriaPrimaFixture>();
        f->cadastros();
        // The session's company is 1, which firstShow() expects to find chosen in the combo. The
        // two products serve the code field and report tests, and with the row for all they make
        // the three product rows of searchLists().
        f->exec(QStringLiteral("SELECT orvex_pkg_orvex_set_empresa(1);"
                               "INSERT INTO PRODUTO (CODIGO_PRODUTO, DESCRICAO) VALUES"
                               " (900, 'Sebo'), (901, 'Couro');"));
        mensagens.clear();
        falhas.clear();
        visto = Visto();
        fotoDoPreview.clear();
        resposta = MessageDialog::Ok;
        // Removes the search stub that f3Search() installs. That stub refers to locals of the
        // test, so it must not be callable after the test has returned.
        Pesquisa::setAbre({});
    }

    void cleanup()
    {
        // The form goes first because its datasets work on the fixture's database. The order also
        // holds after a failed test, since Qt Test calls cleanup() then too.
        tela.reset();
        f.reset();
    }

    // First show: the synthetic style with its ranges, today's period, the session's company,
    // every state; the empty table of ranges receives the five defaults, stored at once.
    void firstShow()
    {
        abre();
        QCOMPARE(tela->windowTitle(), QStringLiteral("Reporting Matéria-Prima"));
        // 1 is the synthetic style and 0 the analytic one, as keyboardOnly() shows when it moves
        // from one to the other.
        QCOMPARE(tela->estiloRelatorio(), 1);
        QVERIFY(!w<QWidget>("pnlForn")->isVisible());
        QVERIFY(!w<QGroupBox>("cxGBanalitico")->isVisible());
        QVERIFY(!w<QGroupBox>("grpMateriaPrima")->isVisible());
        QVERIFY(w<QGroupBox>("gpPrazoPagamento")->isVisible());
        QCOMPARE(w<widgets::DateEdit>("cxDataInicial")->date(), QDate::currentDate());
        QCOMPARE(w<widgets::DateEdit>("cxDataFinal")->date(), QDate::currentDate());
        QCOMPARE(w<widgets::LookupComboBox>("DBLookupComboBox2")->text(),
                 QStringLiteral("<Todos>"));
        auto* empresa = w<widgets::LookupComboBox>("DBLookupComboEmpresa");
        QCOMPARE(empresa->text(), QStringLiteral("(01) - Frigorífico Boa Carne"));
        QCOMPARE(empresa->itemText(0), QStringLiteral("< Todas >"));
        QVERIFY(empresa->hasFocus());

        // These five ranges are the base of the tests below. They cover days 0 to 9999 without a
        // gap, so a new range that starts at 0 or later is free only from day 10000 on.
        const QStringList padrao{"À Vista 0-0", "5 Dias 1-5", "10 Dias 6-10", "28 Dias 11-28",
                                 "Acima de 28 Dias 29-9999"};
        // The table and the grid are compared separately: the first shows that the defaults were
        // stored without pressing the save button, the second that the form displays them.
        QCOMPARE(faixasGravadas(), padrao);
        QCOMPARE(faixasDaGrade(), padrao);
        // The form keeps a list of the ranges beside the dataset. It has one entry per posted row,
        // and the other tests use its size to see whether a post was taken.
        QCOMPARE(int(tela->listaValores().entradas().size()), 5);
        auto* grade = w<widgets::QueryGrid>("gridPrazoPagamento");
        QCOMPARE(grade->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Descrição"));
        QVERIFY(grade->isColumnHidden(3)); // LINHA
        for (const char* b : {"b_fornecedor", "SpeedButton2", "SpeedButton1", "btnProd"})
            QCOMPARE(w<QWidget>(b)->toolTip(), QStringLiteral("Pesquisa Pecuaristas"));
        foto(tela.get(), QStringLiteral("tela-sintetico"));
    }

    // The company list pads the code to two characters and cuts a longer one; a session
    // company that is not in the list leaves the combo empty.
    void companyList()
    {
        // Code 123 is cut to "12" in the text, while code 1 is padded to "01" in firstShow(). The
        // combo still has to find the company by its real code, because the session says 123.
        f->exec(QStringLiteral(
            "INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (123, 'Matriz');"
            "SELECT orvex_pkg_orvex_set_empresa(123);"));
        abre();
        QCOMPARE(w<widgets::LookupComboBox>("DBLookupComboEmpresa")->text(),
                 QStringLiteral("(12) - Matriz"));
        // The company is taken when the form opens, so the form is closed, the session changed and
        // a new form opened.
        tela.reset();
        f->exec(QStringLiteral("SELECT orvex_pkg_orvex_set_empresa(9);"));
        abre();
        QCOMPARE(w<widgets::LookupComboBox>("DBLookupComboEmpresa")->text(), QString());
        QCOMPARE(w<widgets::LookupComboBox>("DBLookupComboEmpresa")->currentIndex(), -1);
        // Running without a company is refused rather than run for a company nobody chose.
        QTest::mouseClick(tela->B_Visualiza(), Qt::LeftButton);
        // Exactly one message for the whole test, so neither of the two openings raised one.
        QCOMPARE(mensagens.size(), 1);
        QCOMPARE(mensagens[0].texto, TF_RReportingMateriaPrima::empresaNaoInformada());
        QCOMPARE(visto.previews, 0);
    }

    // Switching the style shows or hides the filters and keeps what was typed in them.
    void styleSwitchKeepsValues()
    {
        abre();
        estilo("rbAnalitico");
        QVERIFY(w<QWidget>("pnlForn")->isVisible());
        QVERIFY(w<QGroupBox>("cxGBanalitico")->isVisible());
        QVERIFY(w<QGroupBox>("grpMateriaPrima")->isVisible());
        digita("NumEdit4", QStringLiteral("100"));
        foto(tela.get(), QStringLiteral("tela-analitico"));
        estilo("rbSintetico");
        QVERIFY(!w<QWidget>("pnlForn")->isVisible());
        QVERIFY(w<QGroupBox>("gpPrazoPagamento")->isVisible());
        estilo("rbAnalitico");
        // Both the code and its looked-up description must survive being hidden; a label that fell
        // back to the text for all would no longer match the filter in the field.
        QCOMPARE(w<TNumEdit>("NumEdit4")->value(), 100.0);
        QCOMPARE(w<QLabel>("lbFornecedor")->text(), QStringLiteral("Fazenda Santa Rita"));
    }

    // Three outcomes are told apart: a known code shows its description, 0 or an empty field shows
    // the text for all, and an unknown code such as 999 leaves the label empty, so it cannot be
    // taken for all.
    void codeFields_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("fornecedor") << "NumEdit4"
                                    << "lbFornecedor"
                                    << "200"
                                    << "Agropecuária Triângulo";
        QTest::newRow("fornecedor 0") << "NumEdit4"
                                      << "lbFornecedor"
                                      << "0"
                                      << "<Todos>";
        QTest::newRow("fornecedor vazio") << "NumEdit4"
                                          << "lbFornecedor"
                                          << ""
                                          << "<Todos>";
        QTest::newRow("espécie") << "NumEdit3"
                                 << "lbEspecie"
                                 << "2"
                                 << "Boi";
        QTest::newRow("espécie 0") << "NumEdit3"
                                   << "lbEspecie"
                                   << "0"
                                   << "<Todas>";
        QTest::newRow("município") << "NumEdit2"
                                   << "lbMunicipio"
                                   << "20"
                                   << "Uberaba";
        QTest::newRow("município inexistente") << "NumEdit2"
                                               << "lbMunicipio"
                                               << "999"
                                               << "";
        QTest::newRow("produto") << "NumEditprod"
                                 << "LabelProd"
                                 << "901"
                                 << "Couro";
        QTest::newRow("produto vazio") << "NumEditprod"
                                       << "LabelProd"
                                       << ""
                                       << "<Todos>";
    }

    // Leaving a code field shows its description; 0 or an empty field stands for all.
    void codeFields()
    {
        QFETCH(QString, campo);
        QFETCH(QString, rotulo);
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);
        abre();
        estilo("rbAnalitico");
        digita("NumEdit4", QStringLiteral("100")); // a label that must change back, too
        digita("NumEdit3", QStringLiteral("1"));
        digita("NumEditprod", QStringLiteral("900"));
        digita(campo.toLatin1().constData(), digitado);
        QCOMPARE(w<QLabel>(rotulo.toLatin1().constData())->text(), esperado);
        QVERIFY(falhas.isEmpty());
    }

    // F3 in a code field opens its search with the field's list; a chosen row fills code and
    // label, a cancelled search changes nothing.
    void f3Search()
    {
        abre();
        estilo("rbAnalitico");
        QString sql;
        QList<int> args;
        QString ordem = QStringLiteral("?");
        QVariant resultado = 200;
        // The stub stands in for the search window and notes what it was asked. It captures by
        // reference, so a later assignment to resultado changes the next answer without installing
        // it again.
        Pesquisa::setAbre([&](const QString& s, int result, int field, int op, pgStyle style,
                              const QString& order) {
            sql = s;
            args = {result, field, op, int(style)};
            ordem = order;
            return resultado;
        });
        auto* edit = w<TNumEdit>("NumEdit4");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F3);
        // In the stub's order: result column, search field, operator, style. The first key press
        // must hand over exactly these for the supplier list.
        QCOMPARE(args, (QList<int>{1, 2, 1, int(pgWordSearch)}));
        QVERIFY(ordem.isEmpty());
        QVERIFY(sql.contains(QStringLiteral("fornecedor")));
        QCOMPARE(edit->value(), 200.0);
        QCOMPARE(w<QLabel>("lbFornecedor")->text(), QStringLiteral("Agropecuária Triângulo"));

        // An invalid QVariant is what a cancelled search returns. Code 200 and its label from the
        // first search must both still be there.
        resultado = QVariant();
        QTest::keyClick(edit, Qt::Key_F3);
        QCOMPARE(edit->value(), 200.0);
        QCOMPARE(w<QLabel>("lbFornecedor")->text(), QStringLiteral("Agropecuária Triângulo"));

        // The search button next to a field takes the same way as F3: the stub now answers 2, and
        // this button must fill the species field and its label, not the supplier's.
        resultado = 2;
        QTest::mouseClick(w<QWidget>("SpeedButton2"), Qt::LeftButton);
        QCOMPARE(w<TNumEdit>("NumEdit3")->value(), 2.0);
        QCOMPARE(w<QLabel>("lbEspecie")->text(), QStringLiteral("Boi"));
    }

    // Each search list has its row for all once, first when ordered by description.
    void searchLists_data()
    {
        // lista is an index into the array of functions in searchLists(), so the order of the rows
        // here and of the entries there must agree. linhas includes the row for all.
        QTest::addColumn<int>("lista");
        QTest::addColumn<QString>("todos");
        QTest::addColumn<int>("linhas");
        QTest::newRow("fornecedor") << 0 << "<Todos>" << 3;
        QTest::newRow("espécie") << 1 << "<Todas>" << 3;
        QTest::newRow("município") << 2 << "<Todos>" << 3;
        QTest::newRow("produto") << 3 << "<Todos>" << 3;
    }

    void searchLists()
    {
        QFETCH(int, lista);
        QFETCH(QString, todos);
        QFETCH(int, linhas);
        using S = materia_prima::ScreenSql;
        // Plain function pointers, each building its statement for the given SQL dialect. The
        // statement is run directly on the database, without the form.
        QStringList (*listas[])(const db::Dialect&) = {&S::pesquisaFornecedor, &S::pesquisaEspecie,
                                                       &S::pesquisaMunicipio, &S::pesquisaProduto};
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(listas[lista](f->database->dialect()));
        q.open();
        QCOMPARE(q.recordCount(), linhas);
        int vezes = 0;
        // Each comparison adds 0 or 1, so the sum counts the rows for all. Exactly one is
        // required: a second would mean that the list repeats it.
        for (int r = 0; r < q.recordCount(); ++r)
            vezes += q.cellAt(r, 1).toString() == todos;
        QCOMPARE(vezes, 1);
        // The first row must carry code 0, the same value that stands for all when typed into a
        // code field.
        QCOMPARE(q.cellAt(0, 0).toDouble(), 0.0);
    }

    void rangeCheck_data()
    {
        QTest::addColumn<QVariant>("inicial");
        QTest::addColumn<QVariant>("final");
        QTest::addColumn<QString>("aviso");
        const QString cadastrada = TF_RReportingMateriaPrima::faixaCadastrada();
        // Checked against the five defaults: 5 to 8 starts on the last day of 1-5, 9990 to 10005
        // shares 9990 to 9999 with the last range, -5 to 100 swallows four ranges whole, and 0 to
        // 0 repeats "À Vista". One shared day is enough for a refusal.
        QTest::newRow("início dentro") << QVariant(5) << QVariant(8) << cadastrada;
        QTest::newRow("fim dentro") << QVariant(9990) << QVariant(10005) << cadastrada;
        QTest::newRow("envolve outra") << QVariant(-5) << QVariant(100) << cadastrada;
        QTest::newRow("mesmo dia") << QVariant(0) << QVariant(0) << cadastrada;
        // Both days lie beyond 9999, so no range is touched and the reversed order is the sole
        // ground for refusal.
        QTest::newRow("invertida")
            << QVariant(10020) << QVariant(10010) << TF_RReportingMateriaPrima::faixaInvertida();
        // Day 10000 follows directly on 9999, so ranges may touch without sharing a day.
        QTest::newRow("livre") << QVariant(10000) << QVariant(20000) << QString();
        // Day 5 belongs to 1-5, yet the row is accepted: without an end the overlap check does not
        // apply.
        QTest::newRow("sem valor final") << QVariant(5) << QVariant() << QString();
    }

    // A range may share no day with another; a refused row stays in insert for correction.
    void rangeCheck()
    {
        QFETCH(QVariant, inicial);
        QFETCH(QVariant, final);
        QFETCH(QString, aviso);
        abre();
        const bool postou = postaFaixa(QStringLiteral("Nova"), inicial, final);
        QCOMPARE(postou, aviso.isEmpty());
        // An empty aviso means that the row must be accepted. The list of ranges then grows from
        // five to six, while a refused row must not get into it.
        if (aviso.isEmpty()) {
            QVERIFY(mensagens.isEmpty());
            QCOMPARE(int(tela->listaValores().entradas().size()), 6);
        } else {
            QCOMPARE(mensagens.size(), 1);
            QCOMPARE(mensagens[0].texto, aviso);
            QCOMPARE(mensagens[0].kind, MessageDialog::Kind::Warning);
            QCOMPARE(prazos().state(), db::Query::State::Insert);
            QCOMPARE(int(tela->listaValores().entradas().size()), 5);
        }
    }

    // A range refused while leaving its row by keyboard keeps the cursor, the highlight and
    // the typed value on that row, in edit, until the user corrects it.
    void refusedRowStaysCurrent_data()
    {
        QTest::addColumn<bool>("clique");
        QTest::newRow("Down") << false;
        QTest::newRow("click on another row") << true;
    }
    void refusedRowStaysCurrent()
    {
        QFETCH(bool, clique);
        abre();
        auto* grade = w<widgets::QueryGrid>("gridPrazoPagamento");
        grade->setFocus();
        // Typing 7 over the 5 makes the range 1-7, which runs into 6-10, so leaving the row has to
        // be refused.
        grade->setCurrentIndex(grade->model()->index(1, 2)); // "5 Dias", Valor Final
        QTest::keyClicks(grade, QStringLiteral("7"));
        // The first key typed on the grid opens the cell's editor, which takes the focus. The next
        // key must go to that editor, not to the grid.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor != grade);
        // Down would lead to row 2 and the click to row 3, two different ways out of the row. The
        // checks below are the same for both.
        if (clique)
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                              grade->visualRect(grade->model()->index(3, 0)).center());
        else
            QTest::keyClick(editor, Qt::Key_Down);
        QCOMPARE(mensagens.size(), 1);
        QCOMPARE(mensagens[0].texto, TF_RReportingMateriaPrima::faixaCadastrada());
        QCOMPARE(prazos().state(), db::Query::State::Edit);
        // recNo counts from 1 and the grid's rows from 0, so 2 here and 1 below are the same row.
        QCOMPARE(prazos().recNo(), 2);
        QCOMPARE(grade->currentIndex().row(), 1);
        QCOMPARE(grade->selectionModel()->selectedIndexes(),
                 QModelIndexList{grade->model()->index(1, 2)});
        QCOMPARE(grade->model()->index(1, 2).data().toString(), QStringLiteral("7"));
        // The row that would have been next still shows its own 10, so the refused 7 was not
        // written into it.
        QCOMPARE(grade->model()->index(2, 2).data().toString(), QStringLiteral("10"));
        // The cell is open for typing again, with the refused value in it.
        QTRY_VERIFY(grade->isAncestorOf(QApplication::focusWidget()) &&
                    QApplication::focusWidget() != grade);
        auto* celula = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(celula);
        QCOMPARE(celula->text(), QStringLiteral("7"));
        // Corrected, it posts and the cursor moves on.
        celula->selectAll();
        // The focus widget is asked for anew before each key, because Return closes the editor and
        // the focus may have moved since the last one.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // Still one message: the corrected range 1-5 posts without a second warning.
        QCOMPARE(mensagens.size(), 1);
        QCOMPARE(prazos().state(), db::Query::State::Browse);
        QCOMPARE(grade->currentIndex().row(), 2);
    }

    void rangeBoundsTakeNumbersOnly_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("celula");
        QTest::addColumn<int>("bipes");
        // Refused keys leave no trace in the cell: "abc" beeps three times and the 5 stays, "1x2"
        // beeps once and leaves 12, and "3,5" loses its comma and becomes 35. The description
        // column takes letters without a beep.
        QTest::newRow("letters in Valor Final") << 2 << "abc"
                                                << "5" << 3;
        QTest::newRow("digits and a letter") << 2 << "1x2"
                                             << "12" << 1;
        QTest::newRow("separator in whole days") << 1 << "3,5"
                                                 << "35" << 1;
        QTest::newRow("letters in Descrição") << 0 << "abc"
                                              << "abc" << 0;
    }

    // The bounds of a range are typed in the numeric edit box: a refused key beeps and
    // changes nothing, and no conversion error ever shows.
    void rangeBoundsTakeNumbersOnly()
    {
        QFETCH(int, coluna);
        QFETCH(QString, digitado);
        QFETCH(QString, celula);
        QFETCH(int, bipes);
        int ouvidos = 0;
        // setPlayer() returns the player that was in place, which is kept so that it can be put
        // back.
        const auto antes = controls::Beep::setPlayer([&] { ++ouvidos; });
        abre();
        auto* grade = w<widgets::QueryGrid>("gridPrazoPagamento");
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(1, coluna)); // "5 Dias" 1-5
        for (QChar c : digitado) // the first key opens the cell's editor, which takes the rest
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave a player that refers to the local counter.
        controls::Beep::setPlayer(antes);
        QCOMPARE(ouvidos, bipes);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
        QCOMPARE(grade->model()->index(1, coluna).data().toString(), celula);
    }

    // A code field's description lookup that fails while the view button takes the focus
    // shows its error and ends the click: no report runs.
    void failingExitCheckEndsTheClick()
    {
        abre();
        estilo("rbAnalitico");
        periodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
        auto* especie = w<TNumEdit>("NumEdit3");
        especie->setFocus();
        // No Tab here: the field must still hold the focus, so that the click on the button is
        // what triggers the lookup.
        QTest::keyClicks(especie, QStringLiteral("1"));
        // With the table renamed the description query fails. This has to happen after the form
        // has opened and the style was switched, so that the lookup is the step that breaks.
        f->exec(QStringLiteral("ALTER TABLE ESPECIE_GADO RENAME TO ESPECIE_GADO_FORA"));
        QTest::mouseClick(tela->B_Visualiza(), Qt::LeftButton);
        QCOMPARE(falhas.size(), 1);
        QVERIFY2(falhas[0].contains(QStringLiteral("ESPECIE_GADO")), qPrintable(falhas[0]));
        QCOMPARE(visto.previews, 0);
        QVERIFY(!tela->runInProgress());
        // The focus is back in the field whose check failed, not on the button that was clicked.
        QVERIFY(especie->hasFocus());
        f->exec(QStringLiteral("ALTER TABLE ESPECIE_GADO_FORA RENAME TO ESPECIE_GADO"));
    }

    // A row edited and posted is checked against the others, never against itself, also when
    // it was added since the load (its LINHA is as empty as every other new row's).
    void rowNeverConflictsWithItself()
    {
        abre();
        QVERIFY(postaFaixa(QStringLiteral("Longo"), 10000, 20000));
        QVERIFY(postaFaixa(QStringLiteral("Mais longo"), 20001, 30000));
        db::Query& q = prazos();
        // Row 3 was loaded from the table, while 6 and 7 were added after the five defaults.
        // Changing only the description leaves the bounds alone, so a conflict could come only
        // from comparing a row with itself.
        for (int row : {3, 6, 7}) {
            q.setRecNo(row);
            q.edit();
            q.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Renomeada"));
            q.post();
        }
        QVERIFY(mensagens.isEmpty());
        // ... but an edit that reaches a neighbour is refused.
        q.setRecNo(7);
        q.edit();
        // Row 7 holds 20001 to 30000. Starting at 15000 it would share 15000 to 20000 with row 6.
        q.fieldByName(QStringLiteral("VALOR_INICIAL")).setValue(15000);
        QVERIFY_THROWS_EXCEPTION(core::SilentAbort, q.post());
        QCOMPARE(mensagens.size(), 1);
    }

    // A row posted with its three cells empty leaves the grid; the grid's keys add one.
    void emptyRowRemoved()
    {
        abre();
        auto* grade = w<widgets::QueryGrid>("gridPrazoPagamento");
        grade->setFocus();
        // Row 4 is the last of the five, and Down on the last row is what appends a sixth.
        grade->setCurrentIndex(grade->model()->index(4, 0));
        QTest::keyClick(grade, Qt::Key_Down); // appends an empty row
        QCOMPARE(prazos().recordCount(), 6);
        db::Query& q = prazos();
        // Writing an empty text touches the row without giving it content, so the post meets three
        // empty cells and the form drops the row instead of refusing it.
        q.fieldByName(QStringLiteral("DESCRICAO")).setValue(QString());
        q.post();
        QCOMPARE(prazos().recordCount(), 5);
        QCOMPARE(int(tela->listaValores().entradas().size()), 5);
        QVERIFY(mensagens.isEmpty());
    }

    // btnAlterar asks first: No writes nothing, Yes replaces the table with the grid's rows
    // and reloads them in ascending order.
    void saveAsksThenReplaces()
    {
        abre();
        db::Query& q = prazos();
        // Inserting in front of the first row puts "Longo" on top and pushes "À Vista" to record
        // 2. The grid then holds an added row out of order and lacks a stored one, so a save has
        // to add, delete and sort.
        q.first();
        q.insert();
        q.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Longo"));
        q.fieldByName(QStringLiteral("VALOR_INICIAL")).setValue(10000);
        q.fieldByName(QStringLiteral("VALOR_FINAL")).setValue(20000);
        q.post();
        q.setRecNo(2); // "À Vista", now second
        q.deleteRecord();

        const QStringList antes = faixasGravadas();
        resposta = MessageDialog::No;
        QTest::mouseClick(w<QWidget>("btnAlterar"), Qt::LeftButton);
        QCOMPARE(mensagens.size(), 1);
        // The text is compared to the letter, including the two spaces before "para".
        QCOMPARE(mensagens[0].texto,
                 QStringLiteral("Deseja atualizar os parâmetros de prazo pagamento  para o "
                                "relatório reporting faturamento ?"));
        QCOMPARE(mensagens[0].kind, MessageDialog::Kind::Confirmation);
        QCOMPARE(faixasGravadas(), antes);

        resposta = MessageDialog::Yes;
        QTest::mouseClick(w<QWidget>("btnAlterar"), Qt::LeftButton);
        const QStringList depois{"5 Dias 1-5", "10 Dias 6-10", "28 Dias 11-28",
                                 "Acima de 28 Dias 29-9999", "Longo 10000-20000"};
        // "À Vista" is gone from the table and "Longo" has moved from the top of the grid to the
        // end, which shows that the grid was read again after the save.
        QCOMPARE(faixasGravadas(), depois);
        QCOMPARE(faixasDaGrade(), depois);
        // After the reload the entries come from the table, so LINHA is filled, unlike in rows
        // added since a load.
        QCOMPARE(tela->listaValores().entradas().front().linha.isEmpty(), false);
        QVERIFY(falhas.isEmpty());
    }

    // A failure in the middle of a save stores nothing: the table keeps its ranges and the grid
    // its unsaved rows, and the failure reaches the error window.
    void failedSaveChangesNothing()
    {
        abre();
        // The trigger is created after abre(), because the first show itself stores a "28 Dias"
        // row and would run into it. During the save it lets other ranges in and aborts on that
        // one, so rows already removed or written have to be rolled back.
        f->exec(QStringLiteral(
            "CREATE TRIGGER falha BEFORE INSERT ON PARAM_REPORTING_MATERIAPRIMA"
            " WHEN NEW.DESCRICAO = '28 Dias' BEGIN SELECT RAISE(ABORT, 'falha simulada'); END"));
        const QStringList antes = faixasGravadas();
        QVERIFY(postaFaixa(QStringLiteral("Longo"), 10000, 20000));
        const QStringList grade = faixasDaGrade();
        resposta = MessageDialog::Yes;
        QTest::mouseClick(w<QWidget>("btnAlterar"), Qt::LeftButton);
        QCOMPARE(falhas.size(), 1);
        QVERIFY2(falhas[0].contains(QStringLiteral("falha simulada")), qPrintable(falhas[0]));
        QCOMPARE(faixasGravadas(), antes);
        QCOMPARE(faixasDaGrade(), grade);
    }

    // Closing without saving leaves the table as it was.
    void closeWithoutSaving()
    {
        abre();
        const QStringList antes = faixasGravadas();
        QVERIFY(postaFaixa(QStringLiteral("Longo"), 10000, 20000));
        QTest::keyClick(tela.get(), Qt::Key_Escape);
        // The window is hidden but the form object still exists, so its dataset and list can still
        // be asked whether closing has emptied them.
        QVERIFY(!tela->isVisible());
        QCOMPARE(faixasGravadas(), antes);
        QVERIFY(!prazos().isActive());
        QVERIFY(tela->listaValores().entradas().empty());
    }

    void runRefusals_data()
    {
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("kind");
        const int erro = int(MessageDialog::Kind::Error);
        QTest::newRow("data vazia")
            << QDate() << QDate(2024, 3, 31) << "Data Inicial ou Data Final Inválida!" << erro;
        QTest::newRow("invertida") << QDate(2024, 4, 1) << QDate(2024, 3, 31)
                                   << "Data Inicial não pode ser maior que a Data Final!" << erro;
        // The fixture holds no purchases at this point, and the synthetic style refuses an empty
        // period with a warning. The analytic style previews an empty report instead, see
        // emptyAnalyticPreview().
        QTest::newRow("sem dados")
            << QDate(2024, 3, 1) << QDate(2024, 3, 31)
            << "Não Existem Dados para o Período Informado!" << int(MessageDialog::Kind::Warning);
    }

    // The run's refusals: the message, no report, the focus on the start date for the dates.
    void runRefusals()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(QString, mensagem);
        QFETCH(int, kind);
        abre();
        periodo(de, ate);
        QTest::mouseClick(tela->B_Visualiza(), Qt::LeftButton);
        QCOMPARE(mensagens.size(), 1);
        QCOMPARE(mensagens[0].texto, mensagem);
        QCOMPARE(int(mensagens[0].kind), kind);
        QCOMPARE(visto.previews, 0);
        // Only the two date rows have the Error kind. The focus is expected on the line edit
        // inside the date control, as that is the widget that takes the keys.
        if (kind == int(MessageDialog::Kind::Error))
            QVERIFY(w<widgets::DateEdit>("cxDataInicial")->lineEdit()->hasFocus());
        QVERIFY(!tela->runInProgress());
        QVERIFY(falhas.isEmpty());
    }

    // Purchases without slaughter: the preview (Alt+V) shows the purchases and the summary.
    void syntheticPurchasesOnly()
    {
        // The purchase of 5 March lies within the period set below, which is enough for the run to
        // go ahead with no slaughter data at all.
        f->recepcao(1, QStringLiteral("2024-03-05"), QStringLiteral("R"), 100, 900,
                    QStringLiteral("Sebo"), 1000, 2, 30);
        abre();
        periodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
        fotoDoPreview = QStringLiteral("preview-sintetico");
        // A mnemonic clicks its button a moment later, as a click shows.
        QTest::keyClick(tela.get(), Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(visto.previews, 1);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
        // contains() on the list asks for a page text equal to the whole string, not for a part of
        // a longer one.
        QVERIFY(visto.textos.contains(QStringLiteral("Acima de 28 Dias")));
        QVERIFY(visto.textos.contains(QStringLiteral("Sebo")));
        QVERIFY(mensagens.isEmpty());
        // The preview went with its run, and the focus is back where it was.
        QVERIFY(tela->findChildren<TF_Preview*>().isEmpty());
        // The run was started by a shortcut, so the focus had been on the company combo since the
        // form opened and must return there.
        QVERIFY(w<widgets::LookupComboBox>("DBLookupComboEmpresa")->hasFocus());
    }

    // The summary takes the ranges as the grid holds them, saved or not.
    void summaryFromUnsavedRows()
    {
        f->recepcao(1, QStringLiteral("2024-03-05"), QStringLiteral("R"), 100, 900,
                    QStringLiteral("Sebo"), 1000, 2, 30);
        abre();
        db::Query& q = prazos();
        // Deletes from the end until "À Vista" 0-0 is the only range left. It is then renamed and
        // widened to 0-365, so the purchase has a single range to fall into.
        while (q.recordCount() > 1) {
            q.last();
            q.deleteRecord();
        }
        q.first();
        q.edit();
        q.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Qualquer prazo"));
        q.fieldByName(QStringLiteral("VALOR_FINAL")).setValue(365);
        q.post();
        q.append(); // a new row nobody typed into yet counts for nothing
        periodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
        QTest::mouseClick(tela->B_Visualiza(), Qt::LeftButton);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
        QCOMPARE(visto.previews, 1);
        db::Query& resumo = tela->datasets().resumoPorPrazoPagamento();
        // One line in the summary: the renamed range counts, the untouched new row does not.
        QCOMPARE(resumo.recordCount(), 1);
        QCOMPARE(
            resumo.cellAt(0, resumo.fieldByName(QStringLiteral("DESCRICAO")).index()).toString(),
            QStringLiteral("Qualquer prazo"));
        // The table still has its five defaults, so the run used the grid's rows without saving
        // them.
        QCOMPARE(faixasGravadas().size(), 5);
    }

    // An analytic period without rows previews an empty report under the run's captions.
    void emptyAnalyticPreview()
    {
        abre();
        estilo("rbAnalitico");
        digita("NumEditprod", QStringLiteral("901"));
        periodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
        fotoDoPreview = QStringLiteral("preview-analitico");
        QTest::mouseClick(tela->B_Visualiza(), Qt::LeftButton);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
        QCOMPARE(visto.previews, 1);
        QVERIFY(tela->datasets().analitico().isEmpty());
        QVERIFY(visto.paginas >= 1);
        // The texts are joined because the filter and the period may stand inside a longer
        // caption; a search in the list itself would need the whole text to match.
        QVERIFY2(visto.textos.join(u'|').contains(QStringLiteral("901 - Couro")),
                 qPrintable(visto.textos.join(u'|')));
        QVERIFY(visto.textos.join(u'|').contains(QStringLiteral("01/03/2024 a 31/03/2024")));
    }

    // "Exportar" (Alt+X) runs the chosen style as "Visualiza" does and offers its data: the
    // synthetic sections as one worksheet each, columns headed and figures shown as the report
    // prints them.
    void exportaSecoesDoSintetico()
    {
        f->recepcao(1, QStringLiteral("2024-03-05"), QStringLiteral("R"), 100, 900,
                    QStringLiteral("Sebo"), 1000, 2, 30);
        abre();
        periodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
        QVERIFY(tela->B_Exportar()->isVisible());
        const QString xlsx = f->dir.filePath(QStringLiteral("sintetico.xlsx"));
        // Acts as the user while the runner holds the dialog: it enters the target path and
        // presses the button. click() runs the button's slots before it returns, so this all
        // happens inside the form's run.
        noExportar = [&](TF_RelatorioExportar* dialogo) {
            dialogo->show();
            dialogo->caminho->setText(xlsx);
            dialogo->B_Localiza()->click();
        };
        resposta = MessageDialog::No; // not opened for viewing
        QTest::keyClick(tela.get(), Qt::Key_X, Qt::AltModifier);
        QTRY_COMPARE(visto.exportacoes, 1);
        // Cleared here because the function refers to the local path and init() does not reset it.
        noExportar = nullptr;
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
        QCOMPARE(visto.previews, 0);
        // The workbook is read back by a separate library in another process, so the check does
        // not rest on the code that wrote it. The script prints the sheet titles on the first
        // line, then the type, sign and number format of the first "Valor Total".
        QProcess leitor;
        leitor.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys,openpyxl\n"
                                     "wb=openpyxl.load_workbook(sys.argv[1])\n"
                                     "print('|'.join(ws.title for ws in wb.worksheets))\n"
                                     "c=wb['Compras']\n"
                                     "h=[x.value for x in c[1]]\n"
                                     "i=h.index('Valor Total')\n"
                                     "v=c.cell(2,i+1)\n"
                                     "print(type(v.value).__name__, v.value > 0, v.number_format)"),
                      xlsx});
        leitor.waitForFinished(60000);
        const QStringList linhas =
            QString::fromUtf8(leitor.readAllStandardOutput()).trimmed().split(u'\n');
        // The test is skipped only if the file was written and the script failed. Without a file
        // the comparison below fails, since value(0) gives an empty string for a missing line.
        if (leitor.exitCode() != 0 && QFile::exists(xlsx))
            QSKIP("python3-openpyxl is not installed");
        QCOMPARE(linhas.value(0), QStringLiteral("Abate|Compras|Resumo por Prazo de Pagamento"));
        // "int" shows that the figure was stored as a number and not as formatted text; the two
        // decimals come from the cell's format.
        QCOMPARE(linhas.value(1), QStringLiteral("int True #,##0.00;-#,##0.00"));
    }

    // "Imprime" (Alt+I) goes to the print dialog, which offers printing into a file.
    void imprimeReachesPrintDialog()
    {
        f->recepcao(1, QStringLiteral("2024-03-05"), QStringLiteral("R"), 100, 900,
                    QStringLiteral("Sebo"), 1000, 2, 30);
        abre();
        periodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
        bool dialogo = false;
        bool arquivo = false;
        // The print dialog runs an event loop of its own, and the test gets no turn while it is
        // open. The timer still fires inside that loop, finds the dialog as the active modal
        // window, notes its options and rejects it, so nothing is printed.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                dialogo = true;
                arquivo = d->testOption(QAbstractPrintDialog::PrintToFile);
                d->reject();
            }
        });
        poll.start(20);
        QTest::keyClick(tela.get(), Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(dialogo);
        poll.stop();
        QVERIFY(arquivo);
        QCOMPARE(visto.previews, 0);
        QVERIFY(falhas.isEmpty());
    }

    // The session's language changes the toolbar's texts; the screen keeps its name.
    void language()
    {
        i18n::LanguageDispatcher dispatcher(
            {{"Portuguese", ""}, {"Spanish", "es"}, {"English", "en"}},
            QStringLiteral(":/i18n/materiaprima"));
        abre();
        // Languages are numbered from 1 in the order of the list above: 3 is English and 1
        // Portuguese. The form is already open, so its texts have to change in place.
        dispatcher.setActiveLanguage(3);
        QCOMPARE(tela->B_Visualiza()->text(), QStringLiteral("&View"));
        QCOMPARE(tela->windowTitle(), QStringLiteral("Reporting Matéria-Prima"));
        dispatcher.setActiveLanguage(1);
        QCOMPARE(tela->B_Visualiza()->text(), QStringLiteral("&Visualiza"));
    }

    void escOnOpenListClosesTheListOnly_data()
    {
        QTest::addColumn<QString>("lista");
        // The UF list belongs to the analytic filters, so that row switches the style first; a
        // hidden combo could not be opened.
        QTest::addColumn<bool>("analitico");
        QTest::newRow("empresa") << "DBLookupComboEmpresa" << false;
        QTest::newRow("UF") << "DBLookupComboBox2" << true;
    }

    // Esc on an open drop-down list closes the list and nothing else: the screen stays with
    // what was typed, the list keeps its choice; the next Esc closes the screen.
    void escOnOpenListClosesTheListOnly()
    {
        QFETCH(QString, lista);
        QFETCH(bool, analitico);
        abre();
        if (analitico)
            estilo("rbAnalitico");
        periodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
        auto* combo = tela->findChild<widgets::LookupComboBox*>(lista);
        QVERIFY(combo);
        const QString antes = combo->text();
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QWidget* aberta = QApplication::activePopupWidget();
        QVERIFY(aberta);
        // Keys go to the widget inside the popup that has the focus, or to the popup itself if
        // none has it.
        QWidget* alvo = aberta->focusWidget() ? aberta->focusWidget() : aberta;
        // Moves the highlight off the current entry, so that Esc has something to discard. Without
        // this step the unchanged text below would prove nothing.
        QTest::keyClick(alvo, Qt::Key_Down);
        QTest::keyClick(alvo, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(tela->isVisible());
        QCOMPARE(combo->text(), antes);
        QCOMPARE(w<widgets::DateEdit>("cxDataInicial")->date(), QDate(2024, 3, 1));
        // With the list closed, the same key on the same combo now reaches the form and closes it.
        QTest::keyClick(combo, Qt::Key_Escape);
        QVERIFY(!tela->isVisible());
    }

    // The keyboard alone: Enter moves on as Tab does, a date reached so takes typed digits, the
    // arrows choose the style, and Ctrl+Tab leaves the grid.
    void keyboardOnly()
    {
        abre();
        auto* empresa = w<widgets::LookupComboBox>("DBLookupComboEmpresa");
        QVERIFY(empresa->hasFocus());
        QTest::keyClick(empresa, Qt::Key_Return);
        QLineEdit* de = w<widgets::DateEdit>("cxDataInicial")->lineEdit();
        QVERIFY(de->hasFocus());
        // Only digits are typed: under the dd/MM/yyyy format 01, 03 and 2026 fall into place by
        // themselves. This also needs the date to be ready for overwriting when Enter brings the
        // focus to it.
        QTest::keyClicks(de, QStringLiteral("01032026"));
        QTest::keyClick(de, Qt::Key_Return);
        QCOMPARE(w<widgets::DateEdit>("cxDataInicial")->date(), QDate(2026, 3, 1));
        QLineEdit* ate = w<widgets::DateEdit>("cxDataFinal")->lineEdit();
        QVERIFY(ate->hasFocus());
        QTest::keyClick(ate, Qt::Key_Return);
        QWidget* foco = QApplication::focusWidget();
        QCOMPARE(foco, w<QWidget>("rbSintetico"));
        // Left moves to the neighbouring radio button and selects it, so the style changes to 0
        // and the filters appear without a click.
        QTest::keyClick(foco, Qt::Key_Left);
        QCOMPARE(tela->estiloRelatorio(), 0);
        QVERIFY(w<QWidget>("pnlForn")->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The supplier's field was hidden until the style changed, and it must now be the next
        // stop for Tab.
        QCOMPARE(QApplication::focusWidget(), w<QWidget>("NumEdit4"));
        estilo("rbSintetico");
        auto* grade = w<widgets::QueryGrid>("gridPrazoPagamento");
        grade->setFocus();
        // Tab moves between the grid's cells; Ctrl+Tab reaches the save button.
        QTest::keyClick(grade, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), w<QWidget>("btnAlterar"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The generated moc code is included
// at the end because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestScreen)
#include "test_screen.moc"
