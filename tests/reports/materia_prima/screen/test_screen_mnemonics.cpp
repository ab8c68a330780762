// Every window a buyer meets on the way to a report, in each of the module's three languages
// with its real catalogues: within a window no two captions share an Alt letter, and in
// Spanish and English no word is left in Portuguese (a text the same in both languages counts
// only where the catalogue says so).

#include "../../MarkingTranslator.h"
#include "MateriaPrimaFixture.h"

#include "forms/PreviewFindBar.h"
#include "forms/TF_EnviaEmail.h"
#include "forms/TF_Preview.h"
#include "forms/TF_RelatorioExportar.h"
#include "forms/ToolbarButton.h"
#include "lookups/LookupGrid.h"
#include "lookups/SearchFilter.h"
#include "lookups/TF_PesquisaGlobal.h"
#include "lookups/TF_PesquisaGlobal2.h"
#include "lookups/TF_PesquisaGlobal5.h"
#include "platform/format/FormatSettings.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/widgets/QueryTableModel.h"
#include "reports/materia_prima/screen/TF_RReportingMateriaPrima.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <memory>

using materia_prima::TF_RReportingMateriaPrima;

namespace {

// The letter after a single '&' of a caption, upper-cased; none without one.
QChar mnemonic(const QString& text)
{
    // The bound keeps text[i + 1] inside the string, so a lone '&' at the very end gives no
    // letter.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        // A doubled '&' is a literal ampersand. Both are stepped over, or the second would be
        // taken for a marker: "A && &B" skips the pair at 2 and 3 and returns B from the '&' at 5.
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    // A null QChar, which callers test with isNull() before using the letter as a key.
    return {};
}

// Captions of the window's visible controls that share an Alt letter, and of each menu's items.
QStringList clashes(const QWidget* window)
{
    QStringList out;
    // Holds the first control met with each letter. It keeps its place when another claims the
    // letter, so three controls on one letter give two lines, both naming the first.
    QHash<QChar, QString> taken;
    auto take = [&](const QString& where, const QString& text) {
        const QChar letter = mnemonic(text);
        if (letter.isNull())
            return;
        if (taken.contains(letter))
            out << QStringLiteral("Alt+%1: %2 and %3").arg(letter, taken[letter], where);
        else
            taken.insert(letter, where);
    };
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo() answers as if the window were shown, which lets the dialogs that are built
        // but not shown be checked too. The second test leaves out descendants that are windows of
        // their own, because their Alt letters do not compete with this window's.
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        // Three kinds of control can own an Alt letter. A label counts only with a buddy, since
        // without one Qt has nowhere to move the focus and shows no mnemonic.
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            // A button's Alt key is the shortcut its caption gave it, unless the window took
            // it away for another button (the export dialog's Alt+S saves).
            const QKeySequence key = b->shortcut();
            // key[0] may be read only when the sequence is not empty. The key is turned back into
            // a caption, Alt+S becoming "&S", so that take() can read it like the other texts.
            if (!key.isEmpty() && key[0].keyboardModifiers() == Qt::AltModifier)
                take(b->objectName() + u' ' + b->text(),
                     u'&' + QKeySequence(key[0].key()).toString());
        } else if (const auto* l = qobject_cast<const QLabel*>(w); l && l->buddy())
            take(l->objectName() + u' ' + l->text(), l->text());
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            take(g->objectName() + u' ' + g->title(), g->title());
    }
    // Each menu gets its own table: its letters work while it is open and may repeat those of the
    // window or of another menu. The search is recursive, so submenus are found as well.
    for (const QMenu* menu : window->findChildren<QMenu*>()) {
        QHash<QChar, QString> items;
        for (const QAction* a : menu->actions()) {
            const QChar letter = mnemonic(a->text());
            if (letter.isNull())
                continue;
            if (items.contains(letter))
                out << QStringLiteral("menu %1, Alt+%2: %3 and %4")
                           .arg(menu->objectName(), letter, items[letter], a->text());
            // This replaces the earlier entry, unlike the table of controls, so a third item with
            // the same letter is reported against the second.
            items.insert(letter, a->text());
        }
    }
    return out;
}

// The texts a catalogue translates to themselves on purpose ("Total" is English too).
QSet<QString> keptAsTheyAre(const QString& code)
{
    QSet<QString> same;
    QFile file(QStringLiteral(MP_CATALOGUE_DIR "/materiaprima_") + code + QStringLiteral(".ts"));
    // Without the catalogue the set is empty, and every text equal to its Portuguese is then
    // reported instead of being excused.
    if (!file.open(QIODevice::ReadOnly))
        return same;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        // False here usually means only that the current element has closed. The loop goes on,
        // climbing out of one message and into the next, until the end of the document.
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == u"source") {
            // Kept for the translation element that follows it within the same message.
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // Read before readElementText(), which moves the reader on to the closing tag, where
            // the attributes are gone. A type such as "unfinished" means nobody has confirmed the
            // text, so it does not count as deliberate.
            const bool finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
            if (xml.readElementText() == source && finished)
                same.insert(source);
        }
    }
    return same;
}

// Texts that are no words of any language: operators ("<="), and the names of fields that a
// hidden column's heading keeps ("LINHA").
bool noWord(const QString& text)
{
    // Takes at least two characters, all plain ASCII: "LINHA" matches, while a single "X" or an
    // accented "CÓDIGO" does not and is still checked as a word.
    static const QRegularExpression fieldName(QStringLiteral("^[A-Z][A-Z0-9_]+$"));
    // An empty text has no letters either, so it passes as no word.
    const bool letters =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
    return !letters || fieldName.match(text).hasMatch() || MarkingTranslator::isNoWord(text);
}

} // namespace

// One fixture and one dispatcher serve all the rows. The active language is therefore shared
// state: each test sets the one it needs before building its window and goes back to Portuguese
// before its final checks.
class TestScreenMnemonics : public QObject
{
    Q_OBJECT

    std::unique_ptr<MateriaPrimaFixture> f;
    std::unique_ptr<i18n::LanguageDispatcher> idiomas;

    // A window as the buyer meets it, named, and the widgets whose contents are data.
    struct Window
    {
        QString name;
        // A factory and not a widget, so that listing the windows builds none of them and each is
        // created under the language active at that moment.
        std::function<std::unique_ptr<QWidget>()> make;
        QStringList data;
    };

    // Called once to name the rows and again for each row, which picks its window by position, so
    // the order must be the same on every call.
    QList<Window> windows()
    {
        auto screen = [](bool analitico) {
            // Captured by value, because the returned factory runs after this call has ended.
            return [analitico]() -> std::unique_ptr<QWidget> {
                auto tela = std::make_unique<TF_RReportingMateriaPrima>();
                tela->show();
                // click() also emits clicked(), which setChecked() would not, so the screen reacts
                // as it does to the user.
                if (analitico)
                    tela->findChild<QRadioButton*>(QStringLiteral("rbAnalitico"))->click();
                return tela;
            };
        };
        auto plain = [](auto maker) {
            // Not shown: a search dialog shows only to run its caller's statement. Captions of
            // a hidden window count as they would once it shows.
            return [maker]() -> std::unique_ptr<QWidget> { return maker(); };
        };
        // The contents of these two read the same in every language and would otherwise be
        // reported as left in Portuguese.
        const QStringList screenData{QStringLiteral("DBLookupComboEmpresa"),
                                     QStringLiteral("DBLookupComboBox2")};
        return {
            {QStringLiteral("report screen, synthetic"), screen(false), screenData},
            {QStringLiteral("report screen, analytic"), screen(true), screenData},
            {QStringLiteral("search dialog"),
             plain([] { return std::make_unique<TF_PesquisaGlobal>(); }),
             {}},
            {QStringLiteral("search dialog 2"),
             plain([] { return std::make_unique<TF_PesquisaGlobal2>(); }),
             {}},
            {QStringLiteral("search dialog 5"),
             plain([] { return std::make_unique<TF_PesquisaGlobal5>(); }),
             {}},
            {QStringLiteral("export dialog"),
             plain([] { return std::make_unique<TF_RelatorioExportar>(); }),
             {}},
            {QStringLiteral("preview"), plain([] { return std::make_unique<TF_Preview>(); }), {}},
            {QStringLiteral("preview with the find box and the side panel"),
             plain([] {
                 // The find box and the panel are opened first because clashes() skips hidden
                 // controls.
                 auto preview = std::make_unique<TF_Preview>();
                 preview->findBar()->open();
                 preview->B_Miniaturas()->click();
                 preview->B_Estrutura()->click();
                 return preview;
             }),
             {}},
            {QStringLiteral("send dialog"),
             plain([] {
                 // Both attachments are given, with callbacks that do nothing: the dialog is only
                 // inspected here and nothing is sent.
                 auto d = std::make_unique<TF_EnviaEmail>(mail::SmtpSettings{});
                 d->setPdf(QStringLiteral("r.pdf"), [](const QString&) {});
                 d->setPlanilha(QStringLiteral("r.xlsx"), [](const QString&) {});
                 return d;
             }),
             {}},
        };
    }

private slots:
    void initTestCase()
    {
        format::FormatSettings::instance().setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        // Answers Ok in the user's place, so no message holds up the run, and leaves the text in
        // the test log.
        ui::MessageDialog::setResponder(
            [](const QString& text, ui::MessageDialog::Kind, ui::MessageDialog::Buttons) {
                qWarning("message: %s", qPrintable(text));
                return ui::MessageDialog::Ok;
            });
        f = std::make_unique<MateriaPrimaFixture>();
        f->cadastros();
        // The tests choose a language by its position in this list, counted from 1: Portuguese 1,
        // Spanish 2, English 3. Reordering it would change what every row checks.
        idiomas = std::make_unique<i18n::LanguageDispatcher>(
            std::vector<i18n::LanguageDispatcher::Language>{
                {QStringLiteral("Portuguese"), QString(), QStringLiteral("pt_BR")},
                {QStringLiteral("Spanish"), QStringLiteral("es"), QStringLiteral("es")},
                {QStringLiteral("English"), QStringLiteral("en"), QStringLiteral("en")}},
            QStringLiteral(":/i18n/materiaprima"));
    }

    void cleanupTestCase()
    {
        idiomas.reset();
        f.reset();
    }

    void everyWindow_data()
    {
        // The row carries only an index; everyWindow() calls windows() again and takes the entry
        // at that position.
        QTest::addColumn<int>("janela");
        const QList<Window> all = windows();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all[i].name)) << i;
    }

    void everyWindow()
    {
        QFETCH(int, janela);
        const Window window = windows().at(janela);
        // Set before the window is built, so that the texts collected next are the Portuguese ones
        // the other languages are compared with.
        idiomas->setActiveLanguage(1);
        std::unique_ptr<QWidget> w = window.make();
        const QList<MarkingTranslator::Shown> portugues =
            MarkingTranslator::shownTexts(w.get(), window.data);
        // Gathered over all three languages, so one run lists everything wrong with the window and
        // not just the first case.
        QStringList problems;
        // The same window is carried through the languages without being rebuilt, so the test also
        // covers captions changing while a window exists. Portuguese is checked for clashes only.
        for (int language : {1, 2, 3}) {
            idiomas->setActiveLanguage(language);
            // Matters for languages 2 and 3 only; language 1 leaves the loop before the code is
            // used.
            const QString code = language == 2 ? QStringLiteral("es") : QStringLiteral("en");
            for (const QString& c : clashes(w.get()))
                problems << QStringLiteral("language %1: %2").arg(language).arg(c);
            if (language == 1)
                continue;
            const QSet<QString> same = keptAsTheyAre(code);
            const QList<MarkingTranslator::Shown> shown =
                MarkingTranslator::shownTexts(w.get(), window.data);
            // Texts are paired by position, which relies on shownTexts() listing the widgets in
            // the same order in each language. The shorter list sets the limit.
            for (qsizetype i = 0; i < std::min(shown.size(), portugues.size()); ++i) {
                const QString& text = shown[i].text;
                // Being equal to the Portuguese is excused in two ways: "<=" passes through
                // noWord(), "Total" through the catalogue's own list.
                if (text == portugues[i].text && !noWord(text) && !same.contains(text))
                    problems << QStringLiteral("%1: %2 left in Portuguese: \"%3\"")
                                    .arg(code, shown[i].where, text);
            }
        }
        // Comes before the check, since a failing QVERIFY2 returns at once and would leave the
        // next row in English.
        idiomas->setActiveLanguage(1);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void searchColumnsTitled_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("analitico");
        QTest::addColumn<QString>("field"); // the code field whose F3 opens the search
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("typed"); // searched in the second column
        QTest::addColumn<QStringList>("found");
        const QStringList santaRita{"Fazenda Santa Rita"};
        QTest::newRow("pt, suppliers")
            << 1 << false << "NumEdit4" << QStringList{"Código", "Razão Social"} << "Santa"
            << santaRita;
        QTest::newRow("es, suppliers")
            << 2 << false << "NumEdit4" << QStringList{"Código", "Razón Social"} << "Santa"
            << santaRita;
        QTest::newRow("en, suppliers")
            << 3 << false << "NumEdit4" << QStringList{"Code", "Company Name"} << "Santa"
            << santaRita;
        QTest::newRow("en, species")
            << 3 << true << "NumEdit3" << QStringList{"Code", "Description"} << "Boi"
            << QStringList{"Boi"};
        // "Uber" is only part of "Uberaba", so this row needs the Contains comparison. It also
        // covers a search with a third column.
        QTest::newRow("es, municipalities")
            << 2 << true << "NumEdit2" << QStringList{"Código", "Municipio", "Estado"} << "Uber"
            << QStringList{"Uberaba"};
        // Text that matches nothing must leave no rows, which shows that the rows are read after
        // the search and not from an unfiltered list.
        QTest::newRow("en, products")
            << 3 << false << "NumEditprod" << QStringList{"Code", "Description"} << "zzz"
            << QStringList{};
    }

    // The screen's searches title their columns in the session's language, offer the same
    // titles in the list of fields, and search the column chosen by its title.
    void searchColumnsTitled()
    {
        QFETCH(int, language);
        QFETCH(bool, analitico);
        QFETCH(QString, field);
        QFETCH(QStringList, titles);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        idiomas->setActiveLanguage(language);
        // Filled inside the runner and compared at the end. If the search dialog never opens they
        // stay empty, and the comparison of titles fails.
        QStringList shownTitles, offered, rows;
        // Takes the place of the modal loop: it gets the dialog the screen wants to run, drives it
        // as a user would and returns its result.
        const ui::ModalRunner::Runner before = ui::ModalRunner::setRunner([&](QWidget* window) {
            auto* d = qobject_cast<TF_PesquisaGlobal5*>(window);
            if (!d)
                return 0;
            auto* model = d->DBGrid1->queryModel();
            for (int c = 0; c < model->columnCount(); ++c)
                shownTitles << model->headerData(c, Qt::Horizontal).toString();
            for (int i = 0; i < d->ComboBox1->count(); ++i)
                offered << d->ComboBox1->itemText(i);
            // Index 1 is the second field offered, "Company Name" in the English supplier search,
            // and the rows are read from the same column below.
            d->ComboBox1->setCurrentIndex(1);
            // Found by its enum value, because the caption of the comparison changes with the
            // language.
            d->ComboBox2->setCurrentIndex(
                d->ComboBox2->findData(int(SearchFilter::Comparison::Contains)));
            d->RadioIdentico->setChecked(true);
            d->show();
            d->activateWindow();
            // Focus and key presses need an active window. Giving up here leaves the rows empty.
            if (!QTest::qWaitForWindowActive(d))
                return 0;
            d->Word_Search->setFocus();
            d->Word_Search->setText(typed);
            QTest::keyClick(d->Word_Search, Qt::Key_Return);
            for (int r = 0; r < model->rowCount(); ++r)
                rows << model->data(model->index(r, 1)).toString();
            d->reject();
            return 0;
        });
        // Declared before the screen so that it outlives it: locals are destroyed in reverse
        // order, and the global pointer refers to this object while the screen is in use.
        TF_PesquisaGlobal5 shared; // what the module builds on its start-up
        F_PesquisaGlobal5 = &shared;
        auto tela = std::make_unique<TF_RReportingMateriaPrima>();
        tela->show();
        if (analitico)
            tela->findChild<QRadioButton*>(QStringLiteral("rbAnalitico"))->click();
        QWidget* edit = tela->findChild<QWidget*>(field);
        QVERIFY(edit);
        edit->setFocus();
        // The search must open, run and close within this key press, as the lists are compared
        // right after it.
        QTest::keyClick(edit, Qt::Key_F3);
        // The runner, the global pointer and the language are put back before the comparisons. A
        // failing QCOMPARE returns at once and would leave the runner with references to dead
        // locals and the pointer aimed at a destroyed dialog.
        ui::ModalRunner::setRunner(before);
        F_PesquisaGlobal5 = nullptr;
        idiomas->setActiveLanguage(1);
        QCOMPARE(shownTitles, titles);
        QCOMPARE(offered, titles);
        QCOMPARE(rows, found);
    }
};

QTEST_MAIN(TestScreenMnemonics)
#include "test_screen_mnemonics.moc"
