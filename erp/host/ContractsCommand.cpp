/*
 * Registers the contracts of the outside services, prints them as text and, on request, writes a
 * WSDL document for each contract unit. run() fills the process-wide registries first, because the
 * listings and the WSDL writer read from them, and releases them when it returns. interfacesText()
 * and typesText() describe those registries, while countsText() registers each unit again into
 * registries of its own. The documents go through two phases, first written and finished one by
 * one, then committed together.
 */
#include "erp/host/ContractsCommand.h"

#include "platform/core/FileName.h"
#include "platform/core/OutputFile.h"
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/OptionText.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "platform/soap/WsdlWriter.h"
#include "services/Contracts.h"

#include <QCommandLineParser>
#include <QDir>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace erp::host {

namespace {

using namespace soap;

// Creates `folder` and the folders above it that are missing, by the name's bytes. Returns the
// system's cause of a failure, or an empty text.
QString makeFolder(const QString& folder)
{
    const QByteArray path = core::fileNameToNative(folder);
    // Each pass takes a longer prefix that ends before a slash or at the end: "a/b" gives "a",
    // then "a/b". Starting at 1 keeps the leading slash of an absolute path from yielding an empty
    // prefix.
    for (qsizetype end = 1; end <= path.size(); ++end) {
        if (end < path.size() && path.at(end) != '/')
            continue;
        const QByteArray step = path.left(end);
        struct stat st
        {
        };
        // Folders that already exist are passed over without a mkdir, which could fail on a parent
        // where this user may not write.
        if (::stat(step.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        // EEXIST is tolerated because another process may have made the folder since the stat. If
        // a plain file has the name, the next level or the final test reports it.
        if (::mkdir(step.constData(), 0777) != 0 && errno != EEXIST)
            return QString::fromLocal8Bit(std::strerror(errno));
    }
    struct stat st
    {
    };
    // Catches a last name that exists but is no folder, and an empty name, for which the loop does
    // not run at all.
    if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QStringLiteral("it is not a folder");
    return {};
}

QString typeText(Kind kind, const TypeInfo* type, const QString& openName)
{
    // Tested before the type, so a kind left unspecified prints its open name, or "?" without one,
    // even if a type is set.
    if (kind == Kind::Unspecified)
        return QStringLiteral("(left to the remote schema: %1)")
            .arg(openName.isEmpty() ? QStringLiteral("?") : openName);
    if (type)
        return type->name;
    if (kind == Kind::XmlDocument)
        return QStringLiteral("XML document");
    return builtInName(kind);
}

// Joins the words of the set flags with plus signs: Optional and Nillable together give
// "optional+nillable". With none of the five flags set, the result is "required".
QString flagsText(int flags)
{
    QStringList words;
    if (flags & MemberFlag::Optional)
        words << QStringLiteral("optional");
    if (flags & MemberFlag::Unbounded)
        words << QStringLiteral("unbounded");
    if (flags & MemberFlag::Nillable)
        words << QStringLiteral("nillable");
    if (flags & MemberFlag::Unqualified)
        words << QStringLiteral("unqualified");
    if (flags & MemberFlag::Reference)
        words << QStringLiteral("reference");
    return words.isEmpty() ? QStringLiteral("required") : words.join(QLatin1Char('+'));
}

QString interfacesText(const InvokableRegistry& registry)
{
    QString text = QStringLiteral("Interfaces: %1\n").arg(registry.interfaces().size());
    for (const InterfaceRegistration& r : registry.interfaces()) {
        // The first arg() call fills %1 to %7 in one go; the number of operations then takes the
        // lowest place left, %8.
        text += QStringLiteral("\n%1 %2 (unit %3)\n  namespace %4\n  encoding \"%5\", %6, "
                               "default action \"%7\"\n  operations: %8\n")
                    .arg(r.info->name, r.info->guid.toString(QUuid::WithBraces).toUpper(), r.unit,
                         r.ns, r.encoding,
                         r.isDocument() ? QStringLiteral("document/literal")
                                        : QStringLiteral("RPC/encoded"),
                         r.defaultSoapAction)
                    .arg(r.info->operations.size());
        for (const OperationInfo& op : r.info->operations) {
            QString params;
            // An operation with unknown parameters says so, since an empty pair of brackets would
            // look like an operation that takes none.
            if (!op.paramsKnown) {
                params = QStringLiteral("parameters left to the remote schema");
            } else {
                QStringList list;
                for (const ParamInfo& p : op.params) {
                    const QString direction =
                        p.direction == ParamInfo::Direction::InOut ? QStringLiteral("in-out ")
                        : p.direction == ParamInfo::Direction::Out ? QStringLiteral("out ")
                                                                   : QString();
                    list << direction + p.name + QStringLiteral(": ") +
                                typeText(p.kind, p.type, p.unspecifiedTypeName);
                }
                params = list.join(QStringLiteral(", "));
            }
            const QString result =
                op.hasResult ? typeText(op.resultKind, op.resultType, op.unspecifiedResultName)
                             : QStringLiteral("none");
            text += QStringLiteral("    %1(%2) -> %3\n      action \"%4\"\n")
                        .arg(op.name, params, result, r.soapAction(op.name));
            // The lookup gives a null pointer when nothing was registered for the operation, and
            // the line is then left out.
            if (const MethodRegistration* m = r.method(op.name))
                text += QStringLiteral("      method info %1, %2\n")
                            .arg(m->returnOptions, flagsText(m->flags));
            // Parameter registrations are kept in one list for the whole interface, so they are
            // matched to the operation by its name.
            for (const ParamRegistration& p : r.params)
                if (p.method == op.name)
                    text += QStringLiteral("      param info %1 \"%2\", %3\n")
                                .arg(p.internalName, p.options, flagsText(p.flags));
        }
    }
    return text;
}

QString typesText(const RemotableTypeRegistry& registry)
{
    // Collects each namespace once, in the order of its first registration, which is also the
    // order of the groups printed below.
    QStringList namespaces;
    for (const TypeRegistration& r : registry.registrations())
        if (!namespaces.contains(r.uri))
            namespaces << r.uri;
    QString text = QStringLiteral("\nTypes: %1 registrations in %2 namespaces\n")
                       .arg(registry.registrations().size())
                       .arg(namespaces.size());
    for (const QString& ns : std::as_const(namespaces)) {
        text += QStringLiteral("\n%1\n").arg(ns);
        // The whole list is scanned again for each namespace, so types registered apart still
        // appear together, in registration order within their group.
        for (const TypeRegistration& r : registry.registrations()) {
            if (r.uri != ns)
                continue;
            const TypeInfo* info = r.info;
            QString line;
            switch (info->sort) {
            // A class with a parent is listed as an element class. The member count is printed
            // only for a class without a parent whose members are known, and it covers the class's
            // own members.
            case TypeInfo::Sort::Class: {
                const auto* cls = static_cast<const ClassInfo*>(info);
                line = cls->parent
                           ? QStringLiteral("element class %1 of %2").arg(r.name, cls->parent->name)
                           : QStringLiteral("class %1").arg(r.name);
                if (!cls->membersKnown)
                    line += QStringLiteral(", members left to the remote schema");
                else if (!cls->parent)
                    line += QStringLiteral(", %1 members").arg(cls->ownMembers.size());
                break;
            }
            case TypeInfo::Sort::Array:
                line = QStringLiteral("array %1").arg(r.name);
                break;
            case TypeInfo::Sort::Enumeration: {
                const auto* e = static_cast<const EnumInfo*>(info);
                // An incomplete enumeration ends in dots: known values a and b print as "(a, b,
                // ...)".
                line = QStringLiteral("enumeration %1 (%2%3)")
                           .arg(r.name, e->values.join(QStringLiteral(", ")),
                                e->valuesComplete ? QString() : QStringLiteral(", ..."));
                break;
            }
            case TypeInfo::Sort::String:
                line = QStringLiteral("string type %1").arg(r.name);
                break;
            }
            if (!r.extName.isEmpty())
                line += QStringLiteral(", XML name \"%1\"").arg(r.extName);
            text += QStringLiteral("  %1 [%2]\n").arg(line, r.unit);
            for (const auto& [member, options] : r.externalPropNames)
                text += QStringLiteral("    %1 %2\n").arg(member, options);
        }
    }
    return text;
}

QString countsText()
{
    // Each arg() call fills the lowest place left, so the calls must follow the order of the
    // columns. A negative width aligns to the left, a positive one to the right; the rows below
    // repeat these widths and must change with them.
    QString text = QStringLiteral("\nCounts per unit (type classes + element classes; \"open\": "
                                  "members or parameters left "
                                  "to the remote schema)\n%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n")
                       .arg(QStringLiteral("unit"), -24)
                       .arg(QStringLiteral("intf"), 4)
                       .arg(QStringLiteral("ops"), 4)
                       .arg(QStringLiteral("classes"), 9)
                       .arg(QStringLiteral("arrays"), 6)
                       .arg(QStringLiteral("enums"), 5)
                       .arg(QStringLiteral("members"), 7)
                       .arg(QStringLiteral("optional"), 8)
                       .arg(QStringLiteral("ns"), 3)
                       .arg(QStringLiteral("open"), 9)
                       .arg(QStringLiteral("calls"), 5);
    int total = 0;
    for (const auto& unit : services::contractUnits()) {
        const services::ContractUnit::Counts c = unit->counts();
        // Fresh registries for each unit make callCount() cover that unit alone and leave the
        // process-wide registries, already filled by run(), untouched.
        InvokableRegistry interfaces;
        RemotableTypeRegistry types;
        unit->registerInto(interfaces, types);
        const int calls = interfaces.callCount() + types.callCount();
        total += calls;
        text += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n")
                    .arg(unit->name(), -24)
                    .arg(c.interfaces, 4)
                    .arg(c.operations, 4)
                    .arg(QStringLiteral("%1+%2").arg(c.typeClasses).arg(c.elementClasses), 9)
                    .arg(c.arrays, 6)
                    .arg(c.enumerations, 5)
                    .arg(c.members, 7)
                    .arg(c.optionalMembers, 8)
                    .arg(c.namespaces, 3)
                    .arg(QStringLiteral("%1/%2").arg(c.openClasses).arg(c.openOperations), 9)
                    .arg(calls, 5);
    }
    return text + QStringLiteral("Registration calls in all: %1\n").arg(total);
}

} // namespace

QString ContractsCommand::name() const
{
    return QStringLiteral("contracts");
}

QString ContractsCommand::summary() const
{
    return QStringLiteral("show the outside services' contracts; --wsdl writes their WSDL");
}

int ContractsCommand::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Registers the outside services' contracts as the module does when it is loaded, prints "
        "the registries and, with --wsdl, writes one WSDL 1.1 document per service."));
    parser.addHelpOption();
    const QCommandLineOption wsdl(
        QStringLiteral("wsdl"),
        QStringLiteral("Folder for the WSDL documents (created when missing)."),
        QStringLiteral("DIR"));
    parser.addOption(wsdl);
    int status = Success;
    const QString usage = QStringLiteral("[--wsdl DIR]");
    // After printing help, the status is Success; after bad arguments it is Refused. Either way
    // nothing has been registered yet.
    if (!parseArguments(parser, arguments, usage, &status))
        return status;
    // The command takes options only, so a stray word is refused before any work starts.
    if (!parser.positionalArguments().isEmpty()) {
        printError(QStringLiteral("erp-host contracts: unexpected argument \"%1\"\nUsage: erp-host "
                                  "contracts %2\n")
                       .arg(parser.positionalArguments().first(), usage));
        return Refused;
    }

    services::registerAll();
    // Runs on every way out below, exceptions included. Being declared before the writer and the
    // documents, it is destroyed after them, so the registries stay filled while those exist.
    const auto release = qScopeGuard([] { services::releaseAll(); });
    const InvokableRegistry& interfaces = InvokableRegistry::instance();
    const RemotableTypeRegistry& types = RemotableTypeRegistry::instance();
    // The listing is printed before any folder or document is touched, so it appears even when
    // writing the WSDL fails.
    printOut(interfacesText(interfaces) + typesText(types) + countsText());

    if (!parser.isSet(wsdl))
        return Success;
    const QString folder = parser.value(wsdl);
    // An empty result means the folder is there; any other text is the cause shown to the user.
    const QString made = makeFolder(folder);
    if (!made.isEmpty()) {
        printError(QStringLiteral("erp-host contracts: cannot create the folder %1: %2\n")
                       .arg(folder, made));
        return Failure;
    }
    const WsdlWriter writer(interfaces, types);
    // Every document is written and finished before any takes its place: a full disk or any
    // other failure leaves the folder as it was.
    std::vector<std::unique_ptr<core::OutputFile>> documents;
    for (const auto& unit : services::contractUnits()) {
        QList<const InterfaceRegistration*> registrations;
        // Looks up the registrations in the process-wide registry by the address of the
        // interface's info, so the writer gets the entries registerAll() made.
        for (const auto& i : unit->interfaces())
            registrations << interfaces.find(i.info.get());
        // The first interface supplies the namespace for the address, so a unit must have at least
        // one, and the registry must hold it.
        const QString ns = registrations.first()->ns;
        // A namespace that starts with "http", which includes "https", doubles as the service's
        // address. Any other, such as "urn:x", gets a local address ending in the unit's name.
        const QString location = ns.startsWith(QLatin1String("http"))
                                     ? ns
                                     : QStringLiteral("http://localhost/") + unit->name();
        try {
            auto file = std::make_unique<core::OutputFile>(
                QDir(folder).filePath(unit->name() + QStringLiteral(".wsdl")));
            const QByteArray document =
                writer.write(unit->name(), registrations, unit->name(), location);
            // A short write counts as a failure too: the number of bytes taken must equal the
            // document's size, and -1 never does.
            if (file->device().write(document) != document.size())
                throw core::OutputError(file->device().errorString());
            file->finish();
            // The vector owns the finished files until the commit; an early return destroys them
            // uncommitted, together with those of the units before.
            documents.push_back(std::move(file));
        } catch (const core::OutputError& e) {
            printError(QStringLiteral("erp-host contracts: %1; no WSDL document was written\n")
                           .arg(e.message()));
            return Failure;
        }
    }
    QStringList written;
    // Borrowed pointers only: the files still belong to documents, which must stay unchanged until
    // the commit is over.
    std::vector<core::OutputFile*> all;
    for (const auto& d : documents) {
        all.push_back(d.get());
        written << d->target();
    }
    try {
        // Reached only when every unit's document has been finished; a failure here gives the same
        // message and status as one while writing.
        core::OutputFile::commitAll(all);
    } catch (const core::OutputError& e) {
        printError(QStringLiteral("erp-host contracts: %1; no WSDL document was written\n")
                       .arg(e.message()));
        return Failure;
    }
    // The separator repeats the line break and two spaces of the format, so each path stands
    // indented on its own line.
    printOut(QStringLiteral("\nWSDL documents written:\n  %1\n")
                 .arg(written.join(QStringLiteral("\n  "))));
    return Success;
}

} // namespace erp::host
