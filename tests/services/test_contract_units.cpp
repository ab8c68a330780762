/*
 * Checks what services::registerAll() leaves in the interface and type registries, and which
 * errors the ContractUnit constructor throws for faulty descriptions. The registries are
 * process-wide singletons, so the tests share them: init() fills them before each test function or
 * data row and cleanup() empties them afterwards. The helpers in the anonymous namespace turn a
 * name into a unit, an interface registration or a class, and the tests compare its counts,
 * options, flags and order with fixed values. The results of those helpers belong to the current
 * registration and must not be kept past services::releaseAll().
 */
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/OptionText.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "services/Contracts.h"

#include <QScopeGuard>
#include <QTest>

using namespace soap;
using services::ContractUnit;

namespace {

// Throws for an unknown name because QVERIFY returns without a value and so cannot be used in a
// function that returns a reference. An exception that leaves a test function still fails the run,
// with the name in its message.
const ContractUnit& unit(const QString& name)
{
    for (const auto& u : services::contractUnits())
        if (u->name() == name)
            return *u;
    throw std::runtime_error("no unit " + name.toStdString());
}

// The registry answers an unknown name with a null pointer; turning that into an exception here
// lets the tests use the result without checking it themselves.
const InterfaceRegistration& registered(const QString& name)
{
    const InterfaceRegistration* r = InvokableRegistry::instance().find(name);
    if (!r)
        throw std::runtime_error("no interface " + name.toStdString());
    return *r;
}

// Takes the name under which the unit declares the class, such as "NotaFiscal4", not its XML name
// "NotaFiscal". The cast is unchecked, so the name must belong to a class that exists in the unit,
// not to an array or an enumeration.
const ClassInfo& typeClass(const QString& unitName, const QString& className)
{
    return *static_cast<const ClassInfo*>(unit(unitName).type(className)->info.get());
}

} // namespace

class ContractUnitsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row as well, so each row starts from a fresh registration and no row
    // depends on what another one did.
    void init() { services::registerAll(); }
    // Qt Test calls this even when a comparison has ended the test function early, so a failing
    // test does not leave its registrations to the next one.
    void cleanup() { services::releaseAll(); }

    void unitsRegisterInTheirOrder()
    {
        QStringList names;
        for (const auto& u : services::contractUnits())
            names << u->name();
        // The comparison covers names and positions together: a unit that is added, dropped or
        // moved has to be changed in this list too.
        QCOMPARE(names,
                 (QStringList{"WS_CEP", "WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WSCargas",
                              "WSNFe", "WSCTe", "WSMDFe", "InvoiceCareServices1", "WS_MDE",
                              "U_RoterizacaoVisilogWS", "WS_PamCard", "U_AverbacaoSeguroATM"}));
        QStringList interfaces;
        for (const InterfaceRegistration& r : InvokableRegistry::instance().interfaces())
            interfaces << r.info->name;
        // Fourteen interfaces come from twelve units because WSIntegracaoRavex declares three and
        // the other eleven one each. The first and last names below belong to the first and last
        // unit, which ties the interface order to the unit order.
        QCOMPARE(interfaces.size(), 14);
        QCOMPARE(interfaces.first(), QStringLiteral("ISDMCep"));
        QCOMPARE(interfaces.last(), QStringLiteral("ATMWebSvrPortType"));
    }

    // Sizes of the units whose members are spelled out in full.
    void countsPerUnit_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QList<int>>("expected"); // interfaces, type+element classes, arrays,
                                                  // enums, members, optional, namespaces
        QTest::newRow("fleet tracking")
            << "WSIntegracaoRavex" << QList<int>{3, 31, 4, 16, 0, 346, 200, 1};
        QTest::newRow("freight payment card") << "WS_PamCard" << QList<int>{1, 2, 0, 1, 0, 4, 4, 1};
        QTest::newRow("postal code") << "WS_CEP" << QList<int>{1, 1, 0, 1, 0, 6, 0, 1};
        QTest::newRow("received invoices") << "WS_MDE" << QList<int>{1, 1, 0, 1, 0, 14, 0, 1};
        QTest::newRow("invoice retrieval")
            << "InvoiceCareServices1" << QList<int>{1, 0, 0, 0, 0, 0, 0, 1};
        // Interfaces and namespaces are counted apart: this unit has one interface and no
        // namespace, while InvoiceCareServices1 above has no types either but does count one
        // namespace.
        QTest::newRow("route planning")
            << "U_RoterizacaoVisilogWS" << QList<int>{1, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("cargo insurance")
            << "U_AverbacaoSeguroATM" << QList<int>{1, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("meat traceability")
            << "WSIntegracaoSafeTrace" << QList<int>{1, 0, 0, 0, 0, 0, 0, 0};
    }

    void countsPerUnit()
    {
        QFETCH(QString, unit);
        QFETCH(QList<int>, expected);
        // The fetched variable hides the helper of the same name, so the leading :: is needed to
        // reach the function.
        const ContractUnit::Counts c = ::unit(unit).counts();
        // The order of this list gives the numbers in the data rows their meaning. The fleet
        // tracking row reads as 3 interfaces, 31 type classes, 4 element classes, 16 arrays, no
        // enumerations, 346 members of which 200 are optional, and 1 namespace. A new count has to
        // go in at the same position in every row.
        QCOMPARE((QList<int>{c.interfaces, c.typeClasses, c.elementClasses, c.arrays,
                             c.enumerations, c.members, c.optionalMembers, c.namespaces}),
                 expected);
        // These units are described completely, so nothing may be left open. WSCargas, which does
        // have open classes and operations, has no row here and is checked in
        // whatIsLeftOpenIsMarkedSo().
        QCOMPARE(c.openClasses + c.openOperations, 0);
    }

    void operationsPerInterface_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<int>("operations");
        QTest::newRow("ICargas") << "ICargas" << 101;
        QTest::newRow("INFe") << "INFe" << 34;
        QTest::newRow("ICTe") << "ICTe" << 42;
        QTest::newRow("IMDFe") << "IMDFe" << 11;
        // The three fleet interfaces come from one unit but differ in size: the SOAP binding has
        // 27 operations, the GET and POST bindings 11 each.
        QTest::newRow("fleet SOAP") << "SiviraFullWebServiceSoap" << 27;
        QTest::newRow("fleet GET") << "SiviraFullWebServiceHttpGet" << 11;
        QTest::newRow("fleet POST") << "SiviraFullWebServiceHttpPost" << 11;
        QTest::newRow("insurance") << "ATMWebSvrPortType" << 7;
        QTest::newRow("postal code") << "ISDMCep" << 9;
        QTest::newRow("received invoices") << "ISDM" << 9;
        QTest::newRow("traceability") << "LeitorCarnesWS" << 1;
        QTest::newRow("invoice retrieval") << "InvoiceCareServicesSoap" << 2;
        QTest::newRow("route planning") << "VisiLog_Rotas_PRO_WSSoap" << 3;
        QTest::newRow("payment card") << "WSTransacional" << 1;
    }

    void operationsPerInterface()
    {
        QFETCH(QString, interface);
        QFETCH(int, operations);
        // The cast gives both sides of QCOMPARE the type of the int column.
        QCOMPARE(int(registered(interface).info->operations.size()), operations);
    }

    void registrationValues_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("guid");
        QTest::addColumn<QString>("ns");
        QTest::addColumn<QString>("encoding");
        // Holds the action as registered, with %operationName% still in it. The filled-in form
        // comes from soapAction(), which namespaceHostsAreSettings() checks with EnviarCTe.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("document");
        // This is the value expected when no setting replaces the service host;
        // namespaceHostsAreSettings() shows the same namespace of ICTe replaced through the
        // environment.
        const QString target = QStringLiteral("http://tempuri.org/");
        QTest::newRow("ICargas") << "ICargas"
                                 << "{84AE44A1-D31A-3469-0250-07F89224BC94}" << target << "utf-8"
                                 << target + "ICargas/%operationName%" << true;
        QTest::newRow("IMDFe") << "IMDFe"
                               << "{5C66A51F-2581-396D-29FE-2EF0CA825275}" << target << "utf-8"
                               << target + "IMDFe/%operationName%" << true;
        const QString fleet = QStringLiteral("http://localhost/sivirafull/Service.asmx");
        QTest::newRow("fleet SOAP") << "SiviraFullWebServiceSoap"
                                    << "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}" << fleet << "utf-8"
                                    << fleet + "/%operationName%" << true;
        // The GET and POST bindings share the namespace of the SOAP binding but have no SOAP
        // action and are not document style, so both columns differ from the row above.
        QTest::newRow("fleet GET") << "SiviraFullWebServiceHttpGet"
                                   << "{B967EE7D-5068-8102-A688-E873E4CF59D9}" << fleet << "utf-8"
                                   << "" << false;
        QTest::newRow("fleet POST") << "SiviraFullWebServiceHttpPost"
                                    << "{6C49A10C-1583-6431-6EDC-3E776CC236E0}" << fleet << "utf-8"
                                    << "" << false;
        QTest::newRow("payment card") << "WSTransacional"
                                      << "{A6A849BF-5D18-B19D-674A-39B261FB9539}"
                                      << "http://localhost/pamcard"
                                      << ""
                                      << "" << true;
        QTest::newRow("insurance") << "ATMWebSvrPortType"
                                   << "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}"
                                   << "urn:ATMWebSvr"
                                   << "ISO-8859-1"
                                   << "urn:ATMWebSvr#%operationName%" << false;
        QTest::newRow("postal code") << "ISDMCep"
                                     << "{FBC15975-7967-BAC4-3087-4AD43087F34B}"
                                     << "urn:U_SDM-ISDMCep"
                                     << "utf-8"
                                     << "urn:U_SDM-ISDMCep#%operationName%" << false;
        QTest::newRow("received invoices") << "ISDM"
                                           << "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}"
                                           << "urn:U_SDM-ISDM"
                                           << "utf-8"
                                           << "urn:U_SDM-ISDM#%operationName%" << false;
        // The upper-case spelling is deliberate test data: encodings are compared as text, so
        // "UTF-8" here and "utf-8" in other rows are different values.
        QTest::newRow("traceability") << "LeitorCarnesWS"
                                      << "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}"
                                      << "http://localhost/"
                                      << "UTF-8"
                                      << "" << true;
        QTest::newRow("invoice retrieval") << "InvoiceCareServicesSoap"
                                           << "{FD8528D2-28B5-6B58-DB7B-2B480F856475}" << target
                                           << "utf-8" << target + "%operationName%" << true;
    }

    void registrationValues()
    {
        QFETCH(QString, interface);
        QFETCH(QString, guid);
        QFETCH(QString, ns);
        QFETCH(QString, encoding);
        QFETCH(QString, action);
        QFETCH(bool, document);
        const InterfaceRegistration& r = registered(interface);
        // Parsing the column into a QUuid compares the identifiers by value, so the case of the
        // hexadecimal digits plays no part.
        QCOMPARE(r.info->guid, QUuid(guid));
        QCOMPARE(r.ns, ns);
        QCOMPARE(r.encoding, encoding);
        // An empty column matches an unset action too, because QString treats null and empty
        // strings as equal.
        QCOMPARE(r.defaultSoapAction, action);
        QCOMPARE(r.isDocument(), document);
        QVERIFY(r.doc.isEmpty() && r.extName.isEmpty());
    }

    void onlyTheInsuranceContractSpeaksLatin1()
    {
        // Collecting the names instead of counting them makes a failure show which interface has
        // gained or lost the encoding. The spelling must match exactly to be collected.
        QStringList latin1;
        for (const InterfaceRegistration& r : InvokableRegistry::instance().interfaces())
            if (r.encoding == QLatin1String("ISO-8859-1"))
                latin1 << r.info->name;
        QCOMPARE(latin1, QStringList{"ATMWebSvrPortType"});
    }

    void transportOperationsFollowTheParameterRule()
    {
        // The results of all four transport interfaces are expected in this one namespace, which
        // differs from the namespace of the interfaces themselves.
        const QString resultNs =
            QStringLiteral("http://schemas.datacontract.org/2004/07/SGT.WebService");
        int nillableValues = 0;
        // The list holds character literals, so each pass builds a QString from one; that is why
        // the loop variable is a value and not a reference.
        for (const QString name : {"ICargas", "INFe", "ICTe", "IMDFe"}) {
            const InterfaceRegistration& r = registered(name);
            // Equal sizes catch method entries left over for operations that do not exist, which
            // the loop below, going by operation, would not notice.
            QCOMPARE(r.methods.size(), r.info->operations.size());
            for (const OperationInfo& op : r.info->operations) {
                const MethodRegistration* m = r.method(op.name);
                // For EnviarCTe the expected text is [ReturnName="EnviarCTeResult"]. The same
                // name, operation plus "Result", is the key under which the returned value is
                // registered as a parameter a few lines down.
                QCOMPARE(m->returnOptions,
                         QStringLiteral("[ReturnName=\"%1Result\"]").arg(op.name));
                QCOMPARE(m->flags, MemberFlag::Optional | MemberFlag::Nillable);
                const ParamRegistration* ret = r.param(op.name, op.name + "Result");
                QVERIFY(ret);
                QCOMPARE(ret->options, QStringLiteral("[Namespace=\"%1\"]").arg(resultNs));
                QCOMPARE(ret->flags, MemberFlag::Nillable);
                for (const ParamInfo& p : op.params) {
                    const ParamRegistration* pr = r.param(op.name, p.name);
                    // Value kinds may go without a registration, so a missing one is accepted and
                    // only those present are counted and checked. Strings further down are
                    // stricter: each of them must be registered.
                    const bool value = p.kind == Kind::Int || p.kind == Kind::Boolean ||
                                       p.kind == Kind::Decimal || p.kind == Kind::DateTime;
                    if (value && pr) {
                        ++nillableValues;
                        QVERIFY(pr->options.isEmpty());
                        QCOMPARE(pr->flags, MemberFlag::Nillable);
                    }
                    // The pointer is tested first, so a string without a registration fails the
                    // check instead of being dereferenced.
                    if (p.kind == Kind::String)
                        QVERIFY(pr && pr->options.isEmpty() && pr->flags == MemberFlag::Nillable);
                }
            }
        }
        // The loop sees a registration only through the parameter list of its operation. Where the
        // list is left open the registration exists but is not counted, which is why the
        // AtualizarFaixaTemperatura parameters are looked up by name below.
        QCOMPARE(nillableValues,
                 2); // the two of AtualizarFaixaTemperatura have no parameter list here
        const InterfaceRegistration& cargas = registered("ICargas");
        QVERIFY(cargas.param("BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares"));
        QVERIFY(cargas.param("AtualizarFaixaTemperatura", "faixaInicial"));
        QVERIFY(cargas.param("AtualizarFaixaTemperatura", "faixaFinal"));
        // The same parameter name under another operation has no registration: entries belong to
        // the pair of operation and parameter, so a rule for one operation must not spread to
        // others.
        QVERIFY(!cargas.param("CriarFaixaTemperatura", "faixaInicial"));
        QVERIFY(registered("INFe").param("EnviarImagemCanhoto", "dataEntregaNotaCliente"));

        // An array of a foreign namespace needs both settings in one option text, the namespace of
        // the items and the name of each item element.
        QCOMPARE(cargas.param("AgruparCargas", "ProtocoloCargas")->options,
                 QStringLiteral("[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/"
                                "Arrays\", ArrayItemName=\"int\"]"));
        QCOMPARE(registered("INFe").param("EnviarArquivoXMLNFe", "arquivo")->options,
                 QStringLiteral("[Namespace=\"http://schemas.microsoft.com/Message\"]"));
        // Registered without any flag, which shows that a registration does not by itself make a
        // parameter nillable. The loop above tests only strings and value kinds and says nothing
        // about this one.
        QCOMPARE(registered("ICTe").param("BuscarCTes", "tipoDocumentoRetorno")->flags, 0);
        QCOMPARE(cargas.param("RecebimentoBooking", "booking")->options,
                 QStringLiteral("[Namespace=\"http://schemas.datacontract.org/2004/07/"
                                "Dominio.ObjetosDeValor.WebService.Carga\"]"));
    }

    void theFleetAndOtherContractsRegisterNoMethodInformation()
    {
        for (const InterfaceRegistration& r : InvokableRegistry::instance().interfaces()) {
            // Both prefixes are needed to single out ICargas, INFe, ICTe and IMDFe.
            // InvoiceCareServicesSoap also starts with I, but its unit does not start with WS; the
            // fleet interfaces have such a unit but start with S. ISDMCep and ISDM match both
            // tests, hence the two exclusions by unit.
            if (r.unit.startsWith(QLatin1String("WS")) &&
                r.info->name.startsWith(QLatin1Char('I')) && r.unit != QLatin1String("WS_CEP") &&
                r.unit != QLatin1String("WS_MDE"))
                continue; // the transport-management units
            // The payment card contract is the one exception to the rule in the test's name, so
            // its entries are checked one by one and the loop moves on before the check for empty
            // lists.
            if (r.info->name == QLatin1String("WSTransacional")) {
                QCOMPARE(r.method("execute")->returnOptions,
                         QStringLiteral("[ReturnName=\"return\"]"));
                // The value combines 0x08, which arg0 has on its own, with 0x01. The wire test
                // shows the effect of this contract's registrations: arg0 and return are written
                // without a namespace prefix.
                QCOMPARE(r.method("execute")->flags, 0x09);
                QCOMPARE(r.param("execute", "arg0")->flags, 0x08);
                QCOMPARE(r.param("execute", "return")->options,
                         QStringLiteral("[ArrayItemName=\"fields\"]"));
                continue;
            }
            QVERIFY2(r.methods.empty() && r.params.empty(), qPrintable(r.info->name));
        }
    }

    void sharedTypesAreRegisteredByEachUnitWithItsOwnClass()
    {
        const QString ns = QStringLiteral("http://schemas.datacontract.org/2004/07/SGT.WebService");
        QStringList units;
        QSet<const TypeInfo*> classes;
        // Matching on xmlName() finds two registrations per unit, since the type class
        // RetornoOfboolean2 and the element class RetornoOfboolean share one XML name. Four units
        // therefore give eight entries.
        for (const TypeRegistration& r : RemotableTypeRegistry::instance().registrations())
            if (r.uri == ns && r.xmlName() == QLatin1String("RetornoOfboolean")) {
                units << r.unit;
                classes.insert(r.info);
            }
        QCOMPARE(units, (QStringList{"WSCargas", "WSCargas", "WSNFe", "WSNFe", "WSCTe", "WSCTe",
                                     "WSMDFe", "WSMDFe"}));
        // The set holds addresses, so eight entries prove that no two registrations share a class
        // description, even where the XML name and namespace are the same.
        QCOMPARE(classes.size(), 8);
        // Looking up by the address of the description tells the two classes apart, which the XML
        // name could not. The element class carries the XML name as its own name and needs no
        // external one; the type class has a suffix and so does.
        const TypeRegistration* element = RemotableTypeRegistry::instance().find(
            unit("WSNFe").type("RetornoOfboolean")->info.get());
        QCOMPARE(element->name, QStringLiteral("RetornoOfboolean"));
        QVERIFY(element->extName.isEmpty());
        const TypeRegistration* type = RemotableTypeRegistry::instance().find(
            unit("WSNFe").type("RetornoOfboolean2")->info.get());
        QCOMPARE(type->extName, QStringLiteral("RetornoOfboolean"));
        QCOMPARE(type->externalPropNames.size(), 0);
    }

    void eachUnitRegistersItsTypesBeforeItsClasses()
    {
        // Remembers for each unit whether a class has already been registered. A unit not yet in
        // the table reads as false, so its first entry passes whatever its sort.
        QHash<QString, bool> classSeen;
        for (const TypeRegistration& r : RemotableTypeRegistry::instance().registrations()) {
            const bool isClass = r.info->sort == TypeInfo::Sort::Class;
            // Fails at the first array or enumeration that follows a class of the same unit:
            // array, enumeration, class passes, while array, class, enumeration stops at the third
            // entry. Units are judged separately, so a later unit may start with arrays again.
            QVERIFY2(isClass || !classSeen.value(r.unit), qPrintable(r.unit + ": " + r.name));
            classSeen[r.unit] = classSeen.value(r.unit) || isClass;
            QVERIFY(!r.isScalar && r.multiRef == MultiRefOption::Default);
        }
        // The worked example: the type class under its XML name with the item name of its
        // array member, then the element class under its own name.
        const auto& all = RemotableTypeRegistry::instance().registrations();
        const auto type = std::find_if(all.begin(), all.end(), [](const TypeRegistration& r) {
            return r.name == QLatin1String("NotaFiscal4");
        });
        QVERIFY(type != all.end());
        QCOMPARE(type->extName, QStringLiteral("NotaFiscal"));
        QCOMPARE(type->uri, QStringLiteral("http://schemas.datacontract.org/2004/07/"
                                           "Dominio.ObjetosDeValor.WebService.Carga"));
        QCOMPARE(type->externalPropNames,
                 (QList<QPair<QString, QString>>{{"Produtos", "[ArrayItemName=\"Produto\"]"}}));
        // Relies on the element class being registered directly after its type class. The checks
        // on this entry are therefore also a check of that order.
        const auto element = std::next(type);
        QCOMPARE(element->name, QStringLiteral("NotaFiscal"));
        QVERIFY(element->extName.isEmpty());
        QCOMPARE(element->uri, type->uri);
    }

    void resultAndPageWrappers()
    {
        QStringList members;
        for (const MemberInfo& m : typeClass("WSCTe", "RetornoOfPaginacaoOfint51p1vPsU2").members())
            members << QStringLiteral("%1:%2").arg(m.name).arg(m.flags);
        // Each entry joins name and flag value, so one comparison covers order, names and flags.
        // Objeto is 5 in this wrapper but carries Optional alone in RetornoOfboolean2 below; the
        // flags depend on what the wrapper holds, not on the member's name.
        QCOMPARE(members, (QStringList{"CodigoMensagem:1", "DataRetorno:5", "Mensagem:5",
                                       "Objeto:5", "Status:1"}));
        const ClassInfo& page = typeClass("WSCTe", "PaginacaoOfint2");
        QCOMPARE(page.members().at(0).name, QStringLiteral("Itens"));
        QCOMPARE(page.members().at(0).type->name, QStringLiteral("ArrayOfint"));
        // The item name is kept with the registration and not with the class description, so it
        // has to be fetched through the registry.
        QCOMPARE(RemotableTypeRegistry::instance().find(&page)->externalPropName("Itens"),
                 QStringLiteral("[ArrayItemName=\"int\"]"));
        QCOMPARE(typeClass("WSCTe", "RetornoOfboolean2").member("Objeto")->flags,
                 MemberFlag::Optional);
    }

    void theBookingFamilyIsRequiredAndInItsOwnOrder()
    {
        const ClassInfo& routing = typeClass("WSCargas", "BookingPortageRoutingInformation2");
        QStringList members;
        for (const MemberInfo& m : routing.members())
            members << QStringLiteral("%1:%2").arg(m.name).arg(m.flags);
        // The flags are 0 or 4, and neither makes a member optional. The order is not
        // alphabetical, and the spellings PortOfoadingLocation and PortOfDischargLocation are the
        // expected names, so they must not be tidied up.
        QCOMPARE(members, (QStringList{"RoutingCode:0", "VoyageNo:0", "VesselName:4",
                                       "PortOfoadingLocation:4", "PortOfLoading:0",
                                       "PortOfDischargLocation:4", "PortOfDischarge:0"}));
        int bookingMembers = 0;
        // Element classes are skipped, leaving one class for each XML name. The cast below needs
        // everything that passes this filter to be a class; an array or enumeration whose XML name
        // starts with Booking would have to be excluded first.
        for (const ContractUnit::Type& t : unit("WSCargas").types()) {
            if (!t.xmlName.startsWith(QLatin1String("Booking")) || t.elementClass)
                continue;
            // Uses the members declared by the class itself, so inherited ones cannot be counted a
            // second time.
            for (const MemberInfo& m : static_cast<const ClassInfo*>(t.info.get())->ownMembers) {
                ++bookingMembers;
                QVERIFY(!m.isOptional());
            }
        }
        // Without a fixed total the loop would also succeed if the prefix matched nothing.
        QCOMPARE(bookingMembers, 56);
        // Compares addresses: the member must point to the very description held by its own unit,
        // not to one of the same name elsewhere.
        QCOMPARE(typeClass("WSCargas", "Booking2").member("Status")->type,
                 unit("WSCargas").type("BookingStatus2")->info.get());
    }

    void enumerationsKeepTheirSchemaOrder()
    {
        const auto* status =
            static_cast<const EnumInfo*>(unit("WSMDFe").type("StatusMDFe")->info.get());
        QCOMPARE(status->values.size(), 13);
        QCOMPARE(status->values.first(), QStringLiteral("Todos"));
        QCOMPARE(status->values.last(), QStringLiteral("EventoInclusaoMotoristaEnviado"));
        QCOMPARE(unit("WSMDFe").type("StatusMDFe")->ns,
                 QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.Enumeradores"));
        const auto* retorno =
            static_cast<const EnumInfo*>(unit("WSCTe").type("TipoDocumentoRetorno")->info.get());
        QCOMPARE(retorno->values, (QStringList{"Nenhum", "PDF", "XML", "Todos"}));
    }

    void lookupStructuresLiveOutsideTheirInterfacesNamespace()
    {
        // For comparison, the ISDMCep interface is in urn:U_SDM-ISDMCep and ISDM in
        // urn:U_SDM-ISDM. Each structure needs its own namespace, or it would be written under
        // that of its interface.
        QCOMPARE(unit("WS_CEP").type("CepStruct")->ns, QStringLiteral("urn:ActionWebService"));
        QCOMPARE(unit("WS_CEP").type("CepStructArray")->ns, QStringLiteral("urn:ActionWebService"));
        QCOMPARE(unit("WS_MDE").type("NFeStruct")->ns, QStringLiteral("urn:U_SDM"));
        for (const MemberInfo& m : typeClass("WS_MDE", "NFeStruct").members())
            QCOMPARE(m.flags, 0);
    }

    void fleetTrackingArraysAndElementClasses()
    {
        int named = 0;
        // Adds up the members with a registered item name over all types of the unit, so the six
        // may be spread over several classes.
        for (const TypeRegistration& r : RemotableTypeRegistry::instance().registrations())
            if (r.unit == QLatin1String("WSIntegracaoRavex"))
                named += int(r.externalPropNames.size());
        QCOMPARE(named, 6);
        const TypeRegistration* dataset2 = RemotableTypeRegistry::instance().find(
            unit("WSIntegracaoRavex").type("ReturnDataset2")->info.get());
        QCOMPARE(dataset2->xmlName(), QStringLiteral("ReturnDataset"));
        QCOMPARE(typeClass("WSIntegracaoRavex", "ReturnDataset").member("schema")->flags,
                 MemberFlag::Reference);
        // The GET binding answers through the element class.
        const OperationInfo* get =
            registered("SiviraFullWebServiceHttpGet").info->operation("Autenticar");
        // The same operation name leads to different classes: GET answers with the element class
        // Retorno, SOAP with the type class Retorno2. Results must therefore be looked up per
        // interface.
        QCOMPARE(get->resultType->name, QStringLiteral("Retorno"));
        QCOMPARE(
            registered("SiviraFullWebServiceSoap").info->operation("Autenticar")->resultType->name,
            QStringLiteral("Retorno2"));
    }

    void whatIsLeftOpenIsMarkedSo()
    {
        const ContractUnit::Counts cargas = unit("WSCargas").counts();
        // Checks the difference, so it holds as long as 14 operations are fully described. With
        // the 101 operations of ICargas, 87 are left open.
        QCOMPARE(cargas.operations - cargas.openOperations, 14); // the telling operations
        QVERIFY(!typeClass("WSCargas", "CargaIntegracao2").membersKnown);
        QVERIFY(typeClass("WSCargas", "NotaFiscal4").membersKnown);
        const OperationInfo* vincular = registered("INFe").info->operation("VincularNotaFiscal");
        // An open parameter keeps its place in the list and the name of its type, though the kind
        // is unspecified. The wire test shows that a message depending on such a type is refused.
        QCOMPARE(vincular->params.at(1).kind, Kind::Unspecified);
        QCOMPARE(vincular->params.at(1).unspecifiedTypeName,
                 QStringLiteral("ArrayOfNotaFiscalChave"));
    }

    void registeringTwiceOrAfterAReleaseRegistersOnce()
    {
        // init() has already registered everything, so these numbers describe one complete
        // registration and serve as the reference for the rest of the test.
        const int interfaceCalls = InvokableRegistry::instance().callCount();
        const int typeCalls = RemotableTypeRegistry::instance().callCount();
        const auto types = RemotableTypeRegistry::instance().registrations().size();
        // A repeated call must make no registry calls at all; the unchanged count shows more than
        // an unchanged list would, as a list could also hide replaced duplicates.
        services::registerAll();
        QCOMPARE(InvokableRegistry::instance().callCount(), interfaceCalls);
        services::releaseAll();
        QVERIFY(InvokableRegistry::instance().interfaces().empty());
        QVERIFY(RemotableTypeRegistry::instance().registrations().empty());
        QVERIFY(services::contractUnits().empty());
        services::registerAll();
        // The count equals that of the first registration instead of twice as much, so releasing
        // also sets the counters back.
        QCOMPARE(InvokableRegistry::instance().callCount(), interfaceCalls);
        QCOMPARE(RemotableTypeRegistry::instance().callCount(), typeCalls);
        QCOMPARE(RemotableTypeRegistry::instance().registrations().size(), types);
    }

    void badDescriptionsAreRefusedWithTheirLine_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("error");
        const QString head = QStringLiteral("unit U\npolicy transport\nnamespace urn:x\n");
        QTest::newRow("unknown type") << head + "class A\n  b Nothing\n"
                                      << "U, line 5: unknown type";
        QTest::newRow("member order") << head + "class A\n  b int\n  a int\n"
                                      << "line 6";
        QTest::newRow("declared twice") << head + "class A\nenum A x\n"
                                        << "declared twice";
        QTest::newRow("bad identifier") << head + "interface I {nope}\n"
                                        << "interface identifier";
        // The identifier is well formed here so that the description gets past the interface line
        // and fails at the operation.
        QTest::newRow("no result")
            << head + "interface I {5C66A51F-2581-396D-29FE-2EF0CA825275}\nop X a:int\n"
            << "has no \"->\"";
        // Leaves out the common head, because that would already supply the namespace whose
        // absence is tested.
        QTest::newRow("no namespace") << "unit U\nclass A\n"
                                      << "before any namespace";
        QTest::newRow("unknown setting") << "unit U\nnamespace {nope}/x\n"
                                         << "unknown setting";
    }

    void badDescriptionsAreRefusedWithTheirLine()
    {
        QFETCH(QString, description);
        QFETCH(QString, error);
        try {
            // Constructing the object is the whole test: the description is parsed in the
            // constructor, so an error has to surface here. Each row gives just a part of the
            // message to look for.
            ContractUnit unit(description);
            QFAIL("the description was accepted");
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(error), e.what());
        }
    }

    void eachDeclarationNeedsItsWords_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("error");
        // The number counts the keyword itself, so 2 means the keyword and one more word.
        const QList<std::pair<QString, int>> keywords{
            {"unit", 2},  {"policy", 2}, {"setting", 5}, {"namespace", 2}, {"interface", 3},
            {"op", 2},    {"method", 2}, {"param", 3},   {"class", 2},     {"array", 3},
            {"bytes", 2}, {"enum", 3},   {"string", 2},  {"result", 3},    {"page", 3},
        };
        // One word short of what each keyword needs.
        for (const auto& [keyword, words] : keywords) {
            QStringList line{keyword};
            // Starting at 2 leaves the line one word short. For setting, which needs 5, it adds
            // w2, w3 and w4, four words in all; for unit, which needs 2, it adds nothing.
            for (int i = 2; i < words; ++i)
                line << QStringLiteral("w%1").arg(i);
            QTest::newRow(qPrintable(keyword))
                << line.join(u' ')
                << QStringLiteral("line 3: \"%1\" needs %2 words").arg(keyword).arg(words);
        }
        QTest::newRow("unknown keyword") << "struct A"
                                         << "line 3: unknown declaration \"struct\"";
    }

    void eachDeclarationNeedsItsWords()
    {
        QFETCH(QString, line);
        QFETCH(QString, error);
        try {
            ContractUnit unit(QStringLiteral("unit U\nnamespace urn:x\n") + line + u'\n');
            QFAIL("the description was accepted");
        } catch (const std::runtime_error& e) {
            // Compares the whole message, unlike the previous test, so its wording and the leading
            // unit name are fixed here as well.
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("U, ") + error);
        }
    }

    void namespaceHostsAreSettings()
    {
        // init() has registered with the default hosts, and registering again without a release
        // would change nothing. The order is therefore release, set the variables, register.
        services::releaseAll();
        qputenv("MP_SOAP_TRANSPORT_SERVICE", "https://sgt.example.com.br/");
        qputenv("MP_SOAP_TRANSPORT_DATACONTRACT", "https://contracts.example.com.br");
        // Unsets the variables even when a comparison returns early; otherwise init() would
        // register the following tests with these hosts.
        const auto restore = qScopeGuard([] {
            qunsetenv("MP_SOAP_TRANSPORT_SERVICE");
            qunsetenv("MP_SOAP_TRANSPORT_DATACONTRACT");
        });
        services::registerAll();
        const InterfaceRegistration& r = registered("ICTe");
        QCOMPARE(r.ns, QStringLiteral("https://sgt.example.com.br/"));
        QCOMPARE(r.soapAction("EnviarCTe"),
                 QStringLiteral("https://sgt.example.com.br/ICTe/EnviarCTe"));
        // The service host above ends in a slash and is used as it stands, while this one has none
        // and gets a slash before 2004/07. Both must give a namespace with single slashes.
        QCOMPARE(unit("WSCTe").type("Protocolos2")->ns,
                 QStringLiteral("https://contracts.example.com.br/2004/07/"
                                "Dominio.ObjetosDeValor.WebService.Carga"));
    }
};

QTEST_APPLESS_MAIN(ContractUnitsTest)
#include "test_contract_units.moc"
