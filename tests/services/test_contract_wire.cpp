/*
 * Sends messages built from the registered contracts through MessageWriter and reads them back
 * with MessageReader, checking the XML text as well as the values. A MessageShape supplies the
 * argument or result class of one operation, a Remotable of that class is filled by member name,
 * and the writer and reader find namespaces and item names through the type registry. The cases
 * cover a single object, document-literal and RPC-encoded messages, the unqualified payment card
 * format, and the refusal of types whose members are not known. Registration is done once for the
 * whole run, as the tests only read it.
 */
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/MessageReader.h"
#include "platform/soap/MessageShape.h"
#include "platform/soap/MessageWriter.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "platform/soap/SoapError.h"
#include "services/Contracts.h"

#include <QTest>

using namespace soap;

namespace {

// The common start of the data contract namespaces; the tests append the rest, such as
// Dominio.ObjetosDeValor.WebService.Carga.
const QString Dc = QStringLiteral("http://schemas.datacontract.org/2004/07/");

// The returned description belongs to its unit and can be used until cleanupTestCase() releases
// the units. The name must be that of a class, since the cast is not checked.
const ClassInfo& classOf(const QString& unitName, const QString& className)
{
    for (const auto& u : services::contractUnits())
        if (u->name() == unitName)
            return *static_cast<const ClassInfo*>(u->type(className)->info.get());
    throw std::runtime_error("no unit " + unitName.toStdString());
}

// The name must be that of a registered interface, because the result of the lookup is
// dereferenced directly.
const InterfaceRegistration& registered(const QString& name)
{
    return *InvokableRegistry::instance().find(name);
}

/// The text between the first `<tag` and the end of the document, for order checks.
qsizetype at(const QString& text, const QString& tag)
{
    // Gives the position of the tag, or -1 if it does not occur. The closing bracket is part of
    // the search, so "ns1:Valor" does not match ValorFrete, and a tag with attributes has to be
    // passed with them.
    return text.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
}

} // namespace

class ContractWireTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { services::registerAll(); }
    void cleanupTestCase() { services::releaseAll(); }

    void notaFiscalIsWrittenAndReadBack()
    {
        const ClassInfo& element = classOf("WSCargas", "NotaFiscal");
        const ClassInfo& pessoa = classOf("WSCargas", "Pessoa2");
        const ClassInfo& produto = classOf("WSCargas", "Produto3");
        // The element class adds its own name and takes its members from the type class, so
        // members() yields 15 through the parent.
        QCOMPARE(element.parent, &classOf("WSCargas", "NotaFiscal4"));
        QCOMPARE(element.members().size(), std::size_t(15));

        Remotable nota(element);
        nota.setString("Chave", "35240112345678000190550010000012341000012345");
        nota.setDateTime("DataEmissao",
                         std::make_unique<XSDateTime>(QStringLiteral("2024-01-15T09:30:00")));
        // Assigning null is different from not assigning: the member counts as stored and is
        // written as nil, while Emitente, left alone, does not appear at all. The zero and the
        // false below are likewise assigned values and must be written.
        nota.setObject("Destinatario", nullptr);
        nota.setInteger("Numero", 0);
        // Decimals are built from text and compared as text after reading, so every digit of
        // 15000.125 has to survive without a detour through floating point.
        nota.setDecimal("Peso", std::make_unique<XSDecimal>(QStringLiteral("15000.125")));
        nota.setBoolean("PossuiCTe", false);
        nota.setObjectArray("Produtos", {});
        nota.setEnumeration("TipoOperacaoNotaFiscal", "Saida");
        nota.setDecimal("Valor", std::make_unique<XSDecimal>(QStringLiteral("123456789.99")));

        const QString carga = Dc + "Dominio.ObjetosDeValor.WebService.Carga";
        const QByteArray xml = MessageWriter(RemotableTypeRegistry::instance())
                                   .object(nota, carga, QStringLiteral("NotaFiscal"));
        const QString text = QString::fromUtf8(xml);
        // Assigned members only, in schema order; a null data contract and an empty array as
        // nil; enumeration and decimals as their text.
        QStringList expected{"ns1:Chave",
                             "ns1:DataEmissao",
                             "ns1:Destinatario xsi:nil=\"true\"/",
                             "ns1:Numero",
                             "ns1:Peso",
                             "ns1:PossuiCTe",
                             "ns1:Produtos xsi:nil=\"true\"/",
                             "ns1:TipoOperacaoNotaFiscal",
                             "ns1:Valor"};
        // Starting at -1 makes a missing first tag fail too, since at() then returns -1, which is
        // not greater. After that each tag must come later than the one before, which checks
        // presence and order in one step.
        qsizetype last = -1;
        for (const QString& tag : expected) {
            QVERIFY2(at(text, tag) > last, qPrintable(tag + "\n" + text));
            last = at(text, tag);
        }
        // Searches for the bare names, so neither an element with a value nor one marked nil may
        // be present for a member that was not assigned.
        for (const char* absent : {"Emitente", "PossuiNFS", "Serie", "ValorFrete", "Volumes"})
            QVERIFY2(!text.contains(QLatin1String(absent)), absent);
        QVERIFY(text.contains("<ns1:Numero>0</ns1:Numero>"));
        QVERIFY(text.contains("<ns1:TipoOperacaoNotaFiscal>Saida</ns1:TipoOperacaoNotaFiscal>"));
        QVERIFY(text.contains("<ns1:Valor>123456789.99</ns1:Valor>"));

        const auto back = MessageReader(RemotableTypeRegistry::instance())
                              .object(xml, element, carga, QStringLiteral("NotaFiscal"));
        QCOMPARE(back->decimal("Peso")->text(), QStringLiteral("15000.125"));
        // The difference between null and unassigned survives the round trip: Destinatario is
        // stored without an object, Emitente is not stored.
        QVERIFY(back->isStored("Destinatario") && !back->object("Destinatario"));
        QVERIFY(!back->isStored("Emitente"));
        QCOMPARE(back->enumeration("TipoOperacaoNotaFiscal"), QStringLiteral("Saida"));

        // The people and products of an invoice have members only the remote schema gives, so
        // a message that holds one is refused rather than half read.
        QVERIFY(!pessoa.membersKnown && !produto.membersKnown);
        // The object is empty, but its class has no known members, and that alone must make the
        // writer refuse the message.
        nota.setObject("Emitente", std::make_unique<Remotable>(pessoa));
        QVERIFY_THROWS_EXCEPTION(SoapError, MessageWriter(RemotableTypeRegistry::instance())
                                                .object(nota, carga, QStringLiteral("NotaFiscal")));
        // Puts one product in place of the nil array to test the reader in the same way. The text
        // replaced must match the writer's output exactly, or the message would stay as it was and
        // be read without an error.
        const QByteArray withProduct =
            QString(text)
                .replace("<ns1:Produtos xsi:nil=\"true\"/>",
                         "<ns1:Produtos><ns3:Produto xmlns:ns3=\"" + Dc +
                             "Dominio.ObjetosDeValor.Embarcador.Pedido\"/></ns1:Produtos>")
                .toUtf8();
        QVERIFY_THROWS_EXCEPTION(SoapError, MessageReader(RemotableTypeRegistry::instance())
                                                .object(withProduct, element, carga, "NotaFiscal"));
    }

    void aDocumentLiteralRequestWithAnArrayAndANil()
    {
        // The shape is built from the interface and one operation; its request() gives the class
        // whose members are the operation's parameters.
        const MessageShape shape(registered("INFe"), QStringLiteral("EnvioNFeColeta"));
        Remotable arguments(shape.request());
        arguments.setString("numeroOS", "OS-1");
        arguments.setString("numeroContainer", "MSKU1234567");
        arguments.setDecimal("taraContainer",
                             std::make_unique<XSDecimal>(QStringLiteral("2200.5")));
        arguments.setScalarArray("listaLacres", {QStringLiteral("L1"), QStringLiteral("L2")});
        // An empty array is written as nil and not as an empty element, and it comes back as an
        // empty list, so the two states are not told apart after reading.
        arguments.setScalarArray("listaChaves", {});
        const QByteArray xml =
            MessageWriter(RemotableTypeRegistry::instance()).request(shape, arguments);
        const QString text = QString::fromUtf8(xml);
        const QString service = registered("INFe").ns;
        QVERIFY2(text.contains(QStringLiteral("<ns1:EnvioNFeColeta>")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("xmlns:ns1=\"%1\"").arg(service)));
        // Items of an array of strings are in the serialization-arrays namespace.
        QVERIFY(text.contains(
            "xmlns:ns2=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\""));
        // The list element is in the service namespace and its items in another, so two prefixes
        // occur inside one parameter.
        QVERIFY(text.contains("<ns1:listaLacres><ns2:string>L1</ns2:string><ns2:string>L2</"
                              "ns2:string></ns1:listaLacres>"));
        QVERIFY(text.contains("<ns1:listaChaves xsi:nil=\"true\"/>"));
        QVERIFY(text.contains("<ns1:taraContainer>2200.5</ns1:taraContainer>"));
        QCOMPARE(registered("INFe").soapAction("EnvioNFeColeta"), service + "INFe/EnvioNFeColeta");

        const auto back = MessageReader(RemotableTypeRegistry::instance()).request(shape, xml);
        QCOMPARE(back->scalarArray("listaLacres"), (QVariantList{"L1", "L2"}));
        QVERIFY(back->scalarArray("listaChaves").isEmpty());
        QCOMPARE(back->decimal("taraContainer")->text(), QStringLiteral("2200.5"));
    }

    void anRpcEncodedResponseWithTheLookupStructures()
    {
        const MessageShape shape(registered("ISDMCep"), QStringLiteral("ConsultaCep"));
        const ClassInfo& cep = classOf("WS_CEP", "CepStruct");
        Remotable results(shape.response());
        std::vector<std::unique_ptr<Remotable>> rows;
        for (const char* code : {"01001000", "01002000"}) {
            auto row = std::make_unique<Remotable>(cep);
            // Just three members are set for each row. The others are required ones, so the writer
            // fills them in as empty elements, as the bairro check below shows.
            row->setString("cod_munic", "3550308");
            row->setString("cep", code);
            row->setString("uf", "SP");
            rows.push_back(std::move(row));
        }
        results.setObjectArray("return", std::move(rows));
        const QByteArray xml =
            MessageWriter(RemotableTypeRegistry::instance()).response(shape, results);
        const QString text = QString::fromUtf8(xml);
        QVERIFY2(text.contains("<ns1:ConsultaCepResponse "
                               "soap:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"),
                 qPrintable(text));
        QVERIFY(text.contains("xmlns:ns1=\"urn:U_SDM-ISDMCep\""));
        QVERIFY(text.contains("xmlns:ns2=\"urn:ActionWebService\""));
        // The number in brackets is the count of rows, 2 here, and has to follow the size of the
        // array. The item type has the prefix of the structure's namespace, not that of the
        // interface.
        QVERIFY(text.contains(
            "<return xsi:type=\"soapenc:Array\" soapenc:arrayType=\"ns2:CepStruct[2]\">"));
        QVERIFY(text.contains("<CepStruct xsi:type=\"ns2:CepStruct\"><cod_munic "
                              "xsi:type=\"xsd:string\">3550308</cod_munic>"));
        // Required members are always written, empty ones included.
        QVERIFY(text.contains("<bairro xsi:type=\"xsd:string\"></bairro>"));

        const auto back = MessageReader(RemotableTypeRegistry::instance()).response(shape, xml);
        QCOMPARE(back->objectArray("return").size(), std::size_t(2));
        QCOMPARE(back->objectArray("return")[1]->string("cep"), QStringLiteral("01002000"));

        // A request with in-out variants: they travel typed and come back as such.
        const MessageShape records(registered("ISDM"), QStringLiteral("AS_GetRecords"));
        Remotable request(records.request());
        request.setString("ProviderName", "Notas");
        request.setInteger("Count", -1);
        // An invalid variant is written as nil, while the 7 below keeps its type on the way and is
        // read back as a number.
        request.setVariant("Params", QVariant());
        request.setVariant("OwnerData", QVariant(qlonglong(7)));
        const QByteArray call =
            MessageWriter(RemotableTypeRegistry::instance()).request(records, request);
        QVERIFY(QString::fromUtf8(call).contains("<Params xsi:nil=\"true\"/>"));
        const auto read = MessageReader(RemotableTypeRegistry::instance()).request(records, call);
        QCOMPARE(read->variant("OwnerData").toLongLong(), 7);
        // The parameter was never assigned, and reading it gives an empty string instead of an
        // error.
        QCOMPARE(read->string("CommandText"), QString());
    }

    void theKeyValueRequestOfThePaymentCard()
    {
        const ClassInfo& requestTO = classOf("WS_PamCard", "requestTO");
        const ClassInfo& fieldTO = classOf("WS_PamCard", "fieldTO");
        const MessageShape shape(registered("WSTransacional"), QStringLiteral("execute"));
        Remotable arguments(shape.request());
        // The request object is present without any fields, which must give an empty arg0 element.
        // Either way of writing an empty element is accepted.
        arguments.setObject("arg0", std::make_unique<Remotable>(requestTO));
        const MessageWriter writer(RemotableTypeRegistry::instance());
        QString text = QString::fromUtf8(writer.request(shape, arguments));
        QVERIFY2(text.contains("<arg0></arg0>") || text.contains("<arg0/>"), qPrintable(text));

        std::vector<std::unique_ptr<Remotable>> fields;
        for (const char* key : {"viagem.id", "viagem.cartao"}) {
            auto field = std::make_unique<Remotable>(fieldTO);
            field->setString("key", key);
            field->setString("value", "1");
            fields.push_back(std::move(field));
        }
        // Changes the object already held by the arguments, so the second call of the same writer
        // has to pick up the new content.
        arguments.object("arg0")->setObjectArray("fields", std::move(fields));
        const QByteArray xml = writer.request(shape, arguments);
        text = QString::fromUtf8(xml);
        // Each item is a "fields" element without namespace, with no wrapper around them.
        QVERIFY2(
            text.contains("<arg0><fields><key>viagem.id</key><value>1</value></fields><fields>"),
            qPrintable(text));
        const auto back = MessageReader(RemotableTypeRegistry::instance()).request(shape, xml);
        QCOMPARE(back->object("arg0")->objectArray("fields").size(), std::size_t(2));
        // A member missing from the message stays unstored after reading and is not filled with an
        // empty value.
        QVERIFY(!back->object("arg0")->isStored("context"));
    }

    // The contract leaves its elements unqualified, the items of the returned array too: they
    // are written so, and the service's answer in that form is read.
    void theKeyValueResponseOfThePaymentCard()
    {
        // Goes both ways from one expected fragment: the writer must produce it, and the reader
        // must accept it inside an envelope put together by hand.
        const ClassInfo& fieldTO = classOf("WS_PamCard", "fieldTO");
        const MessageShape shape(registered("WSTransacional"), QStringLiteral("execute"));
        Remotable results(shape.response());
        std::vector<std::unique_ptr<Remotable>> fields;
        auto field = std::make_unique<Remotable>(fieldTO);
        field->setString("key", "mensagem.codigo");
        field->setString("value", "0");
        fields.push_back(std::move(field));
        results.setObjectArray("return", std::move(fields));
        const QByteArray written =
            MessageWriter(RemotableTypeRegistry::instance()).response(shape, results);
        const QString items = "<return><fields><key>mensagem.codigo</key><value>0</value></fields>"
                              "</return>";
        QVERIFY2(QString::fromUtf8(written).contains(items), written.constData());

        // The envelope is written out by hand with its own prefix for the service namespace, so
        // the reader has to go by the namespace and not by a prefix the writer would choose.
        const QString answer =
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
            "<ns2:executeResponse xmlns:ns2=\"" +
            registered("WSTransacional").ns + "\">" + items +
            "</ns2:executeResponse></soap:Body></soap:Envelope>";
        const auto read =
            MessageReader(RemotableTypeRegistry::instance()).response(shape, answer.toUtf8());
        QCOMPARE(read->objectArray("return").size(), std::size_t(1));
        QCOMPARE(read->objectArray("return")[0]->string("key"), QStringLiteral("mensagem.codigo"));
    }

    void aTypeLeftToTheRemoteSchemaCannotBeSent()
    {
        const MessageShape shape(registered("INFe"), QStringLiteral("IntegrarNotaFiscal"));
        // Nothing is assigned, and the writer must still refuse: the reason lies in the parameter
        // types of the operation, not in a value.
        const Remotable arguments(shape.request());
        QVERIFY_THROWS_EXCEPTION(
            SoapError, MessageWriter(RemotableTypeRegistry::instance()).request(shape, arguments));
        // Here the refusal comes one step earlier. No shape can be built for this operation, so
        // callers must expect a SoapError from the constructor as well as from the writer.
        QVERIFY_THROWS_EXCEPTION(
            SoapError, MessageShape(registered("ICargas"), QStringLiteral("FecharCarga")));
    }
};

// Creates no application object, so tests added here cannot depend on an event loop. The moc
// include that follows is needed because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(ContractWireTest)
#include "test_contract_wire.moc"
