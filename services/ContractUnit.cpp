/*
 * Turns the line-based text description of a SOAP contract into type, interface and operation
 * metadata, and hands that metadata to the invokable and remotable registries. Constructing a unit
 * runs the nested parser, which writes straight into the unit's lists of types and interfaces and
 * queues whatever refers to a type by name. Once the last line is read, the queues are worked off
 * in a fixed order: array items, class members, then operations, because the later steps read what
 * the earlier ones filled in. An error throws with the unit's name and the line it concerns. After
 * that the unit can be searched by internal name, counted, or registered.
 */
#include "services/ContractUnit.h"

#include "platform/soap/OptionText.h"
#include "services/NamespaceSettings.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <deque>
#include <stdexcept>
#include <tuple>

namespace services {

using namespace soap;

namespace {

// A member line as split into words, kept until the second pass. The line number travels with it
// so that an error found then still points at the member's own line.
struct PendingMember
{
    QStringList tokens;
    int line = 0;
};

// A class whose members still wait for their types. The info pointer refers to the object owned by
// the unit's type list, so this record must not delete it.
struct PendingClass
{
    ClassInfo* info = nullptr;
    // Set by "req" on the class line. It makes each member count as required in flagsFor and also
    // switches off the name-order check in resolveMembers.
    bool required = false;
    std::vector<PendingMember> members;
};

// The built-in type words. resolve looks here last, so a declared type of the same name takes
// precedence over the built-in one.
const QHash<QString, Kind>& scalars()
{
    static const QHash<QString, Kind> table{
        {QStringLiteral("string"), Kind::String},
        {QStringLiteral("int"), Kind::Int},
        {QStringLiteral("short"), Kind::Short},
        {QStringLiteral("unsignedByte"), Kind::UnsignedByte},
        {QStringLiteral("long"), Kind::Long},
        {QStringLiteral("double"), Kind::Double},
        {QStringLiteral("boolean"), Kind::Boolean},
        {QStringLiteral("decimal"), Kind::Decimal},
        {QStringLiteral("dateTime"), Kind::DateTime},
        {QStringLiteral("anyType"), Kind::Variant},
        {QStringLiteral("xml"), Kind::XmlDocument},
    };
    return table;
}

// Decides under the "transport" policy whether a member is nillable without being marked so.
// Enumerations, numbers and dates are not reference kinds here and need the "n" modifier.
bool isReferenceKind(Kind kind)
{
    // A type left to the remote schema is always a data contract or an array: the scalars are
    // all spelled out.
    return kind == Kind::String || kind == Kind::Class || kind == Kind::Array ||
           kind == Kind::Variant || kind == Kind::Unspecified;
}

} // namespace

/// Reads a unit's description in two passes: the first creates every declared type, the second
/// resolves member, item, parameter and result types, so that declarations may come in any
/// order.
class ContractUnit::Parser
{
public:
    explicit Parser(ContractUnit& unit) : u(unit) {}

    void parse(const QString& description)
    {
        const QStringList lines = description.split(QLatin1Char('\n'));
        for (int n = 0; n < lines.size(); ++n) {
            line = n + 1;
            // The untrimmed line is kept because its first character tells a member from a
            // declaration. Reading that character is valid below, since a line with non-blank text
            // cannot be empty.
            const QString& raw = lines.at(n);
            const QString text = raw.trimmed();
            // Blank and "#" lines are skipped before the current class is touched, so they may
            // stand between two members without closing the class.
            if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
                continue;
            static const QRegularExpression blanks(QStringLiteral("\\s+"));
            const QStringList t = text.split(blanks);
            // Indentation marks a member, except for a line starting with "op": operations may be
            // indented under their interface and are still read as declarations.
            if (raw.at(0).isSpace() && t.first() != QLatin1String("op")) {
                if (!current)
                    fail(QStringLiteral("a member outside a class"));
                current->members.push_back({t, line});
                continue;
            }
            // Any declaration ends the open class; only dataClass sets the pointer again.
            current = nullptr;
            declaration(t);
        }
        // Arrays first: a member's default item name comes from its array's item type.
        for (auto& [array, itemName, at] : arrays) {
            line = at;
            // No place is given for an open name, because an item type written as "?Name" comes
            // back unspecified and is refused just below, as is an array of arrays.
            resolve(itemName, &array->itemKind, &array->itemType, nullptr);
            if (array->itemKind == Kind::Array || array->itemKind == Kind::Unspecified)
                fail(QStringLiteral("an array of \"%1\"").arg(itemName));
        }
        for (PendingClass& c : classes)
            resolveMembers(c);
        // Operations come last since the registrations derived from them need the item types that
        // the array loop has filled in.
        for (auto& [op, tokens, at] : operations) {
            line = at;
            resolveOperation(op, tokens);
        }
    }

private:
    // Reports the line held in the parser's line field, which is why the second pass sets that
    // field from each queued entry before resolving it. The three-argument arg() substitutes in
    // one go, so a "%1" inside the message text is left alone.
    [[noreturn]] void fail(const QString& what) const
    {
        throw std::runtime_error(QStringLiteral("%1, line %2: %3")
                                     .arg(u.m_name, QString::number(line), what)
                                     .toStdString());
    }

    // Returns the value of the first "name=value" word, or the fallback if there is none. A value
    // cannot hold blanks, as the line was split at them. "name=" with nothing after it gives an
    // empty text and not the fallback, which lets a line switch a default off.
    static QString option(const QStringList& t, const QString& name, const QString& fallback = {})
    {
        for (const QString& token : t)
            if (token.startsWith(name + QLatin1Char('=')))
                return token.mid(name.size() + 1);
        return fallback;
    }

    // Replaces each "{VAR}" by its setting while the line is being read, so a setting must stand
    // above its first use. A brace still left afterwards is an error.
    QString expand(QString text) const
    {
        for (auto it = settings.begin(); it != settings.end(); ++it)
            text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
        if (text.contains(QLatin1Char('{')))
            fail(QStringLiteral("unknown setting in \"%1\"").arg(text));
        return text;
    }

    // Takes ownership of the info, gives it the namespace in force and indexes it by internal
    // name. Without an XML name of its own the type uses the internal one.
    Type& addType(std::unique_ptr<TypeInfo> info, const QString& xmlName)
    {
        // Internal names share one space: a class, an array and an enumeration cannot have the
        // same one. XML names may repeat, as a class and its element class show.
        if (byName.contains(info->name))
            fail(QStringLiteral("\"%1\" is declared twice").arg(info->name));
        if (ns.isEmpty())
            fail(QStringLiteral("\"%1\" is declared before any namespace").arg(info->name));
        Type& type = u.m_types.emplace_back();
        type.ns = ns;
        type.xmlName = xmlName.isEmpty() ? info->name : xmlName;
        type.info = std::move(info);
        byName.insert(type.info->name, u.m_types.size() - 1);
        return type;
    }

    /// A class, and its element class when `element` is given.
    PendingClass& addClass(const QString& name, const QString& xmlName, const QString& element,
                           bool required)
    {
        auto info = std::make_unique<ClassInfo>(name);
        // Taken before the move below, which leaves the unique pointer empty. The element class
        // and the pending record both need it.
        ClassInfo* raw = info.get();
        addType(std::move(info), xmlName);
        const QString xml = xmlName.isEmpty() ? name : xmlName;
        if (!element.isEmpty()) {
            // The element class shares the XML name of its class but gets no member lines of its
            // own. Its flag keeps resolve from picking it when a type is looked up by XML name.
            Type& e = addType(std::make_unique<ClassInfo>(element, raw), xml);
            e.elementClass = true;
        }
        classes.push_back({raw, required, {}});
        return classes.back();
    }

    /// What a declaration line starts with: how many words it needs at least, and who reads it.
    struct Keyword
    {
        // Counts the keyword itself: "setting" needs 5, the keyword plus four values.
        int words;
        void (Parser::*read)(const QStringList&);
    };

    static const QHash<QString, Keyword>& keywords()
    {
        static const QHash<QString, Keyword> table{
            {QStringLiteral("unit"), {2, &Parser::unitName}},
            {QStringLiteral("policy"), {2, &Parser::memberPolicy}},
            {QStringLiteral("setting"), {5, &Parser::setting}},
            {QStringLiteral("namespace"), {2, &Parser::typeNamespace}},
            {QStringLiteral("interface"), {3, &Parser::interface}},
            {QStringLiteral("op"), {2, &Parser::operation}},
            {QStringLiteral("method"), {2, &Parser::method}},
            {QStringLiteral("param"), {3, &Parser::param}},
            {QStringLiteral("class"), {2, &Parser::dataClass}},
            {QStringLiteral("array"), {3, &Parser::array}},
            {QStringLiteral("bytes"), {2, &Parser::bytes}},
            {QStringLiteral("enum"), {3, &Parser::enumeration}},
            {QStringLiteral("string"), {2, &Parser::stringType}},
            {QStringLiteral("result"), {3, &Parser::resultWrapper}},
            {QStringLiteral("page"), {3, &Parser::pageWrapper}},
        };
        return table;
    }

    // Finds the reader by the first word and checks the length once, so that the readers can take
    // their fixed positions with at() without checking again.
    void declaration(const QStringList& t)
    {
        const QString& word = t.first();
        const auto keyword = keywords().constFind(word);
        if (keyword == keywords().cend())
            fail(QStringLiteral("unknown declaration \"%1\"").arg(word));
        if (t.size() < keyword->words)
            fail(QStringLiteral("\"%1\" needs %2 words").arg(word).arg(keyword->words));
        (this->*keyword->read)(t);
    }

    void unitName(const QStringList& t) { u.m_name = t.at(1); }

    // Read only in the second pass, so the last policy line governs the whole unit, wherever it
    // stands. A word other than "transport" or "ravex" gives members no flags by default.
    void memberPolicy(const QStringList& t) { policy = t.at(1); }

    /// setting VAR KEY DEFAULT-HOST PATH ("-" for none)
    void setting(const QStringList& t)
    {
        const QString path = t.at(4) == QLatin1String("-") ? QString() : t.at(4);
        // The path is appended to the host that NamespaceSettings returns for the key and default.
        // With path "/a", the text "{VAR}/b" becomes that host followed by "/a/b".
        settings.insert(t.at(1), NamespaceSettings::host(t.at(2), t.at(3)) + path);
    }

    // Holds for the types declared after it, until the next namespace line; types already added
    // keep theirs.
    void typeNamespace(const QStringList& t) { ns = expand(t.at(1)); }

    void interface(const QStringList& t)
    {
        Interface& i = u.m_interfaces.emplace_back();
        i.info = std::make_unique<InterfaceInfo>();
        i.info->name = t.at(1);
        i.info->guid = QUuid(t.at(2));
        // QUuid yields a null value for text it cannot read, so a malformed identifier stops the
        // parse here.
        if (i.info->guid.isNull())
            fail(QStringLiteral("\"%1\" is not an interface identifier").arg(t.at(2)));
        i.ns = expand(option(t, QStringLiteral("ns")));
        i.encoding = option(t, QStringLiteral("encoding"));
        i.action = expand(option(t, QStringLiteral("action")));
        i.document = option(t, QStringLiteral("style")) == QLatin1String("document");
        // The value "transport" makes resolveOperation derive the method and parameter
        // registrations itself. It is set per interface and is separate from the unit's member
        // policy.
        i.paramRule = option(t, QStringLiteral("params"));
        i.resultNamespace = expand(option(t, QStringLiteral("resultns")));
    }

    /// The operation is named now; its parameters and result wait until every type is known.
    void operation(const QStringList& t)
    {
        if (u.m_interfaces.empty())
            fail(QStringLiteral("an operation outside an interface"));
        auto& ops = u.m_interfaces.back().info->operations;
        ops.push_back({});
        ops.back().name = t.at(1);
        // The operation is remembered by its two indices, which stay right while later lines
        // append interfaces and operations; a reference into a growing vector could dangle.
        operations.push_back({{u.m_interfaces.size() - 1, ops.size() - 1}, t.mid(2), line});
    }

    // Adds a hand-written registration to the interface declared last. The flags are read as
    // hexadecimal, so "flags=10" means 16; without the option they are 0.
    void method(const QStringList& t)
    {
        Interface& i = u.m_interfaces.back();
        const QString returnName = option(t, QStringLiteral("return"));
        i.methods.push_back(
            {t.at(1), QString(),
             returnName.isEmpty()
                 ? QString()
                 : OptionText::format({{QStringLiteral("ReturnName"), returnName}}),
             option(t, QStringLiteral("flags"), QStringLiteral("0")).toInt(nullptr, 16)});
    }

    void param(const QStringList& t)
    {
        u.m_interfaces.back().params.push_back(
            {t.at(1), t.at(2), QString(), option(t, QStringLiteral("options")),
             option(t, QStringLiteral("flags"), QStringLiteral("0")).toInt(nullptr, 16)});
    }

    /// Opens the class that the indented member lines after it belong to.
    void dataClass(const QStringList& t)
    {
        PendingClass& c =
            addClass(t.at(1), option(t, QStringLiteral("xml")),
                     option(t, QStringLiteral("element")), t.contains(QStringLiteral("req")));
        // A "?" on the class line says that the member list is not fully known; counts() then
        // reports the class as open.
        c.info->membersKnown = !t.contains(QStringLiteral("?"));
        current = &c;
    }

    void array(const QStringList& t)
    {
        // The item kind is a placeholder until the second pass, as the item type may be declared
        // further down.
        auto info = std::make_unique<ArrayInfo>(t.at(1), Kind::Unspecified);
        arrays.push_back({info.get(), t.at(2), line});
        addType(std::move(info), option(t, QStringLiteral("xml")));
    }

    // A byte stream is an array whose item kind is known at once, so it is not queued. Elsewhere
    // it resolves to Kind::Array, and only its item kind tells it apart.
    void bytes(const QStringList& t)
    {
        addType(std::make_unique<ArrayInfo>(t.at(1), Kind::Bytes), {});
    }

    // The word "..." among the values marks the list as incomplete and is itself removed: "enum E
    // A B ..." gives the values A and B with complete set to false.
    void enumeration(const QStringList& t)
    {
        QStringList values = t.mid(2);
        const bool complete = !values.contains(QStringLiteral("..."));
        values.removeAll(QStringLiteral("..."));
        addType(std::make_unique<EnumInfo>(t.at(1), values, complete), {});
    }

    void stringType(const QStringList& t)
    {
        addType(std::make_unique<StringTypeInfo>(t.at(1)), {});
    }

    // The two generic wrappers of the transport-management answers.

    void resultWrapper(const QStringList& t)
    {
        // The members stand in the ordinal order of their names, which resolveMembers demands
        // under the "transport" policy. A member added here must keep to it.
        wrapper(t, {{QStringLiteral("CodigoMensagem"), QStringLiteral("int")},
                    {QStringLiteral("DataRetorno"), QStringLiteral("string")},
                    {QStringLiteral("Mensagem"), QStringLiteral("string")},
                    {QStringLiteral("Objeto"), t.at(2)},
                    {QStringLiteral("Status"), QStringLiteral("boolean")}});
    }

    void pageWrapper(const QStringList& t)
    {
        wrapper(t, {{QStringLiteral("Itens"), t.at(2)},
                    {QStringLiteral("NumeroTotalDeRegistro"), QStringLiteral("int")}});
    }

    // Builds a class with fixed members. From the name "Foo" it makes the class "Foo2" with the
    // XML name "Foo" and an element class "Foo", unless "class=" or "element=" says otherwise. The
    // members carry the wrapper's own line number for errors.
    void wrapper(const QStringList& t, const QList<QStringList>& members)
    {
        const QString& xml = t.at(1);
        PendingClass& c = addClass(option(t, QStringLiteral("class"), xml + QLatin1Char('2')), xml,
                                   option(t, QStringLiteral("element"), xml), false);
        for (const QStringList& member : members)
            c.members.push_back({member, line});
    }

    /// Resolves a type word: an internal name, else the XML name of a type class, else a
    /// built-in; "?Name" is a type the contract leaves open.
    void resolve(const QString& word, Kind* kind, const TypeInfo** type, QString* openName)
    {
        *type = nullptr;
        if (word.startsWith(QLatin1Char('?'))) {
            *kind = Kind::Unspecified;
            if (openName)
                *openName = word.mid(1);
            return;
        }
        // A data contract is named by its XML name and means its type class; "=Name" names a
        // class by its own name, for the element classes.
        const Type* found = nullptr;
        if (word.startsWith(QLatin1Char('='))) {
            if (byName.contains(word.mid(1)))
                found = &u.m_types[byName.value(word.mid(1))];
            else
                fail(QStringLiteral("unknown class \"%1\"").arg(word.mid(1)));
        }
        // XML names of type classes are tried before internal names. If class "Foo2" has the XML
        // name "Foo" and the element class "Foo", the word "Foo" means "Foo2", while "=Foo" means
        // the element class.
        for (std::size_t i = 0; !found && i < u.m_types.size(); ++i) {
            const Type& candidate = u.m_types[i];
            if (!candidate.elementClass && candidate.info->sort == TypeInfo::Sort::Class &&
                candidate.xmlName == word)
                found = &candidate;
        }
        // Reached when no type class has that XML name. This is how arrays, enumerations and
        // string types are found, since the search above covers classes only.
        if (!found && byName.contains(word))
            found = &u.m_types[byName.value(word)];
        if (found) {
            *type = found->info.get();
            switch (found->info->sort) {
            case TypeInfo::Sort::Class:
                *kind = Kind::Class;
                break;
            case TypeInfo::Sort::Array:
                *kind = Kind::Array;
                break;
            case TypeInfo::Sort::Enumeration:
                *kind = Kind::Enumeration;
                break;
            case TypeInfo::Sort::String:
                *kind = Kind::String;
                break;
            }
            return;
        }
        if (!scalars().contains(word))
            fail(QStringLiteral("unknown type \"%1\"").arg(word));
        *kind = scalars().value(word);
    }

    // Gives the XML name of a declared item type, or the built-in name of a scalar one. It relies
    // on the array's item type being resolved already.
    QString defaultItemName(const ArrayInfo* array) const
    {
        if (array->itemType)
            return u.m_types[byName.value(array->itemType->name)].xmlName;
        return builtInName(array->itemKind);
    }

    // Derives a member's flags from the policy. Under "transport" an optional int is Optional, an
    // optional string or an int marked "n" is Optional and Nillable, a required string is Nillable
    // and a required int has none. Under "ravex" the required mark plays no part.
    int flagsFor(Kind kind, bool nillable, bool required) const
    {
        if (policy == QLatin1String("transport")) {
            if (required)
                return isReferenceKind(kind) ? MemberFlag::Nillable : 0;
            return MemberFlag::Optional |
                   (isReferenceKind(kind) || nillable ? MemberFlag::Nillable : 0);
        }
        if (policy == QLatin1String("ravex")) {
            if (kind == Kind::XmlDocument)
                return MemberFlag::Reference;
            if (kind == Kind::String || kind == Kind::Class || kind == Kind::Array)
                return MemberFlag::Optional;
            return nillable ? MemberFlag::Nillable : 0;
        }
        return 0;
    }

    void resolveMembers(PendingClass& c)
    {
        Type& type = u.m_types[byName.value(c.info->name)];
        for (const PendingMember& pending : c.members) {
            line = pending.line;
            const QStringList& t = pending.tokens;
            if (t.size() < 2)
                fail(QStringLiteral("a member needs a name and a type"));
            MemberInfo m;
            m.name = t.at(0);
            resolve(t.at(1), &m.kind, &m.type, &m.unspecifiedTypeName);
            const QStringList modifiers = t.mid(2);
            const QString flags = option(modifiers, QStringLiteral("flags"));
            // An explicit "flags=" value, in hexadecimal, replaces the policy's flags entirely
            // instead of adding to them.
            m.flags = flags.isEmpty()
                          ? flagsFor(m.kind, modifiers.contains(QStringLiteral("n")),
                                     c.required || modifiers.contains(QStringLiteral("req")))
                          : flags.toInt(nullptr, 16);
            if (m.kind == Kind::Array) {
                QString items = option(modifiers, QStringLiteral("items"));
                // The default item name is used only if "items=" gave none; "noitems" suppresses
                // that default but does not override an explicit "items=".
                if (items.isEmpty() && !modifiers.contains(QStringLiteral("noitems")) &&
                    (policy == QLatin1String("transport") || policy == QLatin1String("ravex")))
                    items = defaultItemName(static_cast<const ArrayInfo*>(m.type));
                if (!items.isEmpty())
                    type.itemNames.emplace_back(
                        m.name, OptionText::format({{QStringLiteral("ArrayItemName"), items}}));
            }
            // Transport-management members come in ordinal order of their names, upper case
            // before lower case; only the booking family has an order of its own.
            if (policy == QLatin1String("transport") && !c.required &&
                !c.info->ownMembers.empty() && c.info->ownMembers.back().name >= m.name)
                fail(QStringLiteral("\"%1\" is out of the members' name order").arg(m.name));
            // Appended after the order check, which compares with the last member accepted. As
            // that check uses >=, it refuses a repeated name as well.
            c.info->ownMembers.push_back(m);
        }
    }

    void resolveOperation(std::pair<std::size_t, std::size_t> at, const QStringList& tokens)
    {
        Interface& i = u.m_interfaces[at.first];
        OperationInfo& op = i.info->operations[at.second];
        const qsizetype arrow = tokens.indexOf(QStringLiteral("->"));
        if (arrow < 0)
            fail(QStringLiteral("the operation \"%1\" has no \"->\"").arg(op.name));
        const QStringList params = tokens.mid(0, arrow);
        // value() gives an empty text when nothing follows the arrow, which is reported below; an
        // operation without a result has to say "none".
        const QString result = tokens.value(arrow + 1);
        // A single "?" in place of the parameters marks them as unknown, and counts() lists the
        // operation as open.
        if (params == QStringList{QStringLiteral("?")}) {
            op.paramsKnown = false;
        } else {
            for (QString p : params) {
                ParamInfo param;
                if (p.startsWith(QLatin1String("inout:")))
                    param.direction = ParamInfo::Direction::InOut, p = p.mid(6);
                else if (p.startsWith(QLatin1String("out:")))
                    param.direction = ParamInfo::Direction::Out, p = p.mid(4);
                // What follows a "/" are modifiers. "out:total:int/n" has lost its "out:" by now,
                // so it splits into the name "total", the type "int" and the modifier "n".
                QStringList parts = p.split(QLatin1Char('/'));
                const QStringList nameAndType = parts.takeFirst().split(QLatin1Char(':'));
                if (nameAndType.size() != 2)
                    fail(QStringLiteral("\"%1\" is not name:type").arg(p));
                param.name = nameAndType.at(0);
                resolve(nameAndType.at(1), &param.kind, &param.type, &param.unspecifiedTypeName);
                op.params.push_back(param);
                if (parts.contains(QStringLiteral("n")))
                    nillableParams.insert(op.name + QLatin1Char('.') + param.name);
            }
        }
        if (result == QLatin1String("none")) {
            op.hasResult = false;
        } else if (result.isEmpty()) {
            fail(QStringLiteral("the operation \"%1\" has no result").arg(op.name));
        } else {
            resolve(result == QLatin1String("?") ? QStringLiteral("?") : result, &op.resultKind,
                    &op.resultType, &op.unspecifiedResultName);
        }
        // Runs after the parameters are resolved, because it picks their registrations by kind.
        if (i.paramRule == QLatin1String("transport"))
            transportRegistrations(i, op);
    }

    /// Method and parameter information of the transport-management interfaces: the return
    /// element is the operation's name followed by "Result"; strings, data contracts, arrays,
    /// enumerations and byte streams are registered with the namespace of their type, value
    /// types only when they are nillable.
    void transportRegistrations(Interface& i, const OperationInfo& op)
    {
        const QString returnName = op.name + QStringLiteral("Result");
        i.methods.push_back({op.name, QString(),
                             OptionText::format({{QStringLiteral("ReturnName"), returnName}}),
                             MemberFlag::Optional | MemberFlag::Nillable});
        for (const ParamInfo& p : op.params) {
            // Null for built-in types. The class, array and enumeration cases below can use it
            // unchecked, since resolve gives those kinds only together with a declared type.
            const Type* type = p.type ? &u.m_types[byName.value(p.type->name)] : nullptr;
            QString options;
            int flags = MemberFlag::Nillable;
            switch (p.kind) {
            case Kind::String:
                break;
            case Kind::Class:
                options = OptionText::format({{QStringLiteral("Namespace"), type->ns}});
                break;
            case Kind::Array: {
                const auto* array = static_cast<const ArrayInfo*>(p.type);
                // Byte streams get the namespace alone and no Nillable flag; other arrays also
                // need the name of their item element.
                if (array->itemKind == Kind::Bytes) {
                    options = OptionText::format({{QStringLiteral("Namespace"), type->ns}});
                    flags = 0;
                } else {
                    options = OptionText::format(
                        {{QStringLiteral("Namespace"), type->ns},
                         {QStringLiteral("ArrayItemName"), defaultItemName(array)}});
                }
                break;
            }
            case Kind::Enumeration:
                options = OptionText::format({{QStringLiteral("Namespace"), type->ns}});
                flags = 0;
                break;
            case Kind::Unspecified:
                // The type's namespace is left open, so there is no option text to give.
                continue;
            default:
                // The continue belongs to the parameter loop and skips the registration below. So
                // "id:int" is left out, while "id:int/n" is registered as nillable with no option
                // text.
                if (!nillableParams.contains(op.name + QLatin1Char('.') + p.name))
                    continue;
            }
            i.params.push_back({op.name, p.name, QString(), options, flags});
        }
        // The return element is registered like a parameter, under the operation's name plus
        // "Result", with the namespace from the interface's "resultns" option.
        i.params.push_back({op.name, returnName, QString(),
                            OptionText::format({{QStringLiteral("Namespace"), i.resultNamespace}}),
                            MemberFlag::Nillable});
    }

    ContractUnit& u;
    int line = 0;
    QString policy = QStringLiteral("plain");
    QString ns;
    QHash<QString, QString> settings;
    // Internal name to position in the unit's type list. Types are only appended while parsing, so
    // a position stays right.
    QHash<QString, std::size_t> byName;
    // A deque, because appending at its end leaves references to earlier elements valid; the
    // current pointer and the reference returned by addClass depend on that.
    std::deque<PendingClass> classes;
    PendingClass* current = nullptr;
    std::vector<std::tuple<ArrayInfo*, QString, int>> arrays;
    std::vector<std::tuple<std::pair<std::size_t, std::size_t>, QStringList, int>> operations;
    // Keys of the form "operation.parameter" for parameters marked "/n", written by
    // resolveOperation and read by transportRegistrations.
    QSet<QString> nillableParams;
};

// The parser lives only for this call. If it throws, the exception leaves the constructor and no
// unit exists.
ContractUnit::ContractUnit(const QString& description)
{
    Parser(*this).parse(description);
}

ContractUnit::~ContractUnit() = default;

// Compares internal names only, not XML names, and returns null when none matches. The pointer
// refers to the unit's own list.
const ContractUnit::Type* ContractUnit::type(const QString& internalName) const
{
    for (const Type& t : m_types)
        if (t.info->name == internalName)
            return &t;
    return nullptr;
}

// Members are counted for type classes only, as element classes leave the switch early. Byte
// streams count as arrays, and the namespaces are the distinct ones of the types, not of the
// interfaces.
ContractUnit::Counts ContractUnit::counts() const
{
    Counts c;
    c.interfaces = int(m_interfaces.size());
    for (const Interface& i : m_interfaces) {
        c.operations += int(i.info->operations.size());
        for (const OperationInfo& op : i.info->operations)
            c.openOperations += op.paramsKnown ? 0 : 1;
    }
    QSet<QString> namespaces;
    for (const Type& t : m_types) {
        namespaces.insert(t.ns);
        switch (t.info->sort) {
        case TypeInfo::Sort::Class: {
            const auto* cls = static_cast<const ClassInfo*>(t.info.get());
            if (t.elementClass) {
                ++c.elementClasses;
                break;
            }
            ++c.typeClasses;
            c.openClasses += cls->membersKnown ? 0 : 1;
            for (const MemberInfo& m : cls->ownMembers) {
                ++c.members;
                c.optionalMembers += m.isOptional() ? 1 : 0;
            }
            break;
        }
        case TypeInfo::Sort::Array:
            ++c.arrays;
            break;
        case TypeInfo::Sort::Enumeration:
            ++c.enumerations;
            break;
        case TypeInfo::Sort::String:
            ++c.stringTypes;
            break;
        }
    }
    c.namespaces = int(namespaces.size());
    return c;
}

void ContractUnit::registerInto(InvokableRegistry& interfaces, RemotableTypeRegistry& types) const
{
    interfaces.setUnit(m_name);
    types.setUnit(m_name);
    for (const Interface& i : m_interfaces) {
        interfaces.registerInterface(i.info.get(), i.ns, i.encoding, QString(), QString());
        interfaces.registerDefaultSOAPAction(i.info.get(), i.action);
        if (i.document)
            interfaces.registerInvokeOptions(i.info.get(), InvokeOption::Document);
    }
    // Goes by operation, so the registrations reach the registry in the order of the operations
    // and not in that of the method and param lines.
    for (const Interface& i : m_interfaces) {
        for (const OperationInfo& op : i.info->operations) {
            for (const MethodRegistration& m : i.methods)
                if (m.internalName == op.name)
                    interfaces.registerMethodInfo(i.info.get(), m.internalName, m.externalName,
                                                  m.returnOptions, m.flags);
            for (const ParamRegistration& p : i.params)
                if (p.method == op.name)
                    interfaces.registerParamInfo(i.info.get(), p.method, p.internalName,
                                                 p.externalName, p.options, p.flags);
        }
    }
    // An external name is passed only where it differs from the internal one: "Foo2" with the XML
    // name "Foo" gives "Foo", a type named alike in both gives an empty text.
    const auto extName = [](const Type& t) {
        return t.xmlName == t.info->name ? QString() : t.xmlName;
    };
    for (const Type& t : m_types)
        if (t.info->sort != TypeInfo::Sort::Class)
            types.registerXSInfo(t.info.get(), t.ns, t.info->name, extName(t));
    for (const Type& t : m_types) {
        if (t.info->sort != TypeInfo::Sort::Class)
            continue;
        types.registerXSClass(static_cast<const ClassInfo*>(t.info.get()), t.ns, t.info->name,
                              extName(t), false, MultiRefOption::Default);
        // Item names exist for classes only, as resolveMembers alone fills them; they are handed
        // over once their class has been registered.
        for (const auto& [member, options] : t.itemNames)
            types.registerExternalPropName(t.info.get(), member, options);
    }
}

} // namespace services
