#include "ErpFixture.h"
#include "materiaprima.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <dlfcn.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The module as the ERP uses it: loaded with dlopen into a Qt host.
class TestLibrary : public QObject
{
    Q_OBJECT

    using DBSyncFn = int (*)(intptr_t, const void*, intptr_t);
    using ShowFn = int (*)(intptr_t, unsigned char);
    using ExitFn = int (*)();
    using LastErrorFn = const char* (*)();
    using ReportFn = int (*)(const mp_report_request*);

    void* lib = nullptr;
    DBSyncFn dbSync = nullptr;
    ShowFn show = nullptr;
    ExitFn libExit = nullptr;
    LastErrorFn lastError = nullptr;
    ReportFn report = nullptr;
    std::unique_ptr<ErpFixture> f;

    static QWidget* topLevel(const QString& name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name)
                return w;
        return nullptr;
    }

    QWidget* errorWindow() const { return topLevel(QStringLiteral("F_Erro")); }

    QString copyCaption() const
    {
        auto* a = errorWindow()->findChild<QAction*>(QStringLiteral("Copiarinformaestcnicas1"));
        return a ? a->text() : QString();
    }

private slots:
    void initTestCase()
    {
        lib = dlopen(MP_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(lib, dlerror());
        dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
        show = reinterpret_cast<ShowFn>(dlsym(lib, "Ex_F_RReportingMateriaPrima"));
        libExit = reinterpret_cast<ExitFn>(dlsym(lib, "LibExit"));
        lastError = reinterpret_cast<LastErrorFn>(dlsym(lib, "mp_last_error"));
        report = reinterpret_cast<ReportFn>(dlsym(lib, "Ex_RReportingMateriaPrimaArquivo"));
        QVERIFY(dbSync && show && libExit && lastError && report);
        QVERIFY(!dlsym(lib, "_ZN2db8Database4findERK7QString")); // internals stay private
        QVERIFY(errorWindow());                                  // created at load, hidden
        QVERIFY(!errorWindow()->isVisible());
        f = std::make_unique<ErpFixture>();
    }

    void languageFollowsTheSession()
    {
        f->sessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
        f->sessionRow(QStringLiteral("*BDE*USER NAME"), QStringLiteral("joao"), 2);
        QCOMPARE(dbSync(0x1234, &f->handle, -1), 0);
        QCOMPARE(lastError(), "");
        QCOMPARE(copyCaption(), QStringLiteral("Copy technical information"));
        QCOMPARE(errorWindow()->windowTitle(), QStringLiteral("Message"));
        QCOMPARE(f->scalar(QStringLiteral("select count(*) from orvex_session")).toInt(), 0);

        f->sessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("x"), 1);
        dbSync(0, &f->handle, 0);
        QCOMPARE(copyCaption(), QStringLiteral("Copiar informações técnicas"));

        f->sessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
        dbSync(0, &f->handle, 0);
        QCOMPARE(copyCaption(), QStringLiteral("Copiar información técnica"));
        dbSync(0, &f->handle, 0); // no rows: back to Portuguese
        QCOMPARE(copyCaption(), QStringLiteral("Copiar informações técnicas"));
    }

    // Nothing crosses the library's boundary as an exception: a failed call returns non-zero
    // and leaves its message for mp_last_error.
    void failuresReachTheHostAsResults()
    {
        int notAHandle = 7;
        QCOMPARE(dbSync(0, &notAHandle, 0), MP_ERROR_DATABASE);
        QCOMPARE(QString::fromUtf8(lastError()),
                 QStringLiteral("Database handle owned by a different session"));
        QCOMPARE(dbSync(0, &f->handle, 0), 0); // the adopted connection was kept all along
        QCOMPARE(lastError(), "");
    }

    // The module belongs to the thread that handed the session over: calls from other threads,
    // several at once, are refused with a message and leave it working for its own thread.
    void callsFromAnotherThreadAreRefused()
    {
        QCOMPARE(dbSync(0, &f->handle, 0), 0);
        std::atomic<int> refused{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 6; ++i) {
            threads.emplace_back([&, i] {
                const int result = i % 3 == 0   ? dbSync(0, &f->handle, 0)
                                   : i % 3 == 1 ? report(nullptr)
                                                : libExit();
                if (result == MP_ERROR_CALL_ORDER &&
                    QString::fromUtf8(lastError())
                        .contains(
                            QLatin1String("from another thread than the one that called DBSync")))
                    ++refused;
            });
        }
        for (std::thread& t : threads)
            t.join();
        QCOMPARE(refused.load(), 6);
        QCOMPARE(dbSync(0, &f->handle, 0), 0);
        QCOMPARE(lastError(), "");
    }

    // File names of a request are the system's bytes, which need not be UTF-8.
    void requestFileNamesKeepTheirBytes()
    {
        const QByteArray name = QFile::encodeName(f->dir.path()) + "/r\xe9sum\xe9.json";
        mp_report_request request{};
        request.size = sizeof request;
        request.style = MP_REPORT_ANALITICO;
        request.company = 0;
        request.date_from = "01/01/2026";
        request.date_to = "31/01/2026";
        request.json_path = name.constData();
        QCOMPARE(report(&request), 0);
        QCOMPARE(::access(name.constData(), F_OK), 0);
        ::unlink(name.constData());
    }

    // The shared search dialogs are made while the library loads, before the objects of its
    // other files are set up: the Enter keys of their menus (OK in the grid, the search in the
    // filter area) must be there all the same.
    void searchDialogsKeepTheirEnterKeys_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("item");
        QTest::newRow("global OK1") << "F_PesquisaGlobal"
                                    << "OK1";
        QTest::newRow("global Pesquisar2") << "F_PesquisaGlobal"
                                           << "Pesquisar2";
        QTest::newRow("2 OK1") << "F_PesquisaGlobal2"
                               << "OK1";
        QTest::newRow("2 Localizar1") << "F_PesquisaGlobal2"
                                      << "Localizar1";
        QTest::newRow("5 OK1") << "F_PesquisaGlobal5"
                               << "OK1";
        QTest::newRow("5 Localizar1") << "F_PesquisaGlobal5"
                                      << "Localizar1";
    }
    void searchDialogsKeepTheirEnterKeys()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, item);
        QWidget* d = topLevel(dialog);
        QVERIFY(d);
        auto* action = d->findChild<QAction*>(item);
        QVERIFY(action);
        QCOMPARE(action->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}));
    }

    // What a buyer does on the screen: F3 in the supplier's field, a filter typed and searched
    // with Enter, Tab to the grid, Down, Enter. The chosen supplier lands in the field.
    void supplierChosenByKeys()
    {
        f->exec(QStringLiteral("INSERT INTO FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES "
                               "(21, 'AGRO UM'), (22, 'AGRO DOIS'), (23, 'BOI GORDO')"));
        QCOMPARE(dbSync(0, &f->handle, 0), 0);
        QCOMPARE(show(0, 0), 0);
        QWidget* screen = topLevel(QStringLiteral("F_RReportingMateriaPrima"));
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowActive(screen));
        screen->findChild<QRadioButton*>(QStringLiteral("rbAnalitico"))->click();
        auto* field = screen->findChild<QLineEdit*>(QStringLiteral("NumEdit4"));
        field->setFocus();

        QStringList trail; // the focus after each key, and whether the dialog stays open
        bool stillOpen = true;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(topLevel(QStringLiteral("F_PesquisaGlobal5")));
            if (!d || !QTest::qWaitForWindowActive(d))
                return;
            QTest::keyClicks(QApplication::focusWidget(), "agro");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Down}) {
                QTest::keyClick(QApplication::focusWidget(), key);
                trail << QApplication::focusWidget()->objectName();
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            stillOpen = d->isVisible();
            if (stillOpen)
                d->reject();
        });
        QTest::keyClick(field, Qt::Key_F3);
        const QString chosen = field->text();
        const QString caption = screen->findChild<QLabel*>(QStringLiteral("lbFornecedor"))->text();
        screen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(trail, (QStringList{"RadioMaiuscula", "DBGrid1", "DBGrid1"}));
        QVERIFY(!stillOpen);
        QCOMPARE(chosen, "21");
        QCOMPARE(caption, "AGRO UM");
    }

    // A modeless call shows the screen on the host's loop and returns at once; closing the
    // screen frees it.
    void screenShownModeless()
    {
        QCOMPARE(show(0, 0), 0);
        QCOMPARE(lastError(), "");
        QWidget* screen = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("F_RReportingMateriaPrima"))
                screen = w;
        QVERIFY(screen);
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->windowTitle(), QStringLiteral("Reporting Matéria-Prima"));
        QPointer<QWidget> alive(screen);
        screen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }

    void libExitTwice()
    {
        QCOMPARE(libExit(), 0);
        QVERIFY(!errorWindow());
        QCOMPARE(libExit(), 0);
        QCOMPARE(show(0, 1), MP_ERROR_CALL_ORDER);
        QVERIFY(QString::fromUtf8(lastError()).contains(QStringLiteral("after LibExit")));
        // The host's connection is still the host's.
        QCOMPARE(f->scalar(QStringLiteral("select count(*) from EMPRESA")).toInt(), 0);
        QCOMPARE(dlclose(lib), 0);
        lib = nullptr;
    }
};

QTEST_MAIN(TestLibrary)
#include "test_library.moc"
