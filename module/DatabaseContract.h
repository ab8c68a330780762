#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Dialect;
}

// The statements through which the module calls the ERP's database objects,
// each written once and rendered by the connection's dialect. On the ERP's
// Oracle database they read exactly as the ERP's own programs send them.
namespace contract {

QStringList sessionRows(const db::Dialect& d);
QStringList deleteSessionRows(const db::Dialect& d);
QStringList setCompany(const db::Dialect& d);         // parameter :empresa
QStringList setNlsParameters(const db::Dialect& d);
QStringList setRole(const db::Dialect& d);            // parameter :SENHA_PAPEL
QStringList companyName(const db::Dialect& d);        // parameter :empresa
QStringList companyLogo(const db::Dialect& d);
QStringList currentCompany(const db::Dialect& d);
QStringList serverClock(const db::Dialect& d);
QStringList describe(const QString& table, const QString& column, const QString& key,
                     const QString& condition);       // parameter :1
QStringList errorMessage(const db::Dialect& d);       // parameter :1
QStringList recordInconsistencies(const db::Dialect& d);
QStringList resetInconsistencies(const db::Dialect& d);
QStringList inconsistencies();

// The role the module enables on a connection of its own.
inline const char* const roleName = "ORVEX_USER";

} // namespace contract
