/*
 * Compares the WSDL text written for one small interface, byte for byte, with literals, in the RPC
 * style and in the document style. A Service fills a type registry and an interface registry; its
 * section() opens a document, lets a callback run one section writer, closes the document and
 * returns what lies between the definitions tags. Indentation and the prefixes ns1 and ns2 are
 * part of the comparison, so a change in layout or in the numbering of prefixes fails here. The
 * sections refer to one another by name, and the literals of the different tests have to agree on
 * those names.
 */
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "platform/soap/WsdlDocument.h"
#include "platform/soap/WsdlSections.h"
#include "platform/soap/WsdlTypesSection.h"

#include <QTest>

#include <functional>

using namespace soap;

namespace {

// The expected texts bind this namespace to ns1 and TypesNs to ns2. They spell both URNs out, so a
// change here has to be made there as well.
const QString ServiceNs = QStringLiteral("urn:Stock");
const QString TypesNs = QStringLiteral("urn:Stock.Types");

// Fields of MemberInfo that are not set here keep their defaults.
MemberInfo member(const QString& name, Kind kind, int flags)
{
    MemberInfo m;
    m.name = name;
    m.kind = kind;
    m.flags = flags;
    return m;
}

/// One interface with one operation that takes a struct and a whole number, in the RPC style
/// or in the document style.
struct Service
{
    // The two styles share the struct, the operation and the names. The flag only adds an invoke
    // option at the end, so a difference between two outputs comes from the style alone.
    explicit Service(bool document)
    {
        // The two members cover both cases of the flags: Code comes out with minOccurs="0" and
        // nillable="true", while Heads, with flags 0, gets neither attribute.
        lot.ownMembers = {member(QStringLiteral("Code"), Kind::String,
                                 MemberFlag::Optional | MemberFlag::Nillable),
                          member(QStringLiteral("Heads"), Kind::Int, 0)};
        // The same unit name is given to WsdlTypesSection in section().
        types.setUnit(QStringLiteral("Stock"));
        // The class goes by Lot2 in the code and by Lot in the schema. The expected texts contain
        // only Lot, which shows that the external name is the one written.
        types.registerXSClass(&lot, TypesNs, QStringLiteral("Lot2"), QStringLiteral("Lot"));

        info.name = QStringLiteral("IStock");
        OperationInfo weigh;
        weigh.name = QStringLiteral("Weigh");
        ParamInfo lotParam;
        lotParam.name = QStringLiteral("lot");
        lotParam.kind = Kind::Class;
        lotParam.type = &lot;
        ParamInfo heads;
        heads.name = QStringLiteral("heads");
        heads.kind = Kind::Int;
        weigh.params = {lotParam, heads};
        // The result gets a kind but no name here; the expected texts call it "return".
        weigh.resultKind = Kind::Decimal;
        info.operations.push_back(weigh);
        registry.registerInterface(&info, ServiceNs, QStringLiteral("utf-8"), {}, {});
        // The placeholder is filled in per operation: for Weigh the binding shows
        // soapAction="urn:Stock#Weigh".
        registry.registerDefaultSOAPAction(&info, QStringLiteral("urn:Stock#%operationName%"));
        // Without this option the interface is described in the RPC style.
        if (document)
            registry.registerInvokeOptions(&info, InvokeOption::Document);
        // The address of info is the key under which the calls above registered the interface, so
        // the lookup has to use the same object.
        interfaces = {registry.find(&info)};
    }

    /// What `write` puts inside the definitions element. The types are gathered before the
    /// document opens, as WsdlWriter does, so that the prefixes are those of a whole document.
    QByteArray section(const std::function<void(WsdlDocument&, WsdlTypesSection&)>& write) const
    {
        // The document writes through this address, so the array is declared before it and is read
        // only after close().
        QByteArray out;
        WsdlDocument document(types, ServiceNs, &out);
        WsdlTypesSection typesSection(types, interfaces, QStringLiteral("Stock"), document);
        document.open(QStringLiteral("StockService"));
        write(document, typesSection);
        document.close();
        // This relies on the opening tag standing on one line: the section starts just after the
        // first line break that follows it. If that break is at byte 400 and the closing tag
        // starts at byte 900, mid(401, 499) is returned, with the first line's indentation and the
        // last line break kept.
        const qsizetype start = out.indexOf('\n', out.indexOf("<wsdl:definitions")) + 1;
        return out.mid(start, out.lastIndexOf("</wsdl:definitions>") - start);
    }

    // The members refer to one another: types and registry are given the addresses of lot and
    // info, the struct parameter points at lot, and interfaces holds a pointer obtained from
    // registry. A copy of a Service would still point into the original, so each test builds its
    // own in place.
    ClassInfo lot{QStringLiteral("Lot2")};
    RemotableTypeRegistry types;
    InterfaceInfo info;
    InvokableRegistry registry;
    QList<const InterfaceRegistration*> interfaces;
};

// Stops before elementFormDefault, the attribute of this tag that differs between the styles. The
// wrapper schema of the document style cannot use it, as its targetNamespace is urn:Stock.
const QByteArray SchemaHead =
    "  <xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:ns1=\"urn:Stock\" "
    "xmlns:ns2=\"urn:Stock.Types\" targetNamespace=\"urn:Stock.Types\" ";

} // namespace

// Types, messages and bindings are checked once per style; the port type and the service are
// checked for an RPC Service only.
class WsdlSectionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before typesSection() and then calls that once per row. QFETCH there finds
    // the values by column name, so names and types have to match on both sides.
    void typesSection_data()
    {
        QTest::addColumn<bool>("document");
        QTest::addColumn<QByteArray>("expected");
        // RPC: members are unqualified, and the service's namespace has no schema.
        QTest::newRow("rpc") << false
                             << " <wsdl:types>\n" + SchemaHead +
                                    "elementFormDefault=\"unqualified\">\n"
                                    "   <xsd:complexType name=\"Lot\">\n"
                                    "    <xsd:sequence>\n"
                                    "     <xsd:element name=\"Code\" type=\"xsd:string\" "
                                    "minOccurs=\"0\" nillable=\"true\" form=\"unqualified\"/>\n"
                                    "     <xsd:element name=\"Heads\" type=\"xsd:int\" "
                                    "form=\"unqualified\"/>\n"
                                    "    </xsd:sequence>\n"
                                    "   </xsd:complexType>\n"
                                    "  </xsd:schema>\n"
                                    " </wsdl:types>\n";
        // Document: qualified members, and a schema of wrappers that imports the types.
        QTest::newRow("document")
            << true
            << " <wsdl:types>\n"
               "  <xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
               "xmlns:ns1=\"urn:Stock\" xmlns:ns2=\"urn:Stock.Types\" "
               "targetNamespace=\"urn:Stock\" "
               "elementFormDefault=\"qualified\">\n"
               "   <xsd:import namespace=\"urn:Stock.Types\"/>\n"
               "   <xsd:element name=\"Weigh\">\n"
               "    <xsd:complexType>\n"
               "     <xsd:sequence>\n"
               "      <xsd:element name=\"lot\" type=\"ns2:Lot\" minOccurs=\"0\"/>\n"
               "      <xsd:element name=\"heads\" type=\"xsd:int\" minOccurs=\"0\"/>\n"
               "     </xsd:sequence>\n"
               "    </xsd:complexType>\n"
               "   </xsd:element>\n"
               "   <xsd:element name=\"WeighResponse\">\n"
               "    <xsd:complexType>\n"
               "     <xsd:sequence>\n"
               "      <xsd:element name=\"return\" type=\"xsd:decimal\" minOccurs=\"0\"/>\n"
               "     </xsd:sequence>\n"
               "    </xsd:complexType>\n"
               "   </xsd:element>\n"
               "  </xsd:schema>\n" +
                   SchemaHead +
                   "elementFormDefault=\"qualified\">\n"
                   "   <xsd:import namespace=\"urn:Stock\"/>\n"
                   "   <xsd:complexType name=\"Lot\">\n"
                   "    <xsd:sequence>\n"
                   "     <xsd:element name=\"Code\" type=\"xsd:string\" minOccurs=\"0\" "
                   "nillable=\"true\"/>\n"
                   "     <xsd:element name=\"Heads\" type=\"xsd:int\"/>\n"
                   "    </xsd:sequence>\n"
                   "   </xsd:complexType>\n"
                   "  </xsd:schema>\n"
                   " </wsdl:types>\n";
    }
    void typesSection()
    {
        QFETCH(bool, document);
        QFETCH(QByteArray, expected);
        const Service service(document);
        // The callback ignores the document because the types section was already given it when
        // section() built both.
        QCOMPARE(service.section([](WsdlDocument&, WsdlTypesSection& types) { types.write(); }),
                 expected);
    }

    void messagesSection_data()
    {
        QTest::addColumn<bool>("document");
        QTest::addColumn<QByteArray>("expected");
        // In RPC each parameter is a part of its own with a type: the struct through ns2, the
        // whole number as xsd:int.
        QTest::newRow("rpc") << false
                             << QByteArray(" <wsdl:message name=\"IStock_Weigh_In\">\n"
                                           "  <wsdl:part name=\"lot\" type=\"ns2:Lot\"/>\n"
                                           "  <wsdl:part name=\"heads\" type=\"xsd:int\"/>\n"
                                           " </wsdl:message>\n"
                                           " <wsdl:message name=\"IStock_Weigh_Out\">\n"
                                           "  <wsdl:part name=\"return\" type=\"xsd:decimal\"/>\n"
                                           " </wsdl:message>\n");
        // In the document style a message has a single part that points at an element. Those
        // elements, Weigh and WeighResponse, are the wrappers that the document row of
        // typesSection_data() expects in the ns1 schema.
        QTest::newRow("document")
            << true
            << QByteArray(" <wsdl:message name=\"IStock_Weigh_In\">\n"
                          "  <wsdl:part name=\"parameters\" element=\"ns1:Weigh\"/>\n"
                          " </wsdl:message>\n"
                          " <wsdl:message name=\"IStock_Weigh_Out\">\n"
                          "  <wsdl:part name=\"parameters\" element=\"ns1:WeighResponse\"/>\n"
                          " </wsdl:message>\n");
    }
    void messagesSection()
    {
        QFETCH(bool, document);
        QFETCH(QByteArray, expected);
        const Service service(document);
        // Capturing by reference is enough, as section() runs the callback before it returns.
        QCOMPARE(service.section([&](WsdlDocument& d, WsdlTypesSection&) {
            wsdl::writeMessages(d, service.interfaces);
        }),
                 expected);
    }

    // The input and output name their messages as messagesSection() expects them: interface,
    // operation and direction joined by underscores, as in IStock_Weigh_In.
    void portTypeSection()
    {
        const Service service(false);
        QCOMPARE(service.section([&](WsdlDocument& d, WsdlTypesSection&) {
            wsdl::writePortTypes(d, service.interfaces);
        }),
                 QByteArray(" <wsdl:portType name=\"IStock\">\n"
                            "  <wsdl:operation name=\"Weigh\">\n"
                            "   <wsdl:input message=\"ns1:IStock_Weigh_In\"/>\n"
                            "   <wsdl:output message=\"ns1:IStock_Weigh_Out\"/>\n"
                            "  </wsdl:operation>\n"
                            " </wsdl:portType>\n"));
    }

    // The rows hold only what depends on the style; the text around it stands once in
    // bindingSection(). An encoded body names the namespace and the encoding style, a literal one
    // neither.
    void bindingSection_data()
    {
        QTest::addColumn<bool>("document");
        QTest::addColumn<QByteArray>("style");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("rpc") << false << QByteArray("rpc")
                             << QByteArray("<soap:body use=\"encoded\" namespace=\"urn:Stock\" "
                                           "encodingStyle=\"http://schemas.xmlsoap.org/soap/"
                                           "encoding/\"/>");
        QTest::newRow("document") << true << QByteArray("document")
                                  << QByteArray("<soap:body use=\"literal\"/>");
    }
    void bindingSection()
    {
        QFETCH(bool, document);
        QFETCH(QByteArray, style);
        QFETCH(QByteArray, body);
        const Service service(document);
        // The operation has the same body for input and output, so the column is inserted twice.
        QCOMPARE(service.section([&](WsdlDocument& d, WsdlTypesSection&) {
            wsdl::writeBindings(d, service.interfaces);
        }),
                 " <wsdl:binding name=\"IStockBinding\" type=\"ns1:IStock\">\n"
                 "  <soap:binding style=\"" +
                     style +
                     "\" transport=\"http://schemas.xmlsoap.org/soap/http\"/>\n"
                     "  <wsdl:operation name=\"Weigh\">\n"
                     "   <soap:operation soapAction=\"urn:Stock#Weigh\"/>\n"
                     "   <wsdl:input>\n"
                     "    " +
                     body +
                     "\n"
                     "   </wsdl:input>\n"
                     "   <wsdl:output>\n"
                     "    " +
                     body +
                     "\n"
                     "   </wsdl:output>\n"
                     "  </wsdl:operation>\n"
                     " </wsdl:binding>\n");
    }

    // Port and binding take their names from the interface with a suffix. IStockBinding has to be
    // the name that bindingSection() expects, or the port would refer to nothing.
    void serviceSection()
    {
        const Service service(false);
        QCOMPARE(service.section([&](WsdlDocument& d, WsdlTypesSection&) {
            wsdl::writeService(d, QStringLiteral("StockService"), service.interfaces,
                               QStringLiteral("http://example.invalid/stock"));
        }),
                 QByteArray(" <wsdl:service name=\"StockService\">\n"
                            "  <wsdl:port name=\"IStockPort\" binding=\"ns1:IStockBinding\">\n"
                            "   <soap:address location=\"http://example.invalid/stock\"/>\n"
                            "  </wsdl:port>\n"
                            " </wsdl:service>\n"));
    }
};

// This main creates a QCoreApplication without a GUI, enough for tests that only compare text. The
// moc file is included below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(WsdlSectionsTest)
#include "test_wsdl_sections.moc"
