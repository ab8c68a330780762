/*
 * Keeps the XML writer and the namespace prefixes of one WSDL document together. Names inside
 * attribute values, such as type="ns1:Order", are plain text to QXmlStreamWriter, so prefix()
 * records which prefixes are in use and declareAll() writes out their declarations. The
 * constructor comes first, then open(), the sections and close().
 */
#include "platform/soap/WsdlDocument.h"

#include "platform/soap/SoapError.h"
#include "platform/soap/XmlNames.h"

namespace soap {

WsdlDocument::WsdlDocument(const RemotableTypeRegistry& types, const QString& targetNamespace,
                           QByteArray* out)
    : m_types(types), m_tns(targetNamespace), m_w(out)
{
    m_w.setAutoFormatting(true);
    m_w.setAutoFormattingIndent(1);
    // The service's own namespace is always the first one, "ns1".
    prefix(m_tns);
}

void WsdlDocument::open(const QString& serviceName)
{
    m_w.writeStartDocument();
    // Namespaces written before a start element are held back for the next one, so these land on
    // "definitions".
    m_w.writeNamespace(xml::Wsdl, QStringLiteral("wsdl"));
    m_w.writeNamespace(xml::WsdlSoap, QStringLiteral("soap"));
    m_w.writeNamespace(xml::Encoding, QStringLiteral("soapenc"));
    declareAll();
    m_w.writeStartElement(xml::Wsdl, QStringLiteral("definitions"));
    m_w.writeAttribute(QStringLiteral("name"), serviceName);
    m_w.writeAttribute(QStringLiteral("targetNamespace"), m_tns);
}

void WsdlDocument::close()
{
    m_w.writeEndElement();
    m_w.writeEndDocument();
}

QString WsdlDocument::prefix(const QString& ns)
{
    if (ns == xml::Schema)
        return QStringLiteral("xsd");
    // A new namespace takes the next number: with one entry in the hash, the second becomes "ns2".
    // m_order keeps the declarations in that order, which a QHash would not.
    auto it = m_prefixes.find(ns);
    if (it == m_prefixes.end()) {
        m_order.append(ns);
        it = m_prefixes.insert(ns, QStringLiteral("ns%1").arg(m_prefixes.size() + 1));
    }
    return it.value();
}

void WsdlDocument::declareAll()
{
    m_w.writeNamespace(xml::Schema, QStringLiteral("xsd"));
    for (const QString& ns : std::as_const(m_order))
        m_w.writeNamespace(ns, m_prefixes.value(ns));
}

QString WsdlDocument::typeName(Kind kind, const TypeInfo* type)
{
    if (kind == Kind::Class || kind == Kind::Array || kind == Kind::Enumeration) {
        const TypeRegistration* r = m_types.find(type);
        if (!r)
            throw SoapError(QStringLiteral("the type \"%1\" is not registered")
                                .arg(type ? type->name : QStringLiteral("(none)")));
        return qname(r->uri, r->xmlName());
    }
    // These kinds have no built-in name; without this branch the result would be a bare "xsd:".
    if (kind == Kind::Unspecified || kind == Kind::XmlDocument)
        return QStringLiteral("xsd:anyType");
    return QStringLiteral("xsd:") + builtInName(kind);
}

} // namespace soap
