#include "platform/i18n/LanguageDispatcher.h"
#include "platform/i18n/QtTextsLocalizer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestI18n : public QObject
{
    Q_OBJECT

    static QString qtText(const char* context, const char* source)
    {
        return QCoreApplication::translate(context, source);
    }

private slots:
    void localizerReadsItsFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("traducaoqt.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("; textos do "
                "Qt\n[Languages]\n0=en\n1=pt_BR\n\n[pt_BR]\nQPlatformTheme|&Cancel=&Cancelar\n"
                "[en]\nQPlatformTheme|&Cancel=&Abort\n");
        f.close();

        i18n::QtTextsLocalizer localizer;
        QVERIFY(localizer.loadFromFile(path));
        QCOMPARE(localizer.languages(), (QStringList{"en", "pt_BR"}));
        localizer.setLanguageIndex(7); // limited to the languages present
        QCOMPARE(localizer.languageIndex(), 1);
        QCOMPARE(qtText("QPlatformTheme", "&Cancel"), QStringLiteral("&Cancel"));
        localizer.activate();
        QVERIFY(localizer.isActive());
        QCOMPARE(qtText("QPlatformTheme", "&Cancel"), QStringLiteral("&Cancelar"));
    }

    // The deployment's corrections stay above Qt's catalogue of the session's language.
    void localizerCorrectionsWinOverTheSessionLanguage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("traducaoqt.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Languages]\n0=en\n1=es\n[es]\nQPlatformTheme|Save=Grabar\n");
        f.close();
        i18n::QtTextsLocalizer localizer;
        QVERIFY(localizer.loadFromFile(path));
        localizer.setLanguageIndex(1);
        localizer.activate();
        i18n::LanguageDispatcher d({{"Portuguese", "", "pt_BR"}, {"Spanish", "es", "es"}},
                                   QStringLiteral(":/nenhum/catalogo"));
        d.setActiveLanguage(2);
        localizer.raise();
        QCOMPARE(qtText("QPlatformTheme", "Save"), QStringLiteral("Grabar"));
        QCOMPARE(qtText("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    }

    void missingFileIsNoError()
    {
        i18n::QtTextsLocalizer localizer;
        QVERIFY(!localizer.loadFromFile(QStringLiteral("nao-existe/traducaoqt.ini")));
        localizer.activate(); // nothing to install, nothing fails
        QVERIFY(!localizer.isActive());
    }

    void dispatcherKeepsUnknownNumbersInTheSourceLanguage()
    {
        i18n::LanguageDispatcher d({{"Portuguese", ""}, {"Spanish", "es"}, {"English", "en"}},
                                   QStringLiteral(":/nenhum/catalogo"));
        QSignalSpy changed(&d, &i18n::LanguageDispatcher::languageChanged);
        d.setActiveLanguage(9);
        QCOMPARE(d.activeLanguage(), 9);
        QCOMPARE(changed.count(), 1);
        d.setActiveLanguage(3); // catalogue missing: the texts stay as written
        QCOMPARE(d.activeLanguage(), 3);
    }

    void qtOwnTextsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("march");
        QTest::newRow("Portuguese") << 1 << "Salvar"
                                    << "março";
        QTest::newRow("Spanish") << 2 << "Guardar"
                                 << "marzo";
        QTest::newRow("English") << 3 << "Save"
                                 << "March";
    }

    // Qt's own texts (standard buttons, dialogs) and the calendar's names follow the session's
    // language; leaving the dispatcher gives the program its locale back.
    void qtOwnTextsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, save);
        QFETCH(QString, march);
        const QLocale before;
        {
            i18n::LanguageDispatcher d(
                {{"Portuguese", "", "pt_BR"}, {"Spanish", "es", "es"}, {"English", "en", "en"}},
                QStringLiteral(":/nenhum/catalogo"));
            d.setActiveLanguage(language == 1 ? 2 : 1); // a switch, not only a first choice
            d.setActiveLanguage(language);
            QCOMPARE(qtText("QPlatformTheme", "Save"), save);
            QCOMPARE(QLocale().monthName(3), march);
        }
        QCOMPARE(QLocale(), before);
        QCOMPARE(qtText("QPlatformTheme", "Save"), QStringLiteral("Save"));
    }
};

QTEST_GUILESS_MAIN(TestI18n)
#include "test_i18n.moc"
