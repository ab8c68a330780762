// The module's library registers the contracts at load and releases them at unload: loading it
// again after an unload, and unloading at process exit, must work as the first time did.

#include <QApplication>
#include <QTest>

#include <dlfcn.h>

class ContractsLoadTest : public QObject
{
    Q_OBJECT

private slots:
    void theLibraryLoadsAgainAfterAnUnload()
    {
        for (int round = 0; round < 3; ++round) {
            void* lib = dlopen(MP_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
            QVERIFY2(lib, dlerror());
            auto libExit = reinterpret_cast<void (*)()>(dlsym(lib, "LibExit"));
            QVERIFY(libExit);
            libExit();
            QCOMPARE(dlclose(lib), 0);
        }
    }

    void theLibraryMayStayLoadedUntilExit()
    {
        // Its release then runs after the process's own static objects are gone.
        QVERIFY(dlopen(MP_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL));
    }
};

QTEST_MAIN(ContractsLoadTest)
#include "test_contracts_load.moc"
