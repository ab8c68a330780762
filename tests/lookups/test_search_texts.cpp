// The words of the search dialogs come from the catalogue of the session's language, also in a
// dialog that is open when the language changes, and the dialogs search the same in every
// language. A marking catalogue shows which texts went through it: every word reads «...» while
// it is installed and reads as before once it goes.

#include "../MarkingTranslator.h"
#include "KeyTyping.h"
#include "LookupDatabase.h"

#include "lookups/LookupGrid.h"
#include "lookups/TF_PesquisaGlobal.h"
#include "lookups/TF_PesquisaGlobal2.h"
#include "lookups/TF_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/widgets/QueryTableModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

const QString cities = QStringLiteral("SELECT CODIGO, DESCRICAO, UF FROM CIDADE");

} // namespace

class TestSearchTexts : public QObject
{
    Q_OBJECT

    std::unique_ptr<LookupDatabase> db;
    std::function<void(SearchDialog*)> scenario;
    QStringList messages;
    QStringList failures;

public:
    enum class Variant
    {
        Global,
        Two,
        Five
    };
    Q_ENUM(Variant)

private:
    static std::unique_ptr<SearchDialog> make(Variant variant)
    {
        switch (variant) {
        case Variant::Global:
            return std::make_unique<TF_PesquisaGlobal>();
        case Variant::Two:
            return std::make_unique<TF_PesquisaGlobal2>();
        case Variant::Five:
            return std::make_unique<TF_PesquisaGlobal5>();
        }
        return nullptr;
    }

    // Runs `d` on the cities with the filter controls offered, "Contendo" chosen.
    static void open(SearchDialog* d)
    {
        if (auto* global = qobject_cast<TF_PesquisaGlobal*>(d)) {
            global->Query->setSql(QStringList{"SELECT CODIGO, DESCRICAO FROM CIDADE",
                                              "WHERE UPPER(DESCRICAO) LIKE :WordSearch"});
            global->WordSearch = true;
            global->Open();
        } else if (auto* two = qobject_cast<TF_PesquisaGlobal2*>(d)) {
            two->Open(cities, 1, 2, 1, pgWordSearch);
        } else {
            static_cast<TF_PesquisaGlobal5*>(d)->Open(cities, 1, 2, 3, pgWordSearch);
        }
    }

    // What the dialog shows in words, the titles of the caller's columns (in the grid and the
    // list of fields) included.
    static QList<MarkingTranslator::Shown> shown(const SearchDialog* d)
    {
        return MarkingTranslator::shownTexts(d);
    }

    static QStringList column(const SearchDialog* d, int column)
    {
        QStringList out;
        auto* model = d->DBGrid1->queryModel();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->data(model->index(r, column)).toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        ui::ModalRunner::setRunner([this](QWidget* w) {
            auto* d = static_cast<SearchDialog*>(w);
            d->show();
            d->activateWindow();
            if (!QTest::qWaitForWindowActive(d))
                qFatal("the dialog never became active");
            scenario(d);
            if (d->isVisible())
                d->reject();
            return d->result();
        });
        ui::MessageDialog::setResponder([this](const QString& text, ui::MessageDialog::Kind, int) {
            messages << text;
            return ui::MessageDialog::Ok;
        });
        ui::Dispatcher::setApplicationHandler(
            [this](QObject*, const std::exception& e) { failures << QString::fromUtf8(e.what()); });
        db = std::make_unique<LookupDatabase>();
    }

    void init()
    {
        messages.clear();
        failures.clear();
    }

    void everyWordFollowsTheLanguage_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::newRow("TF_PesquisaGlobal") << Variant::Global;
        QTest::newRow("TF_PesquisaGlobal2") << Variant::Two;
        QTest::newRow("TF_PesquisaGlobal5") << Variant::Five;
    }

    // Taken from an open dialog: title, toolbar, filter controls, comparisons, hints and both
    // menus read marked in the marking language and as before once it goes.
    void everyWordFollowsTheLanguage()
    {
        QFETCH(Variant, variant);
        const std::unique_ptr<SearchDialog> d = make(variant);
        QList<MarkingTranslator::Shown> before;
        QStringList problems;
        QStringList back;
        scenario = [&](SearchDialog* open) {
            before = shown(open);
            for (const auto& s : before)
                if (s.text.contains(u'«'))
                    problems << s.where;
            {
                MarkingTranslator marking;
                problems << MarkingTranslator::unmarked(before, shown(open));
                if (qEnvironmentVariableIsSet("MP_SCREENSHOTS")) {
                    QTest::qWait(50); // the layouts settle on the new texts
                    open->grab().save(qEnvironmentVariable("MP_SCREENSHOTS") + u'/' +
                                      QString::fromLatin1(QTest::currentDataTag()) +
                                      QStringLiteral("_marked.png"));
                }
            }
            back = MarkingTranslator::lines(shown(open));
        };
        open(d.get());
        QVERIFY(before.size() > 10);
        QCOMPARE(problems.join(u'\n'), QString());
        QCOMPARE(back, MarkingTranslator::lines(before));
        QCOMPARE(failures, QStringList());
    }

    // The list of comparisons keeps its width for the Portuguese captions and widens for
    // longer ones rather than cutting them short.
    void comparisonsShowWhole_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::newRow("TF_PesquisaGlobal2") << Variant::Two;
        QTest::newRow("TF_PesquisaGlobal5") << Variant::Five;
    }
    void comparisonsShowWhole()
    {
        QFETCH(Variant, variant);
        const std::unique_ptr<SearchDialog> d = make(variant);
        const QComboBox* list = static_cast<FilteredSearchDialog*>(d.get())->ComboBox2;
        // What a list of the same items needs, measured by Qt afresh.
        const auto needed = [list] {
            QComboBox fresh;
            fresh.setFont(list->font());
            for (int i = 0; i < list->count(); ++i)
                fresh.addItem(list->itemText(i));
            return fresh.sizeHint().width();
        };
        QCOMPARE(list->width(), 96);
        QVERIFY(list->width() >= needed());
        MarkingTranslator marking;
        QVERIFY(list->width() > 96);
        QVERIFY(list->width() >= needed());
    }

    // The dialog's own title follows the language; a title its caller gave it stays.
    void callersTitleStays()
    {
        TF_PesquisaGlobal5 untitled;
        TF_PesquisaGlobal2 titled;
        titled.setWindowTitle(QStringLiteral("Pesquisa de Cidades"));
        {
            MarkingTranslator marking;
            QCOMPARE(untitled.windowTitle(), MarkingTranslator::mark(QStringLiteral("Pesquisa ")));
            QCOMPARE(titled.windowTitle(), QStringLiteral("Pesquisa de Cidades"));
        }
        QCOMPARE(untitled.windowTitle(), QStringLiteral("Pesquisa "));
        QCOMPARE(titled.windowTitle(), QStringLiteral("Pesquisa de Cidades"));
    }

    void comparisonsSearchInEveryLanguage_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<int>("item"); // 0-based, in the dialog's own order
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        const QStringList camp{"Campo Grande", "Campinas"};
        QTest::newRow("2: Contendo") << Variant::Two << 0 << "amp" << camp;
        QTest::newRow("2: Iniciado") << Variant::Two << 1 << "camp" << camp;
        QTest::newRow("2: Finalizado")
            << Variant::Two << 2 << "os" << QStringList{"Barretos", "Dourados"};
        QTest::newRow("2: >=") << Variant::Two << 6 << "s" << QStringList{"São Paulo"};
        QTest::newRow("5: Iniciado") << Variant::Five << 0 << "camp" << camp;
        QTest::newRow("5: Finalizado")
            << Variant::Five << 1 << "os" << QStringList{"Barretos", "Dourados"};
        QTest::newRow("5: Contendo") << Variant::Five << 2 << "amp" << camp;
        QTest::newRow("5: <>") << Variant::Five << 8 << "CAMPINAS"
                               << QStringList{"Campo Grande", "Araçatuba",  "Barretos",
                                              "Dourados",     "Pau d'Alho", "São Paulo"};
    }

    // With another language's captions in the list the chosen item still picks its comparison:
    // a search finds the same rows as in Portuguese.
    void comparisonsSearchInEveryLanguage()
    {
        QFETCH(Variant, variant);
        QFETCH(int, item);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        const std::unique_ptr<SearchDialog> d = make(variant);
        auto* filtered = static_cast<FilteredSearchDialog*>(d.get());
        MarkingTranslator marking;
        QStringList rows;
        QString caption;
        scenario = [&](SearchDialog*) {
            filtered->ComboBox2->setCurrentIndex(item);
            caption = filtered->ComboBox2->currentText();
            QTest::keyClick(filtered->Word_Search, Qt::Key_Delete); // the kept value comes selected
            typeText(filtered->Word_Search, typed);
            QTest::keyClick(filtered->Word_Search, Qt::Key_Return);
            rows = column(d.get(), 1);
        };
        filtered->RadioMaiuscula->setChecked(true);
        open(d.get());
        QVERIFY2(caption.startsWith(u'«') || !caption.front().isLetter(), qPrintable(caption));
        QCOMPARE(rows, found);
        QCOMPARE(messages, QStringList());
        QCOMPARE(failures, QStringList());
    }

    // The refusal of a value that is no number reads in the session's language.
    void refusalFollowsTheLanguage()
    {
        TF_PesquisaGlobal5 d;
        MarkingTranslator marking;
        scenario = [&](SearchDialog*) {
            typeText(d.Word_Search, QStringLiteral("abc"));
            QTest::keyClick(d.Word_Search, Qt::Key_Return);
        };
        d.Open(cities, 1, 1, 4, pgWordSearch);
        // The column by its title, as the list of fields offers it.
        QCOMPARE(messages, QStringList{MarkingTranslator::mark(
                               "O valor \"abc\" não é um número válido para o campo «CODIGO».")});
    }
};

QTEST_MAIN(TestSearchTexts)
#include "test_search_texts.moc"
