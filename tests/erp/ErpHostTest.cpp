/*
 * Runs the erp-host program as a child process and checks its exit code, its output and the files
 * it leaves behind. init() builds a fresh temporary folder, and erpHost() points the
 * configuration, data and working folders of the child into it, so a run stays away from the real
 * settings of the user. Several runs within one test share that folder, so a later run meets the
 * files of an earlier one. The tests expect exit code 0 for success, 2 for a refused request and 1
 * when the database cannot be created at the given place. Databases are then opened directly to
 * check their contents.
 */
#include "StandInDatabase.h"

#include "erp/Connection.h"
#include "erp/Emulation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

struct Run
{
    // Stays at -1 when the program did not start, crashed or ran too long. No test expects that
    // value, so each of these cases fails the comparison of the exit code.
    int exitCode = -1;
    QString out;
    QString err;
};

// A file that is missing or cannot be opened gives the same empty result as an empty file.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ErpHostTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void badRequestsChangeNothing_data();
    void badRequestsChangeNothing();
    void helpListsTheCommands();
    void initDbReplacesAnExistingFileOnlyWithForce();
    void initDbFillsDemoDataWithTheEnvironmentPassword();
    void initDbLeavesFilesItDidNotCreate();
    void initDbFailuresNameTheFileAndTheCause_data();
    void initDbFailuresNameTheFileAndTheCause();
    void demoCreatesTheUserDatabaseOnce();

private:
    Run erpHost(const QStringList& arguments, const QString& rolePassword = QString());
    QString inFolder(const QString& name) const { return m_folder->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_folder;
};

// Qt Test calls this before each test function and each data row. Replacing the pointer deletes
// the previous folder along with its contents.
void ErpHostTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(QDir().mkpath(inFolder("config")));
    QVERIFY(QDir().mkpath(inFolder("data")));
    QVERIFY(QDir().mkpath(inFolder("work")));
}

// Runs the program to its end and collects both output streams. An empty rolePassword means that
// the variable is not set at all.
Run ErpHostTest::erpHost(const QStringList& arguments, const QString& rolePassword)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", inFolder("config"));
    environment.insert("XDG_DATA_HOME", inFolder("data"));
    // A password inherited from the environment of the developer would keep the program from
    // creating its setting file, which some tests look for.
    environment.remove("MATERIAPRIMA_ROLE_PASSWORD");
    if (!rolePassword.isEmpty())
        environment.insert("MATERIAPRIMA_ROLE_PASSWORD", rolePassword);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(inFolder("work"));
    // The arguments go to the program as a list, without a shell, so an empty file name still
    // arrives as an argument.
    process.start(ERP_HOST_PATH, arguments);
    Run run;
    // Waits up to two minutes, given in milliseconds. The wait also fails when the program could
    // not be started; a process still running is killed when the QProcess goes out of scope.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Each row is a request that must be refused as a whole. File names are relative, so a database
// created by mistake would land in the work folder, where the test looks.
void ErpHostTest::badRequestsChangeNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"report-all"};
    QTest::newRow("no file") << QStringList{"init-db"};
    QTest::newRow("two files") << QStringList{"init-db", "a.sqlite", "b.sqlite"};
    QTest::newRow("lines without demo") << QStringList{"init-db", "a.sqlite", "--lines", "10"};
    QTest::newRow("lines not a number")
        << QStringList{"init-db", "a.sqlite", "--demo", "--lines", "muitas"};
    QTest::newRow("unknown option") << QStringList{"init-db", "a.sqlite", "--fast"};
    QTest::newRow("demo with a file") << QStringList{"demo", "a.sqlite"};
}

void ErpHostTest::badRequestsChangeNothing()
{
    QFETCH(QStringList, arguments);
    const Run run = erpHost(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("Usage: erp-host"), qPrintable(run.err));
    // All three folders must stay empty: a refused request may leave neither a database nor a
    // password file.
    QVERIFY(QDir(inFolder("work")).isEmpty());
    QVERIFY(QDir(inFolder("config")).isEmpty());
    QVERIFY(QDir(inFolder("data")).isEmpty());
}

// Help that was asked for goes to standard output with exit code 0, unlike the usage text of a bad
// request, which goes to standard error with code 2.
void ErpHostTest::helpListsTheCommands()
{
    const Run run = erpHost({"--help"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("init-db") && run.out.contains("demo"), qPrintable(run.out));
    const Run initDbHelp = erpHost({"init-db", "--help"});
    QCOMPARE(initDbHelp.exitCode, 0);
    QVERIFY2(initDbHelp.out.startsWith("Usage: erp-host init-db") &&
                 initDbHelp.out.contains("--force"),
             qPrintable(initDbHelp.out));
}

void ErpHostTest::initDbReplacesAnExistingFileOnlyWithForce()
{
    const QString file = inFolder("work/erp.sqlite");
    {
        QFile existing(file);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("dados do cliente");
    }

    const Run refused = erpHost({"init-db", file});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains(file) && refused.err.contains("--force"),
             qPrintable(refused.err));
    // The refusal must leave the old contents untouched, byte for byte.
    QCOMPARE(readAll(file), QByteArray("dados do cliente"));

    const Run replaced = erpHost({"init-db", file, "--force"});
    QCOMPARE(replaced.exitCode, 0);
    // No .part file may remain next to the finished database.
    QVERIFY(!QFileInfo::exists(file + ".part"));
    const erp::Connection db(file);
    // DUAL has its single row even without demo data, while the price table starts empty.
    QCOMPARE(StandInDatabase::scalar(db.handle(), "SELECT count(*) FROM DUAL").toInt(), 1);
    QCOMPARE(StandInDatabase::scalar(db.handle(), "SELECT count(*) FROM LOTE_ABATE_PRECO").toInt(),
             0);

    // No password in the environment: the setting file was created, for its owner only, and
    // the database accepts the password it holds, which the program never printed.
    const QString settingFile = inFolder("config/materiaprima/role-password");
    // The mask holds every right of group and others; combined with the real permissions it must
    // leave nothing.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFileInfo(settingFile).permissions() & others, QFileDevice::Permissions());
    const QString password = QString::fromLatin1(readAll(settingFile)).trimmed();
    // Checked before the search in the output, because an empty password would be found in any
    // text.
    QCOMPARE(password.size(), 29);
    QVERIFY(!(refused.out + refused.err + replaced.out + replaced.err).contains(password));
    // set_role is called as an SQL function, so the emulation has to be installed on this
    // connection first.
    erp::installEmulation(db.handle());
    QCOMPARE(
        StandInDatabase::failureOf(db.handle(), "SELECT set_role('ORVEX_USER', ?)", {password}),
        QString());
}

void ErpHostTest::initDbLeavesFilesItDidNotCreate()
{
    const QString file = inFolder("work/erp.sqlite");
    {
        // Takes the name with the .part ending before the run. The program must still succeed,
        // without overwriting or removing this file.
        QFile mine(file + ".part");
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("a file of the user's");
    }
    const Run run = erpHost({"init-db", file});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readAll(file + ".part"), QByteArray("a file of the user's"));
    // Nothing else is left beside the database.
    QCOMPARE(QDir(inFolder("work")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void ErpHostTest::initDbFailuresNameTheFileAndTheCause_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("cause");
    QTest::newRow("empty name") << ""
                                << "the file name is empty";
    // Relative names start from the work folder, so "nodir" does not exist there and "." is the
    // work folder itself.
    QTest::newRow("missing folder") << "nodir/x.sqlite"
                                    << "No such file or directory";
    QTest::newRow("a folder") << "."
                              << "it is a folder";
}

void ErpHostTest::initDbFailuresNameTheFileAndTheCause()
{
    QFETCH(QString, file);
    QFETCH(QString, cause);
    // With --force the failure cannot be the refusal to replace something that exists, which would
    // give exit code 2.
    const Run run = erpHost({"init-db", file, "--force"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(cause) && run.err.contains(file), qPrintable(run.err));
    QVERIFY(QDir(inFolder("work")).isEmpty());
    // A failed run must not leave a newly created password setting either.
    QVERIFY(QDir(inFolder("config")).isEmpty());
}

void ErpHostTest::initDbFillsDemoDataWithTheEnvironmentPassword()
{
    const QString file = inFolder("work/demo.sqlite");
    const Run run =
        erpHost({"init-db", file, "--demo", "--lines", "400", "--seed", "5"}, "SENHADOAMBIENTE");
    QCOMPARE(run.exitCode, 0);
    // The progress goes to standard error and has to reach its end.
    QVERIFY2(run.err.contains("100%"), qPrintable(run.err));

    const erp::Connection db(file);
    QCOMPARE(StandInDatabase::scalar(db.handle(), "SELECT count(*) FROM LOTE_ABATE_PRECO").toInt(),
             400);
    erp::installEmulation(db.handle());
    QCOMPARE(
        StandInDatabase::failureOf(db.handle(), "SELECT set_role('ORVEX_USER', 'SENHADOAMBIENTE')"),
        QString());
    // The password came from the environment, so no setting file may be written.
    QVERIFY(QDir(inFolder("config")).isEmpty());
}

void ErpHostTest::demoCreatesTheUserDatabaseOnce()
{
    // Without a file argument the demo goes to a fixed place below XDG_DATA_HOME.
    const QString file = inFolder("data/materiaprima/erp-demo.sqlite");
    const Run first = erpHost({"demo", "--lines", "300"});
    QCOMPARE(first.exitCode, 0);
    QVERIFY2(first.out.contains(file) && first.out.contains("FRIGOMAT ALIMENTOS S/A") &&
                 first.out.contains("LOTE_ABATE_PRECO") && first.out.contains("2026-01-01"),
             qPrintable(first.out));

    // The second run asks for 500 lines but finds the database already there: it must say that the
    // option does not apply and leave the file alone. Both the unchanged modification time and the
    // count of 300 show that nothing was rebuilt.
    const QDateTime built = QFileInfo(file).lastModified();
    const Run second = erpHost({"demo", "--lines", "500"});
    QCOMPARE(second.exitCode, 0);
    QVERIFY2(second.err.contains("--lines applies only"), qPrintable(second.err));
    QCOMPARE(QFileInfo(file).lastModified(), built);
    const erp::Connection db(file, erp::Connection::Mode::ReadOnly);
    QCOMPARE(StandInDatabase::scalar(db.handle(), "SELECT count(*) FROM LOTE_ABATE_PRECO").toInt(),
             300);
}

QTEST_GUILESS_MAIN(ErpHostTest)
#include "ErpHostTest.moc"
