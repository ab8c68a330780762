#include "base/TDataModule_Library.h"

#include "base/DatabaseContract.h"
#include "base/RolePassword.h"
#include "base/ShortQuery.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/format/FormatSettings.h"
#include "platform/i18n/LanguageDispatcher.h"

#include <QDir>
#include <QFileInfo>

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// Prefix of the session rows meant for the module.
QString sessionPrefix()
{
    return QStringLiteral("*BDE*");
}

// The parameter list is one line per parameter: a line break inside a row would end its line
// early and start a parameter the host never gave. The row is named with its breaks shown; its
// value is never quoted, since one of the rows is the account's password.
void refuseLineBreaks(const QString& name, const QString& value)
{
    const auto hasBreak = [](const QString& text) {
        return text.contains(u'\r') || text.contains(u'\n');
    };
    if (!hasBreak(name) && !hasBreak(value))
        return;
    QString shown = name;
    shown.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
    throw db::DatabaseError(
        QStringLiteral("The session row \"%1\" holds a line break in its %2; the session "
                       "parameters were not taken over")
            .arg(shown, hasBreak(name) ? QStringLiteral("name") : QStringLiteral("value")));
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner), Database1(new db::Database(this)),
      siLangDispatcher_Main(new i18n::LanguageDispatcher(
          {{QStringLiteral("Portuguese"), QString(), QStringLiteral("pt_BR")},
           {QStringLiteral("Spanish"), QStringLiteral("es"), QStringLiteral("es")},
           {QStringLiteral("English"), QStringLiteral("en"), QStringLiteral("en")}},
          QStringLiteral(":/i18n/materiaprima"), this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1->setObjectName(QStringLiteral("Database1"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    Database1->setDatabaseName(dataBaseAlias());
    Database1->setConnectionOptions(contract::connectionOptions());
    Database1->setParams(designTimeParams());
    Database1->setAfterConnect([this](db::Database& sender) { Database1AfterConnect(sender); });
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // Releases an adopted handle without closing it.
    Database1->closeDataSets();
    Database1->close();
}

QStringList TDataModule_Library::designTimeParams()
{
    // No database is named before the host hands its session over: the module works on the
    // host's connection only and never opens a database of its own choosing.
    return {QStringLiteral("SERVER NAME="),
            QStringLiteral("NET PROTOCOL=TNS"),
            QStringLiteral("OPEN MODE=READ/WRITE"),
            QStringLiteral("SCHEMA CACHE SIZE=8"),
            QStringLiteral("LANGDRIVER=BLLT1PT0"),
            QStringLiteral("SQLQRYMODE=SERVER"),
            QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
            QStringLiteral("SCHEMA CACHE TIME=-1"),
            QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),
            QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
            QStringLiteral("SCHEMA CACHE DIR="),
            QStringLiteral("ENABLE BCD=FALSE"),
            QStringLiteral("ENABLE INTEGERS=FALSE"),
            QStringLiteral("LIST SYNONYMS=NONE"),
            QStringLiteral("ROWSET SIZE=20"),
            QStringLiteral("BLOBS TO CACHE=6144"),
            QStringLiteral("BLOB SIZE=8192"),
            QStringLiteral("DEFAULT COMPANY=1")};
}

QString TDataModule_Library::localizerFileName()
{
    return QStringLiteral("traducaoqt.ini");
}

void TDataModule_Library::HandOver(const void* handle)
{
    Database1->closeDataSets();
    // A refused handle leaves the connection adopted before as it was.
    Database1->adoptHandle(handle);
    const QString text = LeParametrosSessao();
    Database1->close();
    Database1->setParamsText(text);
    Database1->adoptHandle(handle);

    bool ok = false;
    int language = Database1->paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    if (!ok)
        language = 1;
    siLangDispatcher_Main->setActiveLanguage(language);
    cxLocalizer.raise(); // the deployment's corrections of Qt's texts stay on top
}

QString TDataModule_Library::LeParametrosSessao()
{
    ShortQuery s(contract::sessionRows(Database1->dialect()));
    QStringList lines;
    try {
        s.q.open();
        for (; !s.q.eof(); s.q.next()) {
            QString name = s.q.fieldByName(QStringLiteral("name")).asString();
            const QString value = s.q.fieldByName(QStringLiteral("c_value")).asString();
            refuseLineBreaks(name, value);
            name.remove(sessionPrefix(), Qt::CaseSensitive);
            lines.append(name + u'=' + value);
        }
    } catch (...) {
        // The rows carry the account's password: they go also when they could not be read or
        // were refused.
        try {
            ShortQuery cleanup(contract::deleteSessionRows(Database1->dialect()));
            cleanup.q.execSql();
        } catch (...) {
            // The failure to read is the one to report.
        }
        throw;
    }
    s.q.close();
    s.q.setSql(contract::deleteSessionRows(Database1->dialect()));
    s.q.execSql();
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    ShortQuery s(contract::setCompany(Database1->dialect()), true);
    s.q.paramByName(QStringLiteral("empresa")).setFloat(codigo_empresa);
    s.q.execSql();
}

void TDataModule_Library::Database1AfterConnect(db::Database& sender)
{
    const db::Dialect& d = sender.dialect();
    {
        ShortQuery s(contract::setRole(d), true);
        s.q.paramByName(QStringLiteral("SENHA_PAPEL")).setText(role_password::read());
        s.q.execSql();
    }
    {
        ShortQuery s(contract::setNlsParameters(d), true);
        s.q.execSql();
    }
    double company = 1;
    if (!format::FormatSettings::instance().tryToNumber(
            sender.paramValue(QStringLiteral("DEFAULT COMPANY")), &company))
        company = 1;
    ShortQuery s(contract::setCompany(d), true);
    s.q.paramByName(QStringLiteral("empresa")).setFloat(company);
    s.q.execSql();
}

void TDataModule_Library::DataModuleCreate()
{
    // Beside the host's executable (the process's, not this library's).
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString path = QFileInfo(exe).absoluteDir().filePath(localizerFileName());
    if (!QFileInfo::exists(path))
        return;
    if (!cxLocalizer.loadFromFile(path))
        return;
    cxLocalizer.setLanguageIndex(1);
    cxLocalizer.activate();
}
