#pragma once

#include "platform/soap/RemotableTypeRegistry.h"
#include "platform/soap/TypeInfo.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

namespace soap {

/// The state of one WSDL document being written: its writer, its target namespace and the
/// prefixes handed out so far. Every section of the document writes through one of these, so
/// that a namespace keeps the same prefix throughout.
///
/// A prefix handed out after the document element was opened is declared only by the schemas
/// that open after it, which is why the types of a service are gathered before that.
class WsdlDocument
{
public:
    /// Writes into `out`, which must outlive the document; `types` resolves type names.
    WsdlDocument(const RemotableTypeRegistry& types, const QString& targetNamespace,
                 QByteArray* out);

    /// The XML declaration and the opening "definitions" element, declaring every prefix so far.
    void open(const QString& serviceName);
    /// Closes "definitions" and the document.
    void close();

    const QString& targetNamespace() const { return m_tns; }
    QXmlStreamWriter& writer() { return m_w; }

    QString prefix(const QString& ns);
    QString qname(const QString& ns, const QString& name) { return prefix(ns) + u':' + name; }
    /// Declares every prefix handed out so far on the next element.
    void declareAll();
    /// The schema type of a member, parameter or array item.
    QString typeName(Kind kind, const TypeInfo* type);

private:
    const RemotableTypeRegistry& m_types;
    const QString m_tns;
    QXmlStreamWriter m_w;
    QHash<QString, QString> m_prefixes;
    QStringList m_order;
};

} // namespace soap
