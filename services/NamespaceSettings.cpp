/*
 * Resolves a setting from the process environment at each call, with the caller's default as
 * fallback.
 */
#include "services/NamespaceSettings.h"

#include <QtGlobal>

namespace services {

QByteArray NamespaceSettings::variable(const QString& key)
{
    QString name = key.toUpper();
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return "MP_SOAP_" + name.toLatin1();
}

QString NamespaceSettings::host(const QString& key, const QString& defaultValue)
{
    QString value = qEnvironmentVariable(variable(key).constData()).trimmed();
    // A blank variable counts as unset.
    if (value.isEmpty())
        value = defaultValue;
    // Defaults are trimmed too; "a//" becomes "a".
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

} // namespace services
