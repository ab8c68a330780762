#include "ErpFixture.h"
#include "materiaprima.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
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

    QWidget* errorWindow() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("F_Erro"))
                return w;
        return nullptr;
    }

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
