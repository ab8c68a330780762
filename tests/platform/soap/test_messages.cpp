/*
 * Runs the SOAP writer and reader against each other and feeds the reader broken input. In the
 * round trips a Remotable built from the fixture's contract is written to bytes, read back, and in
 * two of them written again to compare the bytes. The RPC tests also go through a registered
 * interface and a MessageShape, which turns an operation into a request object with the parameters
 * as members. The refusal tests start from hand-made or damaged XML and expect a SoapError. Tests
 * build their own contracts, so none depends on what another left behind.
 */
#include "SoapFixture.h"

#include "platform/soap/MessageReader.h"
#include "platform/soap/MessageShape.h"
#include "platform/soap/MessageWriter.h"
#include "platform/soap/SoapError.h"

#include <QRandomGenerator>
#include <QTest>

using namespace soap;
using soapfixture::Contract;

namespace {

// Sets the members of the order to values that are easy to lose on the way: accents, markup
// characters, long decimals, a null item and a null string. Reference stays unset, so messages
// made from this order also show how a required member without a value is written. The object is
// built on the contract's own descriptions, so the contract must outlive it.
std::unique_ptr<Remotable> fullOrder(const Contract& c)
{
    auto order = std::make_unique<Remotable>(c.orderElement);
    order->setInteger(QStringLiteral("Number"), 42);
    order->setBoolean(QStringLiteral("Active"), true);
    order->setString(QStringLiteral("Note"), QStringLiteral("Açougue & <frios>"));
    // Has 19 significant digits, more than a double can hold, so a detour through floating point
    // would change the text.
    order->setDecimal(QStringLiteral("Total"),
                      std::make_unique<XSDecimal>(QStringLiteral("98765432109876543.21")));
    order->setDateTime(QStringLiteral("Issued"),
                       std::make_unique<XSDateTime>(QStringLiteral("2024-03-01T10:20:30.5-03:00")));
    auto customer = std::make_unique<Remotable>(c.customer);
    customer->setString(QStringLiteral("Name"), QStringLiteral("Frigorífico"));
    order->setObject(QStringLiteral("Customer"), std::move(customer));
    std::vector<std::unique_ptr<Remotable>> items;
    auto item = std::make_unique<Remotable>(c.item);
    item->setString(QStringLiteral("Sku"), QStringLiteral("A-1"));
    item->setDecimal(QStringLiteral("Price"), std::make_unique<XSDecimal>(QStringLiteral("0.10")));
    items.push_back(std::move(item));
    // A null entry keeps its place in the array: it is written as a nil element and read back as a
    // null at index 1.
    items.push_back(nullptr);
    order->setObjectArray(QStringLiteral("Items"), std::move(items));
    // The second tag is a null string. Strings have no null on the wire, so it goes out as an
    // empty element and not as nil.
    order->setScalarArray(QStringLiteral("Tags"), {QStringLiteral("x"), QString()});
    order->setEnumeration(QStringLiteral("Direction"), QStringLiteral("Saida"));
    // Has no exact binary form. It is written with 17 significant digits, as 0.10000000000000001,
    // which is enough to get the same double back.
    order->setDouble(QStringLiteral("Weight"), 0.1);
    // Lies below the 32-bit minimum of -2147483648, so it only survives if Long members stay 64
    // bits wide throughout.
    order->setInteger(QStringLiteral("Revision"), -9000000000LL);
    return order;
}

/// An RPC-style interface with one operation taking an order and a count.
struct RpcService
{
    // The registry is asked for the interface by the address of info, so the service must not be
    // moved after construction. The contract must outlive it too, because the order parameter
    // points at the contract's class.
    explicit RpcService(const Contract& c, const QString& encoding = QStringLiteral("utf-8"))
    {
        info.name = QStringLiteral("IOrders");
        OperationInfo send;
        send.name = QStringLiteral("Send");
        ParamInfo order;
        order.name = QStringLiteral("order");
        order.kind = Kind::Class;
        // Declares the parameter as order, while the tests pass an object of orderElement. That is
        // accepted because orderElement is built on order, and both have the same XML name.
        order.type = &c.order;
        ParamInfo count;
        count.name = QStringLiteral("count");
        count.kind = Kind::Int;
        send.params = {order, count};
        send.resultKind = Kind::String;
        info.operations.push_back(send);
        registry.registerInterface(&info, QStringLiteral("urn:Orders"), encoding, {}, {});
        // The placeholder stands for the operation's name, so Send gets the action
        // urn:Orders#Send.
        registry.registerDefaultSOAPAction(&info, QStringLiteral("urn:Orders#%operationName%"));
    }
    InterfaceInfo info;
    InvokableRegistry registry;
};

// Stops right after the start tag, so a test appends the members it needs and then closes o:Order
// itself. The prefix p is there for elements in the wrong namespace, and xsi for nil.
const QByteArray Head = "<o:Order xmlns:o=\"http://example.invalid/orders\" "
                        "xmlns:p=\"http://example.invalid/people\" "
                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";

} // namespace

class MessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void anObjectIsWrittenInOrderAndReadBackWhole()
    {
        Contract c;
        const auto order = fullOrder(c);
        const MessageWriter writer(c.types);
        const QByteArray xml =
            writer.object(*order, soapfixture::OrdersNs, QStringLiteral("Order"));
        const QString text = QString::fromUtf8(xml);

        // Members in declaration order, each in its class's namespace; array items by their
        // registered name and in the array's namespace; null items as nil.
        qsizetype last = -1;
        // A missing element gives -1, which is not greater than last even on the first round, so
        // absence and wrong order both fail here. Reference is in the list although fullOrder
        // never sets it.
        for (const char* name : {"Number", "Active", "Note", "Total", "Issued", "Customer", "Items",
                                 "Tags", "Direction", "Weight", "Revision", "Reference"}) {
            const qsizetype at = text.indexOf(QStringLiteral("<ns1:%1").arg(QLatin1String(name)));
            QVERIFY2(at > last, name);
            last = at;
        }
        // The customer's class is registered in the people namespace, so its members get a second
        // prefix while the order's stay under ns1.
        QVERIFY(text.contains(QStringLiteral("<ns2:Name>Frigorífico</ns2:Name>")));
        QVERIFY(text.contains(QLatin1String("<ns1:Item xsi:nil=\"true\"/>")));
        QVERIFY(
            text.contains(QLatin1String("<ns1:string>x</ns1:string><ns1:string></ns1:string>")));
        QVERIFY(text.contains(QLatin1String("<ns1:Total>98765432109876543.21</ns1:Total>")));
        QVERIFY(text.contains(QLatin1String("<ns1:Weight>0.10000000000000001</ns1:Weight>")));

        // The caller names the class to create and the document element to expect. The reader does
        // not pick the class from the message here.
        const auto back = MessageReader(c.types).object(xml, c.orderElement, soapfixture::OrdersNs,
                                                        QStringLiteral("Order"));
        QCOMPARE(back->decimal(QStringLiteral("Total"))->text(),
                 QStringLiteral("98765432109876543.21"));
        QCOMPARE(back->dateTime(QStringLiteral("Issued"))->text(),
                 QStringLiteral("2024-03-01T10:20:30.5-03:00"));
        QCOMPARE(back->string(QStringLiteral("Note")), QStringLiteral("Açougue & <frios>"));
        QCOMPARE(back->objectArray(QStringLiteral("Items")).size(), std::size_t(2));
        QVERIFY(!back->objectArray(QStringLiteral("Items"))[1]);
        QCOMPARE(back->real(QStringLiteral("Weight")), 0.1);
        // The reader marks a member as stored when its element was present. Without that mark, the
        // optional Weight would be missing from the second writing below.
        QVERIFY(back->isStored(QStringLiteral("Weight")));
        // Writing what was read gives the same message, byte for byte.
        QCOMPARE(writer.object(*back, soapfixture::OrdersNs, QStringLiteral("Order")), xml);
    }

    void anRpcMessageCarriesTypesByTheirXmlNames()
    {
        Contract c;
        RpcService service(c);
        // The lookup result is dereferenced directly, which holds because the RpcService
        // constructor has already registered the interface.
        const MessageShape shape(*service.registry.find(&service.info), QStringLiteral("Send"));
        // A request is an ordinary Remotable whose class comes from the shape, so arguments are
        // set by parameter name like any other member.
        Remotable arguments(shape.request());
        arguments.setObject(QStringLiteral("order"), fullOrder(c));
        arguments.setInteger(QStringLiteral("count"), 3);
        const QByteArray xml = MessageWriter(c.types).request(shape, arguments);
        const QString text = QString::fromUtf8(xml);

        // Suffixed classes travel under their XML names; elements are unqualified.
        QVERIFY2(text.contains(QLatin1String("<order xsi:type=\"ns2:Order\">")), qPrintable(text));
        QVERIFY(text.contains(QLatin1String("<Customer xsi:type=\"ns3:Person\">")));
        // The length counts null entries too: one real item and one null make Item[2]. The
        // prefixes are one higher than in a plain object message, since ns1 is taken by the
        // operation's element.
        QVERIFY(text.contains(
            QLatin1String("xsi:type=\"soapenc:Array\" soapenc:arrayType=\"ns2:Item[2]\"")));
        QVERIFY(text.contains(QLatin1String("<Item xsi:type=\"ns2:Item\">")));
        QVERIFY(text.contains(QLatin1String("<count xsi:type=\"xsd:int\">3</count>")));
        QVERIFY(text.contains(QLatin1String("<ns1:Send soap:encodingStyle=")));
        QVERIFY(!text.contains(QLatin1String("Order2")) && !text.contains(QLatin1String("Item3")));

        const auto back = MessageReader(c.types).request(shape, xml);
        QCOMPARE(back->integer(QStringLiteral("count")), 3);
        QCOMPARE(back->object(QStringLiteral("order"))->enumeration(QStringLiteral("Direction")),
                 QStringLiteral("Saida"));
        // Equal bytes show that the reader kept everything the writer needs, including which
        // members were set.
        QCOMPARE(MessageWriter(c.types).request(shape, *back), xml);
    }

    // The declaration and the bytes follow the interface's encoding; what it cannot hold goes
    // as a character reference, and the message reads back whole.
    void aMessageGoesInItsInterfacesEncoding_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("declaration");
        QTest::addColumn<QByteArray>("note");
        // UTF-8 can hold these characters directly, so the note appears in the message as it
        // stands, without references.
        QTest::newRow("utf-8") << "utf-8" << QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>)")
                               << QByteArray("Açougue € 🐂");
        // In Latin-1 the letter ç is the single byte E7, while the euro sign, U+20AC, becomes
        // decimal reference 8364. The animal lies outside the basic plane and must become one
        // reference, 128002, and not two for its surrogate halves.
        QTest::newRow("latin-1") << "ISO-8859-1"
                                 << QByteArray(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)")
                                 << QByteArray("A\xE7ougue &#8364; &#128002;");
    }

    void aMessageGoesInItsInterfacesEncoding()
    {
        QFETCH(QString, encoding);
        QFETCH(QByteArray, declaration);
        QFETCH(QByteArray, note);
        Contract c;
        RpcService service(c, encoding);
        const MessageShape shape(*service.registry.find(&service.info), QStringLiteral("Send"));
        Remotable arguments(shape.request());
        arguments.setObject(QStringLiteral("order"), fullOrder(c));
        // The request already owns the order, so the note is changed through the pointer it hands
        // out.
        arguments.object(QStringLiteral("order"))
            ->setString(QStringLiteral("Note"), QStringLiteral("Açougue € 🐂"));
        const QByteArray xml = MessageWriter(c.types).request(shape, arguments);
        QVERIFY2(xml.startsWith(declaration), xml.constData());
        // The opening tag carries an xsi:type attribute, so the search starts at its closing
        // bracket and covers the whole text of the element.
        QVERIFY2(xml.contains(">" + note + "</Note>"), xml.constData());
        const auto back = MessageReader(c.types).request(shape, xml);
        QCOMPARE(back->object(QStringLiteral("order"))->string(QStringLiteral("Note")),
                 QStringLiteral("Açougue € 🐂"));
    }

    void aNilMemberIsNullOrKeepsItsDefault_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("stored");
        // Objects, arrays, decimals and dates become null; a value member stays unspecified.
        QTest::newRow("object") << "Customer" << true;
        QTest::newRow("array of objects") << "Items" << true;
        QTest::newRow("array of strings") << "Tags" << true;
        QTest::newRow("decimal") << "Total" << true;
        QTest::newRow("date and time") << "Issued" << true;
        // Number, like Total and Issued above, is not nillable in the contract, yet the reader
        // takes xsi:nil for it. An integer has no null state, so the member just stays unset.
        QTest::newRow("whole number") << "Number" << false;
        QTest::newRow("string") << "Note" << false;
    }

    void aNilMemberIsNullOrKeepsItsDefault()
    {
        QFETCH(QString, member);
        QFETCH(bool, stored);
        const Contract c;
        const QByteArray xml = Head + "<o:" + member.toLatin1() + " xsi:nil=\"true\"/></o:Order>";
        const auto order = MessageReader(c.types).object(xml, c.orderElement, soapfixture::OrdersNs,
                                                         QStringLiteral("Order"));
        QCOMPARE(order->isStored(member), stored);
        // Null is only demanded where the row expects the member to be stored. For Number and Note
        // the check above is the whole test.
        QVERIFY(order->isNull(member) || !stored);
    }

    void badInputIsRefusedWithAClearError_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray() << "not well-formed";
        QTest::newRow("not well-formed") << Head + "<o:Number>1</o:Numbr></o:Order>"
                                         << "not well-formed";
        QTest::newRow("truncated") << Head + "<o:Number>1</o:Number>"
                                   << "not well-formed";
        QTest::newRow("unknown element") << Head + "<o:Colour>red</o:Colour></o:Order>"
                                         << "unknown element";
        // The local name is right and only the namespace differs, so this row fails if the reader
        // matches elements by local name alone.
        QTest::newRow("member of another namespace") << Head + "<p:Number>1</p:Number></o:Order>"
                                                     << "unknown element";
        // Both members are known and valid. Number comes before Active in the contract, so it can
        // no longer follow once Active has been read.
        QTest::newRow("out of order")
            << Head + "<o:Active>true</o:Active><o:Number>1</o:Number></o:Order>"
            << "out of order";
        QTest::newRow("repeated") << Head + "<o:Number>1</o:Number><o:Number>2</o:Number></o:Order>"
                                  << "out of order or repeated";
        QTest::newRow("decimal with comma") << Head + "<o:Total>1,50</o:Total></o:Order>"
                                            << "decimal";
        // The bad value sits two levels down, in an array item, to show that nested objects get
        // the same checks as the document element.
        QTest::newRow("decimal in a nested object")
            << Head + "<o:Items><o:Item><o:Price>NaN</o:Price></o:Item></o:Items></o:Order>"
            << "decimal";
        QTest::newRow("date not a date")
            << Head + "<o:Issued>2024-13-01T00:00:00</o:Issued></o:Order>"
            << "date and time";
        // This is 2 to the power 31, one more than the largest 32-bit integer, 2147483647.
        QTest::newRow("int too large") << Head + "<o:Number>2147483648</o:Number></o:Order>"
                                       << "whole number";
        QTest::newRow("boolean") << Head + "<o:Active>yes</o:Active></o:Order>"
                                 << "boolean";
        QTest::newRow("enumeration") << Head + "<o:Direction>Todos</o:Direction></o:Order>"
                                     << "value of";
        QTest::newRow("element inside a value") << Head + "<o:Number><o:x/></o:Number></o:Order>"
                                                << "not expected inside a value";
        QTest::newRow("text in a structure") << Head + "loose<o:Number>1</o:Number></o:Order>"
                                             << "unexpected text";
        QTest::newRow("wrong array item") << Head + "<o:Items><o:Thing/></o:Items></o:Order>"
                                          << "in the array";
        // The entity is declared but not used, so the refusal must come from the declaration
        // itself and not from expanding anything. It stands ahead of Head because XML only allows
        // it before the document element.
        QTest::newRow("entity expansion")
            << QByteArray("<!DOCTYPE o:Order [<!ENTITY a \"aaaaaaaaaa\">]>") + Head + "</o:Order>"
            << "document type declarations";
        QTest::newRow("second document element") << Head + "</o:Order><o:Order/>"
                                                 << "not well-formed";
        // Has the expected local name but no namespace, and the document element is checked for
        // both.
        QTest::newRow("wrong document element") << QByteArray("<Order/>") << "document element";
        QTest::newRow("multi-reference") << Head + "<o:Customer href=\"#id1\"/></o:Order>"
                                         << "multi-reference";
    }

    void badInputIsRefusedWithAClearError()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, error);
        Contract c;
        // Only SoapError is caught, so another exception type leaves the function and fails the
        // test. The rows give fragments of the message, which leaves the rest of its wording free
        // to change.
        try {
            MessageReader(c.types).object(xml, c.orderElement, soapfixture::OrdersNs,
                                          QStringLiteral("Order"));
            QFAIL("the message was accepted");
        } catch (const SoapError& e) {
            QVERIFY2(e.message().contains(error), qPrintable(e.message()));
        }
    }

    void nestingBeyondTheLimitIsRefused()
    {
        // A class that holds itself, nested deeper than any contract does.
        ClassInfo node(QStringLiteral("Node"));
        // The member points back at the class that holds it, so the description allows any depth
        // and only the reader's own limit can stop the nesting.
        node.ownMembers.push_back(soapfixture::member("Next", Kind::Class, soapfixture::O, &node));
        RemotableTypeRegistry types;
        types.registerXSClass(&node, soapfixture::OrdersNs, QStringLiteral("Node"), {});
        QByteArray xml = "<Node xmlns=\"http://example.invalid/orders\">";
        for (int i = 0; i < 10000; ++i)
            xml += "<Next>";
        QVERIFY_THROWS_EXCEPTION(
            SoapError,
            MessageReader(types).object(xml, node, soapfixture::OrdersNs, QStringLiteral("Node")));
    }

    // Damaged copies of a valid message are either read or refused with a SoapError; nothing
    // else may come out (a crash or another exception fails the run).
    void damagedMessagesNeverEscapeAsAnythingButSoapError()
    {
        Contract c;
        const QByteArray valid = MessageWriter(c.types).object(*fullOrder(c), soapfixture::OrdersNs,
                                                               QStringLiteral("Order"));
        const MessageReader reader(c.types);
        // The fixed seed gives the same damage on each run, so a failure can be repeated.
        QRandomGenerator random(20241215);
        int refused = 0;
        for (int round = 0; round < 3000; ++round) {
            QByteArray damaged = valid;
            const int edits = 1 + int(random.bounded(4));
            for (int e = 0; e < edits; ++e) {
                // Four edits remove at most 32 bytes in total, far fewer than the message has, so
                // the size is never zero and the index stays valid.
                const qsizetype at = random.bounded(damaged.size());
                switch (random.bounded(3)) {
                case 0:
                    // May produce any byte, including zero and sequences that are not valid UTF-8.
                    damaged[at] = char(random.bounded(256));
                    break;
                case 1:
                    damaged.remove(at, random.bounded(8) + 1);
                    break;
                default:
                    // Repeats up to 12 bytes from elsewhere in the message, which can duplicate
                    // parts of tags that look correct on their own.
                    damaged.insert(at, damaged.mid(random.bounded(damaged.size()), 12));
                    break;
                }
            }
            try {
                reader.object(damaged, c.orderElement, soapfixture::OrdersNs,
                              QStringLiteral("Order"));
            } catch (const SoapError&) {
                ++refused;
            }
        }
        // Some edits only touch text and leave a readable message, so not every round can be
        // refused. The threshold catches a reader that starts to accept damaged input.
        QVERIFY(refused > 2000);
    }
};

// The test class is declared in a .cpp file, so the generated moc code has to be included after
// it.
QTEST_APPLESS_MAIN(MessagesTest)
#include "test_messages.moc"
