#pragma once

#include <QString>

namespace soap::xml {

// The namespaces of SOAP 1.1, WSDL 1.1 and XML Schema that every message and description uses.
inline const QString Envelope = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString Encoding = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
inline const QString Schema = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString SchemaInstance = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
inline const QString Wsdl = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
inline const QString WsdlSoap = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
inline const QString Http = QStringLiteral("http://schemas.xmlsoap.org/soap/http");

} // namespace soap::xml
