/*
 * Answers the emitter's questions about a parsed unit: which kind a type name denotes, which
 * declaration stands behind it, what a namespace expression evaluates to, and which type
 * registrations the unit makes. An Index is built once from a unit and then maps names to
 * declarations. Classification, base chains and the registration list all rest on those lookups,
 * and a name that isn't found gives a null pointer or a neutral value instead of an error.
 */
#include "Model.h"

namespace contractgen {

namespace {

// These names are matched before the unit's own declarations, so a class or alias called "string"
// would still be classified as the built-in one.
const std::map<std::string, Kind>& builtins()
{
    static const std::map<std::string, Kind> table = {
        {"string", Kind::String},   {"int", Kind::Int},           {"long", Kind::Long},
        {"short", Kind::Short},     {"unsignedByte", Kind::UnsignedByte}, {"boolean", Kind::Boolean},
        {"double", Kind::Double},   {"decimal", Kind::Decimal},   {"dateTime", Kind::DateTime},
        {"anyType", Kind::Variant}, {"schema", Kind::Document},
    };
    return table;
}

} // namespace

// The table is indexed by the numeric value of the kind, so its order must follow the enumeration
// exactly. Adding or moving a kind means changing both; the emitter pastes the result after
// MemberKind:: in generated code.
const char* kindName(Kind kind)
{
    static const char* const names[] = {
        "String", "Int", "Long", "Short", "UnsignedByte", "Boolean", "Double", "Enumeration", "Variant",
        "Decimal", "DateTime", "Object", "ObjectArray", "StringArray", "IntArray", "EnumerationArray",
        "ByteArray", "VariantArray", "Document", "Unknown"};
    return names[static_cast<int>(kind)];
}

// These kinds become raw pointers that generated destructors release. Object arrays and documents
// are left out because the emitter also uses this test to pass values by copy, while those two
// travel by const reference; its releases() adds them separately.
bool isOwned(Kind kind) { return kind == Kind::Decimal || kind == Kind::DateTime || kind == Kind::Object; }

bool isArray(Kind kind)
{
    return kind == Kind::ObjectArray || kind == Kind::StringArray || kind == Kind::IntArray
           || kind == Kind::EnumerationArray || kind == Kind::ByteArray || kind == Kind::VariantArray;
}

// The maps keep pointers into the unit, so the unit must outlive the index and its declaration
// lists must not change meanwhile. If a name occurs twice in one list, the later declaration wins.
Index::Index(const Unit& unit) : unit_(unit)
{
    for (const auto& c : unit.classes) {
        classes_[c.name] = &c;
        if (!c.element.empty())
            elements_[c.element] = &c;
    }
    for (const auto& e : unit.enums)
        enums_[e.name] = &e;
    for (const auto& a : unit.arrays)
        arrays_[a.name] = &a;
    for (const auto& a : unit.aliases)
        aliases_[a.name] = &a;
}

template <class T>
static const T* lookup(const std::map<std::string, const T*>& map, const std::string& name)
{
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

const ClassDecl* Index::cls(const std::string& name) const { return lookup(classes_, name); }
const ClassDecl* Index::classOfElement(const std::string& element) const { return lookup(elements_, element); }
const EnumDecl* Index::enumeration(const std::string& name) const { return lookup(enums_, name); }
const ArrayDecl* Index::array(const std::string& name) const { return lookup(arrays_, name); }
const AliasDecl* Index::alias(const std::string& name) const { return lookup(aliases_, name); }

Kind Index::kindOf(const std::string& type) const
{
    if (auto it = builtins().find(type); it != builtins().end())
        return it->second;
    if (cls(type))
        return Kind::Object;
    if (enumeration(type))
        return Kind::Enumeration;
    // An alias counts as a plain string here; the emitter asks alias() again when it wants the
    // alias's own name as the field type.
    if (alias(type))
        return Kind::String;
    // The kind of an array follows from its item type. An item outside these cases, such as
    // "long", falls through to Unknown.
    if (const auto* a = array(type)) {
        if (a->item == "string")
            return Kind::StringArray;
        if (a->item == "int")
            return Kind::IntArray;
        if (a->item == "byte" || a->item == "unsignedByte")
            return Kind::ByteArray;
        if (a->item == "anyType")
            return Kind::VariantArray;
        if (cls(a->item))
            return Kind::ObjectArray;
        if (enumeration(a->item))
            return Kind::EnumerationArray;
    }
    return Kind::Unknown;
}

// Built-in and undeclared names have no declaration to consult and come back unchanged, whereas
// nsOf gives an empty string for them.
std::string Index::xmlNameOf(const std::string& type) const
{
    if (const auto* c = cls(type))
        return c->xml;
    if (const auto* e = enumeration(type))
        return e->xml;
    if (const auto* a = array(type))
        return a->xml;
    if (const auto* a = alias(type))
        return a->xml;
    return type;
}

std::string Index::nsOf(const std::string& type) const
{
    if (const auto* c = cls(type))
        return c->ns;
    if (const auto* e = enumeration(type))
        return e->ns;
    if (const auto* a = array(type))
        return a->ns;
    if (const auto* a = alias(type))
        return a->ns;
    return {};
}

std::vector<const ClassDecl*> Index::chain(const ClassDecl& c) const
{
    std::vector<const ClassDecl*> result;
    std::set<const ClassDecl*> seen;
    // Walks from the class towards its root and puts each link in front, so C derived from B
    // derived from A yields A, B, C. The emitter's class order needs bases first. A base name not
    // found in the unit ends the walk, and the seen set stops it if bases form a loop.
    for (const ClassDecl* at = &c; at && seen.insert(at).second; at = cls(at->base))
        result.insert(result.begin(), at);
    return result;
}

// Joins the terms into one text, using the unit's stored setting values. An unknown setting or key
// adds nothing.
std::string evaluateDefault(const Unit& unit, const Expression& expression)
{
    std::string result;
    for (const auto& term : expression) {
        switch (term.kind) {
        case Term::Literal:
            result += term.text;
            break;
        case Term::Role:
            result += term.text == "tempuri" ? "http://tempuri.org/"
                      : term.text == "arrays" ? "http://schemas.microsoft.com/2003/10/Serialization/Arrays"
                                              : "http://schemas.microsoft.com/Message";
            break;
        case Term::DataContract:
            result += "http://schemas.datacontract.org/2004/07/" + term.text;
            break;
        case Term::Setting: {
            auto it = unit.settings.find(term.text);
            result += it == unit.settings.end() ? "" : it->second;
            break;
        }
        case Term::Key: {
            auto it = unit.namespaces.find(term.text);
            // A key stands for another namespace expression, evaluated recursively, so keys must
            // not lead back to themselves.
            if (it != unit.namespaces.end())
                result += evaluateDefault(unit, it->second);
            break;
        }
        }
    }
    return result;
}

// The order of the result is the order of the rows in the generated registration table.
std::vector<TypeCallItem> typeCalls(const Unit& unit, const Index& index)
{
    std::vector<TypeCallItem> calls;
    auto addClass = [&](const ClassDecl& c, int block) {
        // The XML name is left empty when it equals the declared name, which the emitter writes as
        // nullptr. A class Foo_ with XML name Foo keeps "Foo" here, while its element Foo gets an
        // empty one in addElement.
        calls.push_back({TypeCallItem::XSClass, c.name, c.xml == c.name ? "" : c.xml, c.ns, "", block});
        // Renamed members follow their class directly, carrying the class as owner and its
        // namespace.
        for (const auto& m : c.members)
            if (!m.itemName.empty())
                calls.push_back({TypeCallItem::ExternalPropName, m.name, m.itemName, c.ns, c.name, block});
    };
    auto addElement = [&](const ClassDecl& c, int block) {
        calls.push_back({TypeCallItem::XSClass, c.element, c.xml == c.element ? "" : c.xml, c.ns, "", block});
    };
    auto addInfo = [&](const std::string& name, const std::string& xml, const std::string& ns, int block) {
        calls.push_back({TypeCallItem::XSInfo, name, xml == name ? "" : xml, ns, "", block});
    };
    auto addType = [&](const std::string& name, int block) {
        if (const auto* e = index.enumeration(name))
            addInfo(e->name, e->xml, e->ns, block);
        else if (const auto* a = index.array(name))
            addInfo(a->name, a->xml, a->ns, block);
        else if (const auto* a = index.alias(name))
            addInfo(a->name, a->xml, a->ns, block);
    };
    // Automatic mode registers every declaration in declared order, each element right after its
    // class, and ignores the explicit list. Class entries must exist in the index, as the pointer
    // is used unchecked.
    if (unit.registerAuto) {
        for (const auto& decl : unit.declOrder) {
            if (decl.kind == DeclRef::Class) {
                const ClassDecl* c = index.cls(decl.name);
                addClass(*c, 0);
                if (!c->element.empty())
                    addElement(*c, 0);
            } else {
                addType(decl.name, 0);
            }
        }
        return calls;
    }
    // In explicit mode a listed name that the index doesn't know is skipped, and a class no longer
    // brings its element along: that needs an entry of its own.
    for (const auto& item : unit.registrations) {
        if (item.kind == RegItem::Class) {
            if (const auto* c = index.cls(item.name))
                addClass(*c, item.block);
        } else if (item.kind == RegItem::Element) {
            if (const auto* c = index.classOfElement(item.name))
                addElement(*c, item.block);
        } else {
            addType(item.name, item.block);
        }
    }
    return calls;
}

} // namespace contractgen
