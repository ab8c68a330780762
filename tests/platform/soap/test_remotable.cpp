/*
 * Checks what a Remotable looks after by itself: which members have been set, which values it
 * refuses, and when the objects it owns are destroyed. Written output serves as evidence for the
 * first, and traced subclasses that log their destruction for the last. That log is shared by the
 * whole file, so tests that read it clear it first. The remaining tests cover the text rules of
 * decimals and dates, and what the type and interface registries answer.
 */
#include "SoapFixture.h"

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/MessageWriter.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

#include <QTest>

using namespace soap;
using soapfixture::Contract;

namespace {

// Objects that note their destruction, to see what an owner destroys and in which order.
QStringList destructionLog;

// Owners hold this as a pointer to Remotable. The base destructor is virtual, so deleting through
// that pointer still reaches the logging here.
class TracedObject : public Remotable
{
public:
    TracedObject(const ClassInfo& info, QString tag) : Remotable(info), m_tag(std::move(tag)) {}
    ~TracedObject() override { destructionLog << m_tag; }

private:
    QString m_tag;
};

class TracedDecimal : public XSDecimal
{
public:
    // Any valid decimal text would do, as the tests look only at the tag.
    TracedDecimal(QString tag) : XSDecimal(QStringLiteral("1")), m_tag(std::move(tag)) {}
    ~TracedDecimal() override { destructionLog << m_tag; }

private:
    QString m_tag;
};

class TracedDateTime : public XSDateTime
{
public:
    TracedDateTime(QString tag) : m_tag(std::move(tag)) {}
    ~TracedDateTime() override { destructionLog << m_tag; }

private:
    QString m_tag;
};

// Takes objects of order and of orderElement alike, since both are written as the same document
// element.
QString written(const Contract& c, const Remotable& order)
{
    return QString::fromUtf8(
        MessageWriter(c.types).object(order, soapfixture::OrdersNs, QStringLiteral("Order")));
}

} // namespace

class RemotableTest : public QObject
{
    Q_OBJECT

private slots:
    void newObjectWritesOnlyRequiredMembers()
    {
        Contract c;
        Remotable order(c.orderElement);
        for (const char* m : {"Number", "Active", "Note", "Total", "Customer", "Items"})
            QVERIFY2(!order.isStored(m), qPrintable(m));
        // Revision is not optional, so it counts as stored before anything has been assigned, and
        // its default of 0 is written.
        QVERIFY(order.isStored(QStringLiteral("Revision")));
        const QString xml = written(c, order);
        QVERIFY2(!xml.contains(QLatin1String("Number")) && !xml.contains(QLatin1String("Note")) &&
                     !xml.contains(QLatin1String("Items")),
                 qPrintable(xml));
        QVERIFY(xml.contains(QLatin1String("<ns1:Revision>0</ns1:Revision>")));
        // A required nillable string is written even when empty: strings are never null.
        QVERIFY(xml.contains(QLatin1String("<ns1:Reference></ns1:Reference>")));
    }

    void everyWriteMarksTheMemberSpecified_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << "Number"
                              << "<ns1:Number>0</ns1:Number>";
        QTest::newRow("false") << "Active"
                               << "<ns1:Active>false</ns1:Active>";
        QTest::newRow("empty text") << "Note"
                                    << "<ns1:Note></ns1:Note>";
        QTest::newRow("null object, nillable") << "Customer"
                                               << "<ns1:Customer xsi:nil=\"true\"/>";
        // An empty array and a null one are the same to the writer: both come out as nil.
        QTest::newRow("empty array, nillable") << "Items"
                                               << "<ns1:Items xsi:nil=\"true\"/>";
        // Set to null but not nillable, so the message has no way to express it and the element is
        // left out. The empty expectation stands for that.
        QTest::newRow("null decimal, not nillable") << "Total"
                                                    << "";
    }

    void everyWriteMarksTheMemberSpecified()
    {
        QFETCH(QString, member);
        QFETCH(QString, expected);
        Contract c;
        Remotable order(c.order);
        // Setters are specific to a kind, so the member's name picks the one to call. The last
        // branch serves Total.
        if (member == QLatin1String("Number"))
            order.setInteger(member, 0);
        else if (member == QLatin1String("Active"))
            order.setBoolean(member, false);
        else if (member == QLatin1String("Note"))
            order.setString(member, QString());
        else if (member == QLatin1String("Customer"))
            order.setObject(member, nullptr);
        else if (member == QLatin1String("Items"))
            order.setObjectArray(member, {});
        else
            order.setDecimal(member, nullptr);
        // Holds for null and default values as well, because the flag records that a write
        // happened and not what was written.
        QVERIFY(order.isStored(member));
        const QString xml = written(c, order);
        if (expected.isEmpty())
            QVERIFY2(!xml.contains(member), qPrintable(xml));
        else
            QVERIFY2(xml.contains(expected), qPrintable(xml));
    }

    void theFlagIsNeverReset()
    {
        Contract c;
        Remotable order(c.order);
        order.setInteger(QStringLiteral("Number"), 7);
        // Going back to the default value does not undo the first write. A flag worked out by
        // comparing with zero would fail here.
        order.setInteger(QStringLiteral("Number"), 0);
        QVERIFY(order.isStored(QStringLiteral("Number")));
        QCOMPARE(order.integer(QStringLiteral("Number")), 0);
    }

    void wrongMembersAndValuesAreRefused()
    {
        Contract c;
        Remotable order(c.order);
        QVERIFY_THROWS_EXCEPTION(SoapError, order.setString(QStringLiteral("Nope"), QString()));
        QVERIFY_THROWS_EXCEPTION(SoapError, order.setString(QStringLiteral("Number"), QString()));
        QVERIFY_THROWS_EXCEPTION(
            SoapError, order.setEnumeration(QStringLiteral("Direction"), QStringLiteral("Todos")));
        // 2 to the power 40 fits the setter's 64-bit argument but not an Int member, so the range
        // is checked against the member's kind.
        QVERIFY_THROWS_EXCEPTION(SoapError, order.setInteger(QStringLiteral("Number"), 1LL << 40));
        // An object is checked against the member's class: an item is not a person, even though
        // both are Remotables.
        QVERIFY_THROWS_EXCEPTION(SoapError, order.setObject(QStringLiteral("Customer"),
                                                            std::make_unique<Remotable>(c.item)));
        // Two refused writes went to Number above. A value must be checked before the member is
        // marked, or a failed call would leave it stored.
        QVERIFY(!order.isStored(QStringLiteral("Number")));
    }

    void anElementClassAddsNoMemberAndSharesItsTypesName()
    {
        Contract c;
        QVERIFY(c.orderElement.ownMembers.empty());
        QCOMPARE(c.orderElement.members().size(), c.order.members().size());
        // These two lookups go by the address of the class and so tell the two registrations
        // apart. A lookup by namespace and name cannot.
        const TypeRegistration* type = c.types.find(&c.order);
        const TypeRegistration* element = c.types.find(&c.orderElement);
        QCOMPARE(element->uri, type->uri);
        QCOMPARE(element->xmlName(), type->xmlName());
        // Several classes under one namespace and name: the lookup answers the first.
        QCOMPARE(c.types.find(soapfixture::OrdersNs, QStringLiteral("Order")), type);
    }

    void destroyingAnAllNullObjectDestroysNothing()
    {
        Contract c;
        destructionLog.clear();
        {
            auto order = std::make_unique<Remotable>(c.order);
            order->setObject(QStringLiteral("Customer"), nullptr);
            // Makes three null entries, which the owner's destructor has to pass over.
            std::vector<std::unique_ptr<Remotable>> items(3);
            order->setObjectArray(QStringLiteral("Items"), std::move(items));
            order->setDecimal(QStringLiteral("Total"), nullptr);
        }
        QVERIFY(destructionLog.isEmpty());
    }

    // Items go first, by index: Item 1 with its price, then the null, which logs nothing, then
    // Item 3. The other members follow in declaration order: Total, Issued, Customer. A tag that
    // appeared twice would mean two owners.
    void ownedObjectsAreDestroyedOnceArraysFirst()
    {
        Contract c;
        destructionLog.clear();
        {
            auto order = std::make_unique<Remotable>(c.order);
            // Declared before the array, but destructionLog after its items.
            order->setDecimal(QStringLiteral("Total"), std::make_unique<TracedDecimal>("Total"));
            order->setDateTime(QStringLiteral("Issued"),
                               std::make_unique<TracedDateTime>("Issued"));
            order->setObject(QStringLiteral("Customer"),
                             std::make_unique<TracedObject>(c.customer, "Customer"));
            std::vector<std::unique_ptr<Remotable>> items;
            auto first = std::make_unique<TracedObject>(c.item, "Item 1");
            first->setDecimal(QStringLiteral("Price"), std::make_unique<TracedDecimal>("Price 1"));
            items.push_back(std::move(first));
            items.push_back(nullptr);
            items.push_back(std::make_unique<TracedObject>(c.item, "Item 3"));
            order->setObjectArray(QStringLiteral("Items"), std::move(items));
        }
        // An object notes itself before its own members go (its destructor body runs first).
        QCOMPARE(destructionLog,
                 (QStringList{"Item 1", "Price 1", "Item 3", "Total", "Issued", "Customer"}));
    }

    void assigningAnotherObjectDestroysTheOneItReplaces()
    {
        Contract c;
        destructionLog.clear();
        Remotable order(c.order);
        order.setObject(QStringLiteral("Customer"),
                        std::make_unique<TracedObject>(c.customer, "old"));
        order.setObject(QStringLiteral("Customer"),
                        std::make_unique<TracedObject>(c.customer, "new"));
        // The order is still alive at this point, so only the replaced customer has been logged.
        // The new one is logged when the test returns, which is why other tests clear the log
        // before they start.
        QCOMPARE(destructionLog, QStringList{"old"});
    }

    void decimalsKeepTheirText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Has 32 significant digits, about twice what a double can hold.
        QTest::newRow("beyond double precision") << "12345678901234567890.123456789012" << true;
        QTest::newRow("binary float trap") << "0.1" << true;
        QTest::newRow("signed, no integer part") << "-.5" << true;
        // The sign and the bare point must come back too: the text is kept as given and not
        // normalised to 7.
        QTest::newRow("trailing point") << "+7." << true;
        QTest::newRow("comma") << "1,5" << false;
        QTest::newRow("exponent") << "1e3" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only sign") << "-" << false;
        QTest::newRow("words") << "abc" << false;
    }

    void decimalsKeepTheirText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        if (!valid) {
            // Starts from a valid value to show that a refused text leaves the old one in place.
            XSDecimal d(QStringLiteral("3"));
            QVERIFY_THROWS_EXCEPTION(SoapError, d.setText(text));
            QCOMPARE(d.text(), QStringLiteral("3"));
            return;
        }
        QCOMPARE(XSDecimal(text).text(), text);
    }

    void dateTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("no zone") << "2024-02-29T23:59:59" << true;
        // Seven fraction digits are finer than milliseconds, so the text would be cut short if it
        // were rebuilt from a millisecond clock value.
        QTest::newRow("UTC with fraction") << "2024-01-31T08:00:00.1234567Z" << true;
        QTest::newRow("offset") << "2024-01-31T08:00:00-03:00" << true;
        // 2023 is not a leap year, while the first row uses the same day in 2024, which is.
        QTest::newRow("not a leap year") << "2023-02-29T00:00:00" << false;
        QTest::newRow("hour 24") << "2024-01-01T24:00:00" << false;
        QTest::newRow("date only") << "2024-01-01" << false;
        QTest::newRow("Brazilian text") << "31/01/2024 08:00:00" << false;
        // XML Schema limits zone offsets to 14 hours either way.
        QTest::newRow("offset too large") << "2024-01-01T00:00:00+15:00" << false;
    }

    void dateTimes()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        if (!valid) {
            // The braces matter: with parentheses the statement would declare a new variable
            // called text instead of constructing a value from it.
            QVERIFY_THROWS_EXCEPTION(SoapError, XSDateTime{text});
            return;
        }
        QCOMPARE(XSDateTime(text).text(), text);
    }

    void actionsAndReturnNamesFollowTheRegistrations()
    {
        InterfaceInfo info;
        info.name = QStringLiteral("IOrders");
        // The operations must be in place before methods are registered, because a name that is
        // not among them is refused, as Nope is below.
        info.operations.push_back({});
        info.operations.back().name = QStringLiteral("Send");
        info.operations.push_back({});
        info.operations.back().name = QStringLiteral("Cancel");
        InvokableRegistry registry;
        registry.registerInterface(&info, soapfixture::ServiceNs, QStringLiteral("utf-8"), {}, {});
        registry.registerDefaultSOAPAction(&info,
                                           soapfixture::ServiceNs + "IOrders/%operationName%");
        registry.registerMethodInfo(&info, QStringLiteral("Send"), {},
                                    OptionText::format({{"ReturnName", "SendResult"}}), 5);
        QVERIFY_THROWS_EXCEPTION(SoapError, registry.registerMethodInfo(&info, "Nope", {}, {}, 0));
        const InterfaceRegistration* r = registry.find(&info);
        // Cancel has no registration of its own, so its action comes from the interface's default
        // with the placeholder replaced.
        QCOMPARE(r->soapAction(QStringLiteral("Cancel")),
                 soapfixture::ServiceNs + "IOrders/Cancel");
        QCOMPARE(r->returnName(QStringLiteral("Send")), QStringLiteral("SendResult"));
        // Without a ReturnName option the name falls back to return.
        QCOMPARE(r->returnName(QStringLiteral("Cancel")), QStringLiteral("return"));
        QVERIFY(!r->isDocument());
        // Counts the interface, the default action and the method info for Send. The refused call
        // for Nope adds nothing.
        QCOMPARE(registry.callCount(), 3);
    }
};

QTEST_APPLESS_MAIN(RemotableTest)
#include "test_remotable.moc"
