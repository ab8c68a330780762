/*
 * Checks how the module's five shared objects are created and released, when two clocks count as
 * agreeing, and how a form is shown modally or modeless. The module is started once for all tests
 * and then given the fixture's connection; the start-up test releases it and repeats both steps,
 * leaving it ready for the others. Message boxes and modal runs are replaced by hooks that record
 * into warnings and shownModally, which are cleared before each test and data row. The checks on
 * release are in cleanupTestCase, since nothing can use the shared objects afterwards.
 */
#include "ErpFixture.h"

#include "base/CommonRoutines.h"
#include "base/TDataModule_Library.h"
#include "lookups/TF_PesquisaGlobal.h"
#include "lookups/TF_PesquisaGlobal2.h"
#include "lookups/TF_PesquisaGlobal5.h"
#include "module/ModuleLifecycle.h"
#include "module/TF_Erro.h"
#include "platform/db/Query.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QPointer>
#include <QTest>

class TestLifecycle : public QObject
{
    Q_OBJECT

    std::unique_ptr<ErpFixture> f;
    QStringList warnings;
    int shownModally = 0;

private slots:
    void initTestCase()
    {
        ui::MessageDialog::setResponder([this](const QString& text, ui::MessageDialog::Kind, int) {
            warnings << text;
            return ui::MessageDialog::Ok;
        });
        ui::ModalRunner::setRunner([this](QWidget*) { return ++shownModally; });
        f = std::make_unique<ErpFixture>();
        lifecycle::startUp();
        lifecycle::dbSync(&f->handle);
    }

    void cleanupTestCase()
    {
        // LibExit frees the five in the order they were created.
        QStringList freed;
        // The pointers are copied before release() sets the globals to null. The order of this
        // table does not matter: each destroyed signal appends its name to freed, so the list
        // compared below is the real order of destruction. The init-capture copies name because
        // C++17 lambdas cannot capture a structured binding directly.
        const std::pair<QObject*, QString> shared[] = {{F_Erro, "F_Erro"},
                                                       {DataModule_Library, "DataModule_Library"},
                                                       {F_PesquisaGlobal5, "F_PesquisaGlobal5"},
                                                       {F_PesquisaGlobal, "F_PesquisaGlobal"},
                                                       {F_PesquisaGlobal2, "F_PesquisaGlobal2"}};
        for (const auto& [object, name] : shared)
            QObject::connect(object, &QObject::destroyed, [&freed, name = name] { freed << name; });
        lifecycle::release();
        QCOMPARE(freed, (QStringList{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                     "F_Erro", "DataModule_Library"}));
        lifecycle::release(); // a second release frees nothing and does not fail
        QCOMPARE(freed.size(), 5);
        QVERIFY(!F_PesquisaGlobal && !F_PesquisaGlobal2 && !F_PesquisaGlobal5);
        QVERIFY(!F_Erro && !DataModule_Library);
    }

    void startUpCreatesTheSharedObjectsWithoutTheDatabase()
    {
        // initTestCase has already started the module, so it is released first to observe a fresh
        // start.
        lifecycle::release();
        // Nothing is handed over yet: creating the five must not touch the database.
        lifecycle::startUp();
        QVERIFY(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5);
        QVERIFY(F_Erro && DataModule_Library);
        // The casts give the braced list one element type, which the loop needs. Having no parent,
        // these windows are freed by release(), not by another widget.
        for (QWidget* w :
             {static_cast<QWidget*>(F_PesquisaGlobal), static_cast<QWidget*>(F_PesquisaGlobal2),
              static_cast<QWidget*>(F_PesquisaGlobal5), static_cast<QWidget*>(F_Erro)})
            QVERIFY2(!w->isVisible() && !w->parent(), qPrintable(w->objectName()));
        QVERIFY(!F_PesquisaGlobal->Query->isActive());
        QVERIFY(!F_PesquisaGlobal5->Query->isActive());
        lifecycle::dbSync(&f->handle);
    }

    void init()
    {
        warnings.clear();
        shownModally = 0;
    }

    void clockBoundaries_data()
    {
        // The limit is 0.125 day, or 3 * 3600 = 10800 seconds, and is inclusive both ways: 10800
        // agrees, 10860 does not.
        QTest::addColumn<qint64>("offsetSecs"); // local minus server
        QTest::addColumn<bool>("agree");
        QTest::newRow("same") << qint64(0) << true;
        QTest::newRow("exactly 0.125 day behind") << qint64(-3 * 3600) << true;
        QTest::newRow("exactly 0.125 day ahead") << qint64(3 * 3600) << true;
        QTest::newRow("2h59 ahead") << qint64(2 * 3600 + 59 * 60) << true;
        QTest::newRow("3h01 ahead") << qint64(3 * 3600 + 60) << false;
        QTest::newRow("3h01 behind") << qint64(-(3 * 3600 + 60)) << false;
    }

    void clockBoundaries()
    {
        QFETCH(qint64, offsetSecs);
        QFETCH(bool, agree);
        // At 23:30, adding three hours gives 02:30 on the next day, so a comparison of times
        // without their dates would fail.
        const QDateTime server(QDate(2024, 3, 5), QTime(23, 30));
        QCOMPARE(lifecycle::clocksAgree(server, server.addSecs(offsetSecs)), agree);
    }

    void modalFormIsShownAndFreed_data()
    {
        QTest::addColumn<qint64>("offsetSecs");
        QTest::addColumn<int>("modal");
        QTest::addColumn<bool>("shown");
        // The offsets stay a minute away from the limit because the server time is read live here;
        // clockBoundaries covers the exact limit with fixed times.
        QTest::newRow("2h59 behind, flag 1") << qint64(-(2 * 3600 + 59 * 60)) << 1 << true;
        QTest::newRow("flag 255") << qint64(0) << 255 << true;
        QTest::newRow("3h01 ahead") << qint64(3 * 3600 + 60) << 1 << false;
        QTest::newRow("3h01 behind") << qint64(-(3 * 3600 + 60)) << 1 << false;
    }

    void modalFormIsShownAndFreed()
    {
        QFETCH(qint64, offsetSecs);
        QFETCH(int, modal);
        QFETCH(bool, shown);
        QWidget* form = new QDialog;
        QPointer<QWidget> watch(form);
        // The last argument plays the local clock, set off from the server's. Shown or refused,
        // the form is deleted before the call returns and the caller's pointer becomes null, as
        // the last two checks require.
        lifecycle::ExibeFormulario(form, static_cast<unsigned char>(modal),
                                   [&] { return DataServidor().addSecs(offsetSecs); });
        QCOMPARE(shownModally, shown ? 1 : 0);
        QCOMPARE(warnings,
                 shown
                     ? QStringList{}
                     : QStringList{"Data/hora do servidor é muito diferente do computador local."});
        QVERIFY(form == nullptr);
        QVERIFY(watch.isNull());
    }

    void modelessFormStaysAlive()
    {
        QWidget* form = new QDialog;
        QWidget* kept = form;
        // Clock checks are for modal screens only.
        lifecycle::ExibeFormulario(form, 0, [] { return QDateTime::currentDateTime().addDays(2); });
        QCOMPARE(form, kept);
        QVERIFY(form->isVisible());
        // Closing this form must not count towards ending the host application.
        QVERIFY(!form->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(warnings.isEmpty());
        // A modeless form outlives the call and the caller's pointer stays valid, so the test
        // deletes it.
        delete form;
    }
};

QTEST_MAIN(TestLifecycle)
#include "test_lifecycle.moc"
