#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
class Dialect;
struct ConnectionOptions;
} // namespace db

// The statements through which the module calls the ERP's database objects,
// each written once and rendered by the connection's dialect. On the ERP's
// Oracle database they read exactly as the ERP's own programs send them.
namespace contract {

QStringList sessionRows(const db::Dialect& d);
QStringList deleteSessionRows(const db::Dialect& d);
QStringList setCompany(const db::Dialect& d); // parameter :empresa
QStringList setNlsParameters(const db::Dialect& d);
QStringList setRole(const db::Dialect& d);     // parameter :SENHA_PAPEL
QStringList companyName(const db::Dialect& d); // parameter :empresa
QStringList companyLogo(const db::Dialect& d);
QStringList currentCompany(const db::Dialect& d);
QStringList serverClock(const db::Dialect& d);
QStringList describe(const QString& table, const QString& column, const QString& key,
                     const QString& condition); // parameter :1
QStringList errorMessage(const db::Dialect& d); // parameter :1
QStringList recordInconsistencies(const db::Dialect& d);
QStringList resetInconsistencies(const db::Dialect& d);
QStringList inconsistencies();

// The role the module enables on a connection of its own.
inline const char* const roleName = "ORVEX_USER";

// What the database layer is told about the ERP's database: the schemas that qualify the ERP's
// table names (one database file holds them all on the embedded engine), and the account name
// reported while the session names none (the workstation's login, else the ERP's own account).
db::ConnectionOptions connectionOptions();

// Sets `database` up as the module's "Data_Base" on the database file `file`, as a connection
// of its own, and opens it: for the benchmarks and tools that run the report without a host.
// The after-connect set-up (role, language, company) is the caller's.
void openDatabaseFile(db::Database& database, const QString& file);

} // namespace contract
