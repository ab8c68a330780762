/*
 * Writes the WSDL sections that follow the types: messages, port types, bindings and the service.
 * The sections share no state but the document. They refer to one another by names that are built
 * anew in each place, so a change to a name, such as the "Binding" suffix, has to be made wherever
 * it is built. Document and RPC style part ways in the message parts, the binding style and the
 * binding bodies. The functions write at the writer's current position, so they belong between
 * WsdlDocument::open() and close().
 */
#include "platform/soap/WsdlSections.h"

#include "platform/soap/MessageShape.h"
#include "platform/soap/XmlNames.h"

namespace soap::wsdl {

namespace {

// Joins interface, operation and direction, as in "Orders_Send_In", so that operations of the same
// name in two interfaces keep separate messages. writePortTypes() calls it again to refer to them.
QString messageName(const InterfaceRegistration& r, const QString& op, bool in)
{
    return QStringLiteral("%1_%2_%3")
        .arg(r.info->name, op, in ? QStringLiteral("In") : QStringLiteral("Out"));
}

void writeWrapperPart(WsdlDocument& d, const OperationInfo& op, bool in)
{
    QXmlStreamWriter& w = d.writer();
    w.writeStartElement(xml::Wsdl, QStringLiteral("part"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("parameters"));
    // The element named here is the one WsdlTypesSection::wrapperElements() declares: the
    // operation's name, with "Response" added for the output.
    w.writeAttribute(
        QStringLiteral("element"),
        d.qname(d.targetNamespace(), in ? op.name : op.name + QStringLiteral("Response")));
    w.writeEndElement();
}

void writeParameterParts(WsdlDocument& d, const InterfaceRegistration& i, const OperationInfo& op,
                         bool in)
{
    QXmlStreamWriter& w = d.writer();
    // The parts follow the order of the message shape's members. A class, array or enumeration
    // that is not registered makes typeName() throw SoapError, which leaves the output unfinished.
    const MessageShape shape(i, op.name);
    for (const MemberInfo& m : (in ? shape.request() : shape.response()).ownMembers) {
        w.writeStartElement(xml::Wsdl, QStringLiteral("part"));
        w.writeAttribute(QStringLiteral("name"), m.name);
        w.writeAttribute(QStringLiteral("type"), d.typeName(m.kind, m.type));
        w.writeEndElement();
    }
}

void writeMessage(WsdlDocument& d, const InterfaceRegistration& i, const OperationInfo& op, bool in)
{
    QXmlStreamWriter& w = d.writer();
    w.writeStartElement(xml::Wsdl, QStringLiteral("message"));
    w.writeAttribute(QStringLiteral("name"), messageName(i, op.name, in));
    // A document message keeps its part even when the parameters are unknown, since the part names
    // just the wrapper, whose schema type then holds a wildcard.
    if (i.isDocument())
        writeWrapperPart(d, op, in);
    else if (op.paramsKnown)
        // Parameters left to the remote service's schema leave the message without parts.
        writeParameterParts(d, i, op, in);
    w.writeEndElement();
}

void writeBindingOperation(WsdlDocument& d, const InterfaceRegistration& i, const OperationInfo& op)
{
    QXmlStreamWriter& w = d.writer();
    w.writeStartElement(xml::Wsdl, QStringLiteral("operation"));
    w.writeAttribute(QStringLiteral("name"), op.name);
    // writeEmptyElement() leaves the tag open for attributes and the next write closes it, so it
    // takes no writeEndElement().
    w.writeEmptyElement(xml::WsdlSoap, QStringLiteral("operation"));
    w.writeAttribute(QStringLiteral("soapAction"), i.soapAction(op.name));
    for (const QString& direction : {QStringLiteral("input"), QStringLiteral("output")}) {
        w.writeStartElement(xml::Wsdl, direction);
        w.writeEmptyElement(xml::WsdlSoap, QStringLiteral("body"));
        if (i.isDocument()) {
            w.writeAttribute(QStringLiteral("use"), QStringLiteral("literal"));
        } else {
            // An RPC call has no wrapper element in the schema, so the namespace of its call
            // element is given here.
            w.writeAttribute(QStringLiteral("use"), QStringLiteral("encoded"));
            w.writeAttribute(QStringLiteral("namespace"), i.ns);
            w.writeAttribute(QStringLiteral("encodingStyle"), xml::Encoding);
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

} // namespace

void writeMessages(WsdlDocument& document, const Interfaces& interfaces)
{
    for (const InterfaceRegistration* i : interfaces)
        for (const OperationInfo& op : i->info->operations)
            for (bool in : {true, false})
                writeMessage(document, *i, op, in);
}

void writePortTypes(WsdlDocument& document, const Interfaces& interfaces)
{
    QXmlStreamWriter& w = document.writer();
    const QString& tns = document.targetNamespace();
    for (const InterfaceRegistration* i : interfaces) {
        w.writeStartElement(xml::Wsdl, QStringLiteral("portType"));
        w.writeAttribute(QStringLiteral("name"), i->info->name);
        for (const OperationInfo& op : i->info->operations) {
            w.writeStartElement(xml::Wsdl, QStringLiteral("operation"));
            w.writeAttribute(QStringLiteral("name"), op.name);
            // Input before output marks a request-response operation in WSDL 1.1; the reverse
            // order would mean solicit-response.
            w.writeEmptyElement(xml::Wsdl, QStringLiteral("input"));
            w.writeAttribute(QStringLiteral("message"),
                             document.qname(tns, messageName(*i, op.name, true)));
            w.writeEmptyElement(xml::Wsdl, QStringLiteral("output"));
            w.writeAttribute(QStringLiteral("message"),
                             document.qname(tns, messageName(*i, op.name, false)));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
}

void writeBindings(WsdlDocument& document, const Interfaces& interfaces)
{
    QXmlStreamWriter& w = document.writer();
    for (const InterfaceRegistration* i : interfaces) {
        w.writeStartElement(xml::Wsdl, QStringLiteral("binding"));
        // writeService() refers to the binding by this name, and the type attribute below has to
        // match the port type's name.
        w.writeAttribute(QStringLiteral("name"), i->info->name + QStringLiteral("Binding"));
        w.writeAttribute(QStringLiteral("type"),
                         document.qname(document.targetNamespace(), i->info->name));
        w.writeEmptyElement(xml::WsdlSoap, QStringLiteral("binding"));
        w.writeAttribute(QStringLiteral("style"),
                         i->isDocument() ? QStringLiteral("document") : QStringLiteral("rpc"));
        w.writeAttribute(QStringLiteral("transport"), xml::Http);
        for (const OperationInfo& op : i->info->operations)
            writeBindingOperation(document, *i, op);
        w.writeEndElement();
    }
}

void writeService(WsdlDocument& document, const QString& serviceName, const Interfaces& interfaces,
                  const QString& location)
{
    QXmlStreamWriter& w = document.writer();
    w.writeStartElement(xml::Wsdl, QStringLiteral("service"));
    w.writeAttribute(QStringLiteral("name"), serviceName);
    for (const InterfaceRegistration* i : interfaces) {
        w.writeStartElement(xml::Wsdl, QStringLiteral("port"));
        w.writeAttribute(QStringLiteral("name"), i->info->name + QStringLiteral("Port"));
        w.writeAttribute(
            QStringLiteral("binding"),
            document.qname(document.targetNamespace(), i->info->name + QStringLiteral("Binding")));
        w.writeEmptyElement(xml::WsdlSoap, QStringLiteral("address"));
        // The ports share one location, so it is the binding, not the address, that tells them
        // apart.
        w.writeAttribute(QStringLiteral("location"), location);
        w.writeEndElement();
    }
    w.writeEndElement();
}

} // namespace soap::wsdl
