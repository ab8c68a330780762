#pragma once

#include "platform/i18n/QtTextsLocalizer.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}
namespace i18n {
class LanguageDispatcher;
}

// The module's shared, non-visual container: the one database (alias
// "Data_Base") every query runs on, the language dispatcher of the translated
// windows and the localizer of Qt's own texts. It receives the host's
// connection, connection parameters and language through the session hand-over.
class TDataModule_Library : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    db::Database* Database1;                         // owned (child)
    i18n::LanguageDispatcher* siLangDispatcher_Main; // owned (child)
    i18n::QtTextsLocalizer cxLocalizer;

    // Adopts the host's handle, reads and deletes the session rows, replaces
    // the parameter list and switches the language.
    void HandOver(const void* handle);
    // The session rows as "name=value" lines, each ended by CR LF; deletes
    // the rows.
    QString LeParametrosSessao();
    void SetEmpresa(double codigo_empresa);

    // The parameter list before any hand-over.
    static QStringList designTimeParams();
    // Name of the file of Qt's own texts beside the host's executable.
    static QString localizerFileName();

private:
    void Database1AfterConnect(db::Database& sender);
    void DataModuleCreate();
};

// The module's single instance, created at load and freed by LibExit.
extern TDataModule_Library* DataModule_Library;
