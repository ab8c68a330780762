/*
 * Checks where erp::rolePasswordSetting() finds the password: first in the environment variable,
 * then in the setting file. When neither exists, the argument decides whether a new file is
 * created. init() points the configuration folder at an empty temporary one and clears the
 * variable, so each test starts with no setting.
 */
#include "erp/RolePassword.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>
#include <stdexcept>

class RolePasswordTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void environmentComesFirst();
    void missingSettingIsCreatedForItsOwnerOnly();
    void existingFileIsRead();
    void emptyFileIsRefused();

private:
    std::unique_ptr<QTemporaryDir> m_configuration;
};

void RolePasswordTest::init()
{
    m_configuration = std::make_unique<QTemporaryDir>();
    QVERIFY(m_configuration->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configuration->path()));
    qunsetenv("MATERIAPRIMA_ROLE_PASSWORD");
}

void RolePasswordTest::cleanup()
{
    // The environment belongs to the whole process, so a value set by one test would otherwise
    // last beyond it.
    qunsetenv("MATERIAPRIMA_ROLE_PASSWORD");
    m_configuration.reset();
}

void RolePasswordTest::environmentComesFirst()
{
    qputenv("MATERIAPRIMA_ROLE_PASSWORD", "SENHADOAMBIENTE");
    QCOMPARE(erp::rolePasswordSetting(true), QString("SENHADOAMBIENTE"));
    // Even with creation allowed, a password from the environment must not be written to disk.
    QVERIFY(!QFileInfo::exists(erp::rolePasswordFilePath()));
}

void RolePasswordTest::missingSettingIsCreatedForItsOwnerOnly()
{
    QVERIFY(erp::rolePasswordFilePath().startsWith(m_configuration->path()));
    // With false a missing setting gives an empty string and creates nothing.
    QCOMPARE(erp::rolePasswordSetting(false), QString());
    QVERIFY(!QFileInfo::exists(erp::rolePasswordFilePath()));

    // Even a process that lets everybody read its new files must not expose the password.
    const mode_t previousMask = umask(0);
    const QString created = erp::rolePasswordSetting(true);
    // The mask applies to the whole process, so it is put back before any check can leave the
    // function.
    umask(previousMask);

    QVERIFY2(QRegularExpression("^[A-Z0-9]{29}$").match(created).hasMatch(),
             "29 letters or digits");
    // Qt reports the rights of the current user next to those of the owner, so both pairs are
    // expected for a file with mode 0600.
    QCOMPARE(QFileInfo(erp::rolePasswordFilePath()).permissions(),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                 QFileDevice::WriteUser);
    // Later calls must return the stored password, not generate another one.
    QCOMPARE(erp::rolePasswordSetting(false), created);
    QCOMPARE(erp::rolePasswordSetting(true), created);
}

void RolePasswordTest::existingFileIsRead()
{
    QVERIFY(QDir().mkpath(QFileInfo(erp::rolePasswordFilePath()).absolutePath()));
    QFile file(erp::rolePasswordFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The line break at the end is not part of the password and must not be returned.
    file.write("SENHADAINSTALACAO\n");
    file.close();
    QCOMPARE(erp::rolePasswordSetting(true), QString("SENHADAINSTALACAO"));

    // A file that others may read is no place for a password: refused, not used.
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ReadOther));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, erp::rolePasswordSetting(true));
}

void RolePasswordTest::emptyFileIsRefused()
{
    QVERIFY(QDir().mkpath(QFileInfo(erp::rolePasswordFilePath()).absolutePath()));
    QFile file(erp::rolePasswordFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    file.close();
    // An empty file is an error even when creation is allowed; it is not treated as a missing one.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, erp::rolePasswordSetting(true));
}

QTEST_GUILESS_MAIN(RolePasswordTest)
#include "RolePasswordTest.moc"
