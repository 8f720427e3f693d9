// Validation of a unit: what the generator relies on and what the contracts
// state about themselves (names, order, counts).

#include "Model.h"

#include <algorithm>

namespace contractgen {

namespace {

// Accepts letters, digits and underscores, with no digit in front: Item2 passes, 2Item fails. The
// empty test must come first, since std::all_of is true for an empty range. The casts keep bytes
// above 127 from reaching the ctype functions as negative values.
bool isIdentifier(const std::string& name)
{
    if (name.empty() || isdigit(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool isKeyword(const std::string& name)
{
    // Besides reserved words this holds contextual ones such as final, and names such as
    // soapMembers and std, so a declared name can't clash with them. The match is case-sensitive:
    // NULL is refused, Null is not.
    static const std::set<std::string> keywords = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
        "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
        "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
        "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
        "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
        "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
        "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
        "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "final", "override",
        "soap_types", "soap_interfaces", "orbelan", "std", "soapClassInfo", "soapMembers", "soapValue",
        // macros in scope of the generated code
        "signals", "slots", "emit", "foreach", "forever", "NULL", "TRUE", "FALSE", "EOF", "errno", "assert",
        "major", "minor", "unix", "linux"};
    return keywords.count(name) > 0;
}

// Checks one unit and appends its findings to the caller's list rather than stopping at the first.
// It keeps references to the unit and the list, so both must outlive it, and builds its lookup
// index once for all checks.
class Checker {
public:
    Checker(const Unit& unit, std::vector<Error>& errors) : unit_(unit), index_(unit), errors_(errors) {}

    void run()
    {
        if (unit_.fragment)
            return;  // an included file is read alone for its syntax; its units check it in full
        names();
        namespaces();
        for (const auto& c : unit_.classes)
            classDecl(c);
        for (const auto& a : unit_.arrays)
            if (index_.kindOf(a.name) == Kind::Unknown)
                error(a.where, "array " + a.name + ": unknown item type \"" + a.item + "\"");
        for (const auto& e : unit_.enums)
            enumDecl(e);
        for (const auto& itf : unit_.interfaces)
            interfaceDecl(itf);
        registrations();
        counts();
        families();
    }

private:
    void error(const Location& where, const std::string& message) { errors_.push_back({where, message}); }

    void identifier(const Location& where, const std::string& name, const std::string& what)
    {
        if (!isIdentifier(name) || isKeyword(name))
            error(where, what + " \"" + name + "\" is not a usable C++ identifier");
    }

    // Classes, element classes, enums, arrays and aliases share one map, so an enum may not reuse
    // the name of a class. emplace leaves an existing entry alone, which is why the message can
    // give the place of the first declaration.
    void names()
    {
        std::map<std::string, Location> seen;
        auto add = [&](const Location& where, const std::string& name) {
            identifier(where, name, "type name");
            if (!seen.emplace(name, where).second)
                error(where, "type name \"" + name + "\" declared twice (first at " + seen[name].str() + ")");
        };
        for (const auto& c : unit_.classes) {
            add(c.where, c.name);
            if (!c.element.empty())
                add(c.where, c.element);
        }
        for (const auto& e : unit_.enums)
            add(e.where, e.name);
        for (const auto& a : unit_.arrays)
            add(a.where, a.name);
        for (const auto& a : unit_.aliases)
            add(a.where, a.name);
        if (!unit_.fragment)
            identifier({unit_.file, 1}, unit_.name, "unit name");
    }

    // Every key and setting that a namespace expression refers to must be declared in this unit.
    // Terms of other kinds need no lookup.
    void namespaces()
    {
        for (const auto& [key, expression] : unit_.namespaces)
            for (const auto& term : expression) {
                if (term.kind == Term::Key && !unit_.namespaces.count(term.text))
                    error({unit_.file, 0}, "namespace " + key + ": unknown key \"" + term.text + "\"");
                if (term.kind == Term::Setting && !unit_.settings.count(term.text))
                    error({unit_.file, 0}, "namespace " + key + ": setting \"" + term.text + "\" has no default");
            }
    }

    void nsKey(const Location& where, const std::string& key, const std::string& what)
    {
        if (!key.empty() && !unit_.namespaces.count(key))
            error(where, what + ": unknown namespace key \"" + key + "\"");
    }

    // True when at least one term of the key's expression is a DataContract term. A key that is
    // not declared gives false, so the member order rule in classDecl doesn't apply to it.
    bool dataContract(const std::string& key) const
    {
        auto it = unit_.namespaces.find(key);
        return it != unit_.namespaces.end()
               && std::any_of(it->second.begin(), it->second.end(),
                              [](const Term& t) { return t.kind == Term::DataContract; });
    }

    void classDecl(const ClassDecl& c)
    {
        nsKey(c.where, c.ns, "class " + c.name);
        if (!c.base.empty() && !index_.cls(c.base))
            error(c.where, "class " + c.name + ": unknown base \"" + c.base + "\"");
        // The chain starts at the root, which has no base of its own. A first entry that still
        // names one shows that the walk up did not reach a root.
        if (index_.chain(c).front()->base != "")
            error(c.where, "class " + c.name + ": its bases form a cycle");
        std::set<std::string> generated;
        std::set<std::string> inherited;
        // The chain includes the class itself, which is skipped here; otherwise each of its own
        // members would count as inherited.
        for (const auto* base : index_.chain(c))
            if (base != &c)
                for (const auto& m : base->members)
                    inherited.insert(m.name);
        for (const auto& m : c.members) {
            identifier(m.where, m.name, "member name");
            if (m.name == c.name)
                error(m.where, "member " + c.name + "." + m.name + " has the name of its class");
            if (inherited.count(m.name))
                error(m.where, "member " + c.name + "." + m.name + " repeats a member of a base class");
            // Each member yields five identifiers, and all of them must be unique within the
            // class. With members Nome and FNome, the first has already taken FNome and
            // FNome_Specified, so the second is reported twice.
            for (const std::string& id : {m.name, "F" + m.name, "Set" + m.name, m.name + "_Specified",
                                          "F" + m.name + "_Specified"})
                if (!generated.insert(id).second)
                    error(m.where, "member " + c.name + "." + m.name + ": generated name " + id + " collides");
            const Kind kind = index_.kindOf(m.type);
            if (kind == Kind::Unknown)
                error(m.where, "member " + c.name + "." + m.name + ": unknown type \"" + m.type + "\"");
            // The allowed bits add up to 191, so 64 and anything from 256 up is reported: flags 65
            // leaves 64 after the mask.
            if (m.flags & ~(1u | 2u | 4u | 8u | 16u | 32u | 128u))
                error(m.where, "member " + c.name + "." + m.name + ": unknown flag bits");
            if (isArray(kind) && m.itemName.empty() && !m.noItem)
                error(m.where, "array member " + c.name + "." + m.name + " needs item= or noitem");
            if (!isArray(kind) && (!m.itemName.empty() || m.noItem))
                error(m.where, "member " + c.name + "." + m.name + " is no array but has an item name");
        }
        // Data contract members must be strictly ascending by byte value, so upper case sorts
        // before lower case: Zona then ativo is in order, ativo then Zona is reported at Zona.
        // Comparing neighbours is enough for a sorted sequence, and inherited members take no
        // part.
        if (dataContract(c.ns) && !c.schemaOrder) {
            for (std::size_t i = 1; i < c.members.size(); ++i)
                if (!(c.members[i - 1].name < c.members[i].name))
                    error(c.members[i].where, "class " + c.name + ": member " + c.members[i].name
                                                  + " breaks the ordinal member order (order=schema exempts a class)");
        }
    }

    void enumDecl(const EnumDecl& e)
    {
        nsKey(e.where, e.ns, "enum " + e.name);
        if (e.values.empty())
            error(e.where, "enum " + e.name + " has no values");
        if (e.values.size() > 256)
            error(e.where, "enum " + e.name + " has more than 256 values");
        std::set<std::string> idents;
        for (const auto& v : e.values) {
            identifier(e.where, v.ident, "enum value");
            if (!idents.insert(v.ident).second)
                error(e.where, "enum " + e.name + ": value " + v.ident + " twice");
        }
    }

    void typeRef(const Location& where, const std::string& type, const std::string& what)
    {
        if (index_.kindOf(type) == Kind::Unknown)
            error(where, what + ": unknown type \"" + type + "\"");
    }

    // Parameters and results may also name an element class.
    void signatureRef(const Location& where, const std::string& type, const std::string& what)
    {
        if (!index_.classOfElement(type))
            typeRef(where, type, what);
    }

    void interfaceDecl(const InterfaceDecl& itf)
    {
        identifier(itf.where, itf.name, "interface name");
        nsKey(itf.where, itf.ns, "interface " + itf.name);
        // The size 38 is 32 digits, four hyphens and two braces. It is tested first, so front()
        // and back() are not called on an empty string.
        if (itf.guid.size() != 38 || itf.guid.front() != '{' || itf.guid.back() != '}')
            error(itf.where, "interface " + itf.name + ": guid must be {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
        nsKey(itf.where, itf.resultDefaults.ns, "interface " + itf.name + " result defaults");
        std::set<std::string> ops;
        for (const auto& op : itf.operations) {
            if (!ops.insert(op.name).second)
                error(op.where, "operation " + op.name + " declared twice");
            for (const auto& p : op.params)
                signatureRef(op.where, p.type, "parameter " + op.name + "." + p.name);
            if (!op.result.empty())
                signatureRef(op.where, op.result, "result of " + op.name);
            for (const auto& reg : op.paramRegs)
                nsKey(reg.where, reg.ns, "parameter " + reg.name);
        }
    }

    // Register auto ends the check early, after reporting a conflict with an explicit list.
    // Otherwise the list is walked in order, recording names in done, and then every declared type
    // is looked up there.
    void registrations()
    {
        if (unit_.registerAuto && !unit_.registrations.empty())
            error({unit_.file, 0}, "register auto with an explicit list");
        if (unit_.registerAuto)
            return;
        std::map<std::string, Location> done;
        auto once = [&](const RegItem& item) {
            if (!done.emplace(item.name, item.where).second)
                error(item.where, "\"" + item.name + "\" registered twice");
        };
        for (const auto& item : unit_.registrations) {
            once(item);
            if (item.kind == RegItem::Class && !index_.cls(item.name))
                error(item.where, "register class: unknown class \"" + item.name + "\"");
            // At this point done holds the earlier items and this one. An element therefore passes
            // when its type class precedes it; listing the class later is still an error, although
            // missing() would then find both.
            if (item.kind == RegItem::Element) {
                const ClassDecl* c = index_.classOfElement(item.name);
                if (!c)
                    error(item.where, "register element: unknown element class \"" + item.name + "\"");
                else if (!done.count(c->name))
                    error(item.where, "element " + item.name + " registered before its type class " + c->name);
            }
            if (item.kind == RegItem::Info && !index_.enumeration(item.name) && !index_.array(item.name)
                && !index_.alias(item.name))
                error(item.where, "register info: unknown type \"" + item.name + "\"");
        }
        // Runs after the whole list has been read, so it reports what is absent from it and not
        // what merely comes later.
        auto missing = [&](const Location& where, const std::string& name) {
            if (!done.count(name))
                error(where, "\"" + name + "\" is never registered");
        };
        for (const auto& c : unit_.classes) {
            missing(c.where, c.name);
            if (!c.element.empty())
                missing(c.where, c.element);
        }
        for (const auto& e : unit_.enums)
            missing(e.where, e.name);
        for (const auto& a : unit_.arrays)
            missing(a.where, a.name);
        for (const auto& a : unit_.aliases)
            missing(a.where, a.name);
    }

    void counts()
    {
        std::map<std::string, long> actual;
        // These keys start at zero so that a unit without interfaces or calls still knows them; an
        // expected count of 0 would otherwise be reported as an unknown key.
        for (const char* key : {"operations", "methods", "params", "classes", "infos", "itemnames"})
            actual[key] = 0;
        actual["interfaces"] = static_cast<long>(unit_.interfaces.size());
        for (const auto& itf : unit_.interfaces)
            for (const auto& op : itf.operations) {
                actual["operations"]++;
                actual["methods"] += op.hasMethodInfo || itf.methodDefaults.present;
                // The bool term adds 0 or 1. An operation with two parameter registrations under
                // an interface with result defaults counts as 3 params, or as 2 if it is marked
                // noResult.
                actual["params"] += static_cast<long>(op.paramRegs.size()) + (itf.resultDefaults.present && !op.noResult);
            }
        for (const auto& call : typeCalls(unit_, index_)) {
            actual[call.call == TypeCallItem::XSClass    ? "classes"
                   : call.call == TypeCallItem::XSInfo ? "infos"
                                                       : "itemnames"]++;
        }
        actual["enums"] = static_cast<long>(unit_.enums.size());
        actual["arrays"] = static_cast<long>(unit_.arrays.size());
        long members = 0;
        for (const auto& c : unit_.classes)
            members += static_cast<long>(c.members.size());
        actual["members"] = members;
        blockCounts();
        // The count() test runs before operator[], which would insert a missing key as 0 and hide
        // a misspelt one. Keys that the unit does not state are not compared.
        for (const auto& [key, value] : unit_.expected) {
            if (!actual.count(key))
                error(unit_.expectWhere, "unknown count \"" + key + "\"");
            else if (actual[key] != value)
                error(unit_.expectWhere, "expected " + std::to_string(value) + " " + key + ", found "
                                             + std::to_string(actual[key]));
        }
    }

    // Infos, classes and item names of each register block.
    void blockCounts()
    {
        if (unit_.expectedBlocks.empty())
            return;
        // One row per block, with the columns infos, classes, item names. Growing to block + 1
        // fills skipped blocks with zeros, so calls in blocks 0 and 2 alone leave row 1 as 0/0/0.
        std::vector<std::vector<long>> actual;
        for (const auto& call : typeCalls(unit_, index_)) {
            const auto block = static_cast<std::size_t>(call.block);
            if (actual.size() <= block)
                actual.resize(block + 1, {0, 0, 0});
            actual[block][call.call == TypeCallItem::XSInfo ? 0 : call.call == TypeCallItem::XSClass ? 1 : 2]++;
        }
        auto text = [](const std::vector<std::vector<long>>& blocks) {
            std::string out;
            for (const auto& b : blocks)
                out += (out.empty() ? "" : ",") + std::to_string(b[0]) + "/" + std::to_string(b[1]) + "/"
                       + std::to_string(b[2]);
            return out;
        };
        if (actual != unit_.expectedBlocks)
            error(unit_.expectWhere,
                  "register blocks: expected " + text(unit_.expectedBlocks) + ", found " + text(actual));
    }

    // Envelope and page names: prefix, payload XML name, code of its namespace.
    void families()
    {
        if (unit_.nsCodes.empty())
            return;
        for (const auto& c : unit_.classes) {
            // The prefix alone isn't enough: an envelope also has five members with Objeto as the
            // fourth, a page two with Itens first. Classes of another shape are left out. rfind
            // with position 0 matches at the start only.
            const bool envelope = c.xml.rfind("RetornoOf", 0) == 0 && c.members.size() == 5
                                  && c.members[3].name == "Objeto";
            const bool page = c.xml.rfind("PaginacaoOf", 0) == 0 && c.members.size() == 2
                              && c.members[0].name == "Itens";
            if (!envelope && !page)
                continue;
            std::string payload = envelope ? c.members[3].type : c.members[0].type;
            // A page holds an array, so the name comes from its item type; an envelope uses the
            // type of Objeto as declared, even if that is an array.
            if (page) {
                if (const auto* a = index_.array(payload))
                    payload = a->item;
            }
            std::string code;
            const std::string ns = index_.nsOf(payload);
            // A payload without a namespace adds no code. One whose namespace has no nscode ends
            // the check of this class, as the expected name can't be formed.
            if (!ns.empty()) {
                auto it = unit_.nsCodes.find(ns);
                if (it == unit_.nsCodes.end()) {
                    error(c.where, c.xml + ": no nscode for namespace " + ns);
                    continue;
                }
                code = it->second;
            }
            // With a payload whose XML name is Produto in a namespace coded Ab1, a page must be
            // called PaginacaoOfProdutoAb1 and an envelope RetornoOfProdutoAb1.
            const std::string expected = (envelope ? "RetornoOf" : "PaginacaoOf") + index_.xmlNameOf(payload) + code;
            if (expected != c.xml)
                error(c.where, c.xml + ": the naming rule gives " + expected);
        }
    }

    const Unit& unit_;
    Index index_;
    std::vector<Error>& errors_;
};

// Text form of a class's own members for comparison in checkCopies. It uses XML names instead of
// C++ type names, so copies may name their types differently, while a change in member name,
// order, kind, flags or item name makes the text differ.
std::string signature(const Unit& unit, const ClassDecl& c)
{
    Index index(unit);
    std::string text;
    for (const auto& m : c.members)
        text += m.name + ":" + kindName(index.kindOf(m.type)) + ":" + index.xmlNameOf(m.type) + ":"
                + std::to_string(m.flags) + ":" + m.itemName + ";";
    return text;
}

} // namespace

void checkUnit(const Unit& unit, std::vector<Error>& errors) { Checker(unit, errors).run(); }

// Every copy of one XML type (namespace and name) must read and write the
// same XML in every unit.
void checkCopies(const std::vector<Unit>& units, std::vector<Error>& errors)
{
    struct First {
        std::string unit;
        std::string signature;
        Location where;
    };
    // Keyed by evaluated namespace text and XML name, since units may use different keys for the
    // same namespace. The first copy met becomes the reference; later ones are compared with it
    // and not with each other, and repeats within the reference's own unit are passed over.
    std::map<std::pair<std::string, std::string>, First> first;
    auto compare = [&](const Unit& unit, const std::string& nsKey, const std::string& xml, const std::string& sig,
                       const Location& where) {
        auto ns = unit.namespaces.find(nsKey);
        if (ns == unit.namespaces.end())
            return;
        auto [it, inserted] = first.emplace(std::make_pair(evaluateDefault(unit, ns->second), xml),
                                            First{unit.name, sig, where});
        if (!inserted && it->second.unit != unit.name && it->second.signature != sig)
            errors.push_back({where, "XML type " + xml + " differs from its copy at " + it->second.where.str()});
    };
    for (const auto& unit : units) {
        const Index index(unit);
        for (const auto& c : unit.classes)
            compare(unit, c.ns, c.xml, signature(unit, c), c.where);
        for (const auto& e : unit.enums) {
            // Wire texts in declared order; the C++ identifiers may differ between copies. The
            // prefix keeps an enum from matching a class or array of the same XML name.
            std::string sig = "enum:";
            for (const auto& v : e.values)
                sig += v.wire + ";";
            compare(unit, e.ns, e.xml, sig, e.where);
        }
        for (const auto& a : unit.arrays)
            compare(unit, a.ns, a.xml,
                    std::string("array:") + kindName(index.kindOf(a.name)) + ":" + index.xmlNameOf(a.item), a.where);
    }
}

} // namespace contractgen
