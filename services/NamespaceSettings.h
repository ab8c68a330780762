#pragma once

#include <QString>

namespace services {

/// The hosts of the outside services' namespace URIs are deployment settings: the contracts fix
/// only the paths. A setting named "transport.service" is read from the environment variable
/// MP_SOAP_TRANSPORT_SERVICE; without it the contract's default host stands.
class NamespaceSettings
{
public:
    /// The setting `key`, else `defaultValue`, with no trailing slash.
    static QString host(const QString& key, const QString& defaultValue);
    /// The environment variable that holds the setting `key`.
    static QByteArray variable(const QString& key);
};

} // namespace services
