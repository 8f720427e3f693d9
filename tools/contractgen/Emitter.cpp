// Writes the C++ of a unit: a header with the classes, enumerations and
// arrays, the member tables and destructors in one or more parts, and the
// registration tables with the unit's initialization.

#include "Model.h"

#include <algorithm>
#include <sstream>

namespace contractgen {

namespace {

const char* const soapNs = "::orbelan::soap::";

std::string quote(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string quoteOrNull(const std::string& text) { return text.empty() ? "nullptr" : quote(text); }

class Emitter {
public:
    explicit Emitter(const Unit& unit) : unit_(unit), index_(unit), ns_("::orbelan::contracts::" + unit.name + "::") {}

    GeneratedFiles run()
    {
        GeneratedFiles out;
        out.files[unit_.name + ".h"] = header();
        for (int part = 0; part < unit_.parts; ++part)
            out.files[unit_.name + "_types" + std::to_string(part) + ".cpp"] = typesPart(part);
        out.files[unit_.name + "_register.cpp"] = registration();
        return out;
    }

private:
    std::string q(const std::string& name) const { return ns_ + name; }

    std::string fieldType(const Member& m) const
    {
        switch (index_.kindOf(m.type)) {
        case Kind::String: return index_.alias(m.type) ? q(m.type) : "QString";
        case Kind::Int: return "std::int32_t";
        case Kind::Long: return "std::int64_t";
        case Kind::Short: return "std::int16_t";
        case Kind::UnsignedByte: return "std::uint8_t";
        case Kind::Boolean: return "bool";
        case Kind::Double: return "double";
        case Kind::Variant: return "QVariant";
        case Kind::Decimal: return std::string(soapNs) + "XSDecimal*";
        case Kind::DateTime: return std::string(soapNs) + "XSDateTime*";
        case Kind::Document: return std::string(soapNs) + "DocumentRef";
        case Kind::Object: return q(m.type) + "*";
        default: return q(m.type);  // enumerations and arrays by their own names
        }
    }

    static bool byValue(Kind kind)
    {
        return kind == Kind::Int || kind == Kind::Long || kind == Kind::Short || kind == Kind::UnsignedByte
               || kind == Kind::Boolean || kind == Kind::Double || kind == Kind::Enumeration || isOwned(kind);
    }

    std::string itemClass(const Member& m) const
    {
        const Kind kind = index_.kindOf(m.type);
        if (kind == Kind::Object)
            return "&" + q(m.type) + "::soapClassInfo";
        if (kind == Kind::ObjectArray)
            return "&" + q(index_.array(m.type)->item) + "::soapClassInfo";
        if (kind == Kind::Decimal)
            return std::string("&") + soapNs + "XSDecimal::soapClassInfo";
        if (kind == Kind::DateTime)
            return std::string("&") + soapNs + "XSDateTime::soapClassInfo";
        return "nullptr";
    }

    static bool releases(Kind kind) { return isOwned(kind) || kind == Kind::ObjectArray || kind == Kind::Document; }

    bool ownsSomething(const ClassDecl& c) const
    {
        return std::any_of(c.members.begin(), c.members.end(),
                           [&](const Member& m) { return releases(index_.kindOf(m.type)); });
    }

    // Classes with every base before the classes derived from it.
    std::vector<const ClassDecl*> classOrder() const
    {
        std::vector<const ClassDecl*> order;
        std::set<const ClassDecl*> placed;
        for (const auto& c : unit_.classes)
            for (const ClassDecl* link : index_.chain(c))
                if (placed.insert(link).second)
                    order.push_back(link);
        return order;
    }

    void classDeclaration(std::ostream& out, const ClassDecl& c) const
    {
        const std::string base = c.base.empty() ? std::string(soapNs) + "Remotable" : q(c.base);
        out << "class " << c.name << " : public " << base << " {\npublic:\n";
        out << "    static const " << soapNs << "ClassInfo soapClassInfo;\n";
        if (ownsSomething(c))
            out << "    ~" << c.name << "() override;\n";
        for (const auto& m : c.members) {
            const Kind kind = index_.kindOf(m.type);
            const std::string type = fieldType(m);
            const std::string arg = byValue(kind) ? type : "const " + type + "&";
            out << "\n    " << (byValue(kind) ? type : "const " + type + "&") << " " << m.name << "() const { return F"
                << m.name << "; }\n";
            if (m.flags & 1) {
                out << "    void Set" << m.name << "(" << arg << " soapValue) { F" << m.name << " = soapValue; F" << m.name
                    << "_Specified = true; }\n";
                out << "    bool " << m.name << "_Specified() const { return F" << m.name << "_Specified; }\n";
            } else {
                out << "    void Set" << m.name << "(" << arg << " soapValue) { F" << m.name << " = soapValue; }\n";
            }
        }
        out << "\nprivate:\n";
        if (!c.members.empty())
            out << "    static const " << soapNs << "MemberInfo soapMembers[" << c.members.size() << "];\n";
        for (const auto& m : c.members) {
            out << "    " << fieldType(m) << " F" << m.name << "{};\n";
            if (m.flags & 1)
                out << "    bool F" << m.name << "_Specified{};\n";
        }
        out << "};\n\n";
        if (!c.element.empty())
            out << "class " << c.element << " : public " << q(c.name) << " {\npublic:\n    static const " << soapNs
                << "ClassInfo soapClassInfo;\n};\n\n";
    }

    std::string header() const
    {
        std::ostringstream out;
        out << "// Generated by contractgen from " << unit_.file << "; do not edit.\n#pragma once\n\n"
            << "#include \"platform/soap/Contract.h\"\n\nnamespace orbelan::contracts::" << unit_.name << " {\n\n";
        for (const auto& c : unit_.classes) {
            out << "class " << c.name << ";\n";
            if (!c.element.empty())
                out << "class " << c.element << ";\n";
        }
        out << "\n";
        for (const auto& e : unit_.enums) {
            out << "enum class " << e.name << " : std::uint8_t {";
            for (std::size_t i = 0; i < e.values.size(); ++i)
                out << (i ? ", " : " ") << e.values[i].ident;
            out << " };\n";
        }
        for (const auto& a : unit_.arrays)
            out << "using " << a.name << " = std::vector<" << arrayItemType(a) << ">;\n";
        for (const auto& a : unit_.aliases)
            out << "using " << a.name << " = QString;\n";
        out << "\nnamespace soap_types {\n";
        for (const auto& e : unit_.enums)
            out << "extern const " << soapNs << "TypeInfo " << e.name << ";\n";
        for (const auto& a : unit_.arrays)
            out << "extern const " << soapNs << "TypeInfo " << a.name << ";\n";
        for (const auto& a : unit_.aliases)
            out << "extern const " << soapNs << "TypeInfo " << a.name << ";\n";
        out << "} // namespace soap_types\n\nnamespace soap_interfaces {\n";
        for (const auto& itf : unit_.interfaces)
            out << "extern const " << soapNs << "InterfaceInfo " << itf.name << ";\n";
        out << "} // namespace soap_interfaces\n\n";
        for (const ClassDecl* c : classOrder())
            classDeclaration(out, *c);
        out << "void initialize();\nvoid finalize();\n"
            << "void registerUnit(" << soapNs << "InvocationRegistry& invocation, " << soapNs
            << "RemotableTypeRegistry& types);\n"
            << "std::span<const " << soapNs << "ClassInfo* const> classes();\n\n"
            << "} // namespace orbelan::contracts::" << unit_.name << "\n";
        return out.str();
    }

    std::string arrayItemType(const ArrayDecl& a) const
    {
        if (a.item == "string")
            return "QString";
        if (a.item == "int")
            return "std::int32_t";
        if (a.item == "byte" || a.item == "unsignedByte")
            return "std::uint8_t";
        if (a.item == "anyType")
            return "QVariant";
        if (index_.cls(a.item))
            return q(a.item) + "*";
        return q(a.item);
    }

    std::string typesPart(int part) const
    {
        std::ostringstream out;
        out << "// Generated by contractgen from " << unit_.file << "; do not edit.\n#include \"" << unit_.name
            << ".h\"\n\nnamespace orbelan::contracts::" << unit_.name << " {\n\n";
        int number = 0;
        for (const auto& c : unit_.classes) {
            if (number++ % unit_.parts != part)
                continue;
            classDefinition(out, c);
        }
        out << "} // namespace orbelan::contracts::" << unit_.name << "\n";
        return out.str();
    }

    void classDefinition(std::ostream& out, const ClassDecl& c) const
    {
        const std::string base = c.base.empty() ? std::string(soapNs) + "Remotable" : q(c.base);
        if (!c.members.empty()) {
            out << "const " << soapNs << "MemberInfo " << c.name << "::soapMembers[" << c.members.size() << "] = {\n";
            for (const auto& m : c.members) {
                const std::string cls = q(c.name);
                if (m.flags & 1)
                    out << "    " << soapNs << "optionalMember<&" << cls << "::F" << m.name << ", &" << cls << "::Set"
                        << m.name << ", &" << cls << "::" << m.name << "_Specified>(";
                else
                    out << "    " << soapNs << "requiredMember<&" << cls << "::F" << m.name << ", &" << cls << "::Set"
                        << m.name << ">(";
                out << quote(m.name) << ", " << soapNs << "MemberKind::" << kindName(index_.kindOf(m.type)) << ", "
                    << m.flags << ", " << quote(m.type) << ", " << itemClass(m) << "),\n";
            }
            out << "};\n";
        }
        out << "const " << soapNs << "ClassInfo " << c.name << "::soapClassInfo = {" << quote(c.name) << ", &" << base
            << "::soapClassInfo, {";
        if (!c.members.empty())
            out << "soapMembers, " << c.members.size();
        out << "}, &" << soapNs << "createObject<" << q(c.name) << ">};\n";
        if (!c.element.empty())
            out << "const " << soapNs << "ClassInfo " << c.element << "::soapClassInfo = {" << quote(c.element)
                << ", &" << q(c.name) << "::soapClassInfo, {}, &" << soapNs << "createObject<" << q(c.element)
                << ">};\n";
        if (ownsSomething(c)) {
            // Arrays of objects first, then the single objects, each in
            // declared order; the base's destructor runs afterwards.
            out << c.name << "::~" << c.name << "()\n{\n";
            for (const auto& m : c.members)
                if (index_.kindOf(m.type) == Kind::ObjectArray)
                    out << "    " << soapNs << "releaseOwned(F" << m.name << ");\n";
            for (const auto& m : c.members) {
                const Kind kind = index_.kindOf(m.type);
                if (isOwned(kind) || kind == Kind::Document)
                    out << "    " << soapNs << "releaseOwned(F" << m.name << ");\n";
            }
            out << "}\n";
        }
        out << "\n";
    }

    int nsIndex(const std::string& key) const
    {
        auto it = std::find(unit_.namespaceOrder.begin(), unit_.namespaceOrder.end(), key);
        return key.empty() || it == unit_.namespaceOrder.end() ? -1
                                                               : static_cast<int>(it - unit_.namespaceOrder.begin());
    }

    std::string expressionCode(const Expression& expression) const
    {
        std::string code;
        for (const auto& term : expression) {
            if (!code.empty())
                code += " + ";
            switch (term.kind) {
            case Term::Setting: {
                auto it = unit_.settings.find(term.text);
                code += "::orbelan::frame::ServiceSetting(" + quote(term.text) + ", "
                        + quote(it == unit_.settings.end() ? "" : it->second) + ")";
                break;
            }
            case Term::Key:
                code += "QString(" + expressionCode(unit_.namespaces.at(term.text)) + ")";
                break;
            default:
                code += "QStringLiteral(" + quote(evaluateDefault(unit_, {term})) + ")";
            }
        }
        return code.empty() ? "QString()" : code;
    }

    static std::string substitute(std::string text, const std::string& op)
    {
        auto at = text.find("{op}");
        if (at != std::string::npos)
            text.replace(at, 4, op);
        return text;
    }

    std::string typeInfos() const
    {
        std::ostringstream out;
        out << "namespace soap_types {\n";
        for (const auto& e : unit_.enums) {
            out << "static const char* const values_" << e.name << "[] = {";
            for (std::size_t i = 0; i < e.values.size(); ++i)
                out << (i ? ", " : "") << quote(e.values[i].wire);
            out << "};\nconst " << soapNs << "TypeInfo " << e.name << " = {" << quote(e.name) << ", " << soapNs
                << "TypeKind::Enumeration, nullptr, nullptr, values_" << e.name << "};\n";
        }
        for (const auto& a : unit_.arrays)
            out << "const " << soapNs << "TypeInfo " << a.name << " = {" << quote(a.name) << ", " << soapNs
                << "TypeKind::Array, " << quote(a.item) << ", "
                << (index_.cls(a.item) ? "&" + q(a.item) + "::soapClassInfo" : std::string("nullptr")) << ", {}};\n";
        for (const auto& a : unit_.aliases)
            out << "const " << soapNs << "TypeInfo " << a.name << " = {" << quote(a.name) << ", " << soapNs
                << "TypeKind::Alias, nullptr, nullptr, {}};\n";
        out << "} // namespace soap_types\n\n";
        return out.str();
    }

    std::string interfaceInfos() const
    {
        std::ostringstream out;
        out << "namespace soap_interfaces {\nnamespace {\n";
        for (std::size_t i = 0; i < unit_.interfaces.size(); ++i) {
            const auto& itf = unit_.interfaces[i];
            for (std::size_t j = 0; j < itf.operations.size(); ++j) {
                const auto& op = itf.operations[j];
                if (op.params.empty())
                    continue;
                out << "constexpr " << soapNs << "ParamInfo params_" << i << "_" << j << "[] = {";
                for (const auto& p : op.params)
                    out << "{" << quote(p.name) << ", " << quote(p.type) << ", " << soapNs << "ParamDirection::"
                        << (p.direction == Param::In ? "In" : p.direction == Param::InOut ? "InOut" : "Out") << "}, ";
                out << "};\n";
            }
            if (itf.operations.empty())
                continue;
            out << "constexpr " << soapNs << "OperationInfo operations_" << i << "[] = {\n";
            for (std::size_t j = 0; j < itf.operations.size(); ++j) {
                const auto& op = itf.operations[j];
                out << "    {" << quote(op.name) << ", "
                    << (op.params.empty() ? std::string("{}") : "params_" + std::to_string(i) + "_" + std::to_string(j))
                    << ", " << quoteOrNull(op.result) << "},\n";
            }
            out << "};\n";
        }
        out << "} // namespace\n";
        for (std::size_t i = 0; i < unit_.interfaces.size(); ++i) {
            const auto& itf = unit_.interfaces[i];
            out << "const " << soapNs << "InterfaceInfo " << itf.name << " = {" << quote(itf.name) << ", "
                << quote(unit_.name) << ", " << quote(itf.guid) << ", "
                << (itf.operations.empty() ? std::string("{}") : "operations_" + std::to_string(i)) << "};\n";
        }
        out << "} // namespace soap_interfaces\n\n";
        return out.str();
    }

    std::string interfaceRegistrations() const
    {
        std::ostringstream out;
        for (std::size_t i = 0; i < unit_.interfaces.size(); ++i) {
            const auto& itf = unit_.interfaces[i];
            std::ostringstream methods;
            int count = 0;
            for (std::size_t j = 0; j < itf.operations.size(); ++j) {
                const auto& op = itf.operations[j];
                std::vector<ParamReg> regs = op.paramRegs;
                if (itf.resultDefaults.present && !op.noResult)
                    regs.push_back({op.where, substitute(itf.resultDefaults.name, op.name), itf.resultDefaults.ns,
                                    itf.resultDefaults.item, itf.resultDefaults.flags});
                const bool method = op.hasMethodInfo || itf.methodDefaults.present;
                if (!method && regs.empty())
                    continue;
                const std::string paramsName = "paramRegs_" + std::to_string(i) + "_" + std::to_string(j);
                if (!regs.empty()) {
                    out << "constexpr " << soapNs << "ParamRegistration " << paramsName << "[] = {";
                    for (const auto& r : regs)
                        out << "{" << quote(r.name) << ", " << nsIndex(r.ns) << ", " << quoteOrNull(r.item) << ", "
                            << r.flags << "}, ";
                    out << "};\n";
                }
                const std::string returnName = op.hasMethodInfo ? op.returnName
                                                                : substitute(itf.methodDefaults.returnName, op.name);
                const unsigned flags = op.hasMethodInfo ? op.methodFlags : itf.methodDefaults.flags;
                methods << "    {" << quote(op.name) << ", " << (method ? "true" : "false") << ", "
                        << quoteOrNull(returnName) << ", " << flags << ", "
                        << (regs.empty() ? std::string("{}") : paramsName) << "},\n";
                ++count;
            }
            if (count)
                out << "constexpr " << soapNs << "MethodRegistration methodRegs_" << i << "[] = {\n"
                    << methods.str() << "};\n";
            actionParts_.push_back({});
            int actionNs = -1;
            std::string suffix;
            for (const auto& term : itf.action) {
                if (term.kind == Term::Key && actionNs < 0 && suffix.empty())
                    actionNs = nsIndex(term.text);
                else
                    suffix += evaluateDefault(unit_, {term});
            }
            actionParts_.back() = {actionNs, suffix, count > 0};
        }
        out << "const " << soapNs << "InterfaceRegistration interfaceRegs[] = {\n";
        for (std::size_t i = 0; i < unit_.interfaces.size(); ++i) {
            const auto& itf = unit_.interfaces[i];
            const auto& action = actionParts_[i];
            out << "    {&soap_interfaces::" << itf.name << ", " << nsIndex(itf.ns) << ", " << quote(itf.encoding)
                << ", " << action.ns << ", " << quote(action.suffix) << ", " << (itf.document ? "true" : "false")
                << ", " << (action.hasMethods ? "methodRegs_" + std::to_string(i) : std::string("{}")) << "},\n";
        }
        out << "};\n";
        return out.str();
    }

    std::string typeRegistrations() const
    {
        std::ostringstream out;
        out << "const " << soapNs << "TypeRegistration typeRegs[] = {\n";
        for (const auto& call : typeCalls(unit_, index_)) {
            switch (call.call) {
            case TypeCallItem::XSClass:
                out << "    {" << soapNs << "TypeCall::XSClass, &" << q(call.name) << "::soapClassInfo, nullptr, ";
                break;
            case TypeCallItem::XSInfo:
                out << "    {" << soapNs << "TypeCall::XSInfo, nullptr, &soap_types::" << call.name << ", ";
                break;
            case TypeCallItem::ExternalPropName:
                out << "    {" << soapNs << "TypeCall::ExternalPropName, &" << q(call.owner)
                    << "::soapClassInfo, nullptr, ";
                break;
            }
            out << nsIndex(call.ns) << ", " << quote(call.name) << ", " << quoteOrNull(call.xml) << "},\n";
        }
        out << "};\n";
        return out.str();
    }

    std::string registration() const
    {
        std::ostringstream out;
        out << "// Generated by contractgen from " << unit_.file << "; do not edit.\n#include \"" << unit_.name
            << ".h\"\n\n#include \"frame/LibrarySettings.h\"\n#include \"platform/soap/Registries.h\"\n"
            << "#include \"platform/soap/UnitRegistration.h\"\n\nnamespace orbelan::contracts::" << unit_.name
            << " {\n\n"
            << typeInfos() << interfaceInfos() << "namespace {\n\n"
            << interfaceRegistrations() << "\n";
        const bool types = !typeCalls(unit_, index_).empty();
        if (types)
            out << typeRegistrations();
        out << "const " << soapNs << "UnitRegistration unitRegistration = {" << quote(unit_.name) << ", "
            << (unit_.interfaces.empty() ? "{}" : "interfaceRegs") << ", " << (types ? "typeRegs" : "{}") << "};\n\n";
        out << "const " << soapNs << "ClassInfo* const classList[] = {\n";
        for (const auto& c : unit_.classes) {
            out << "    &" << q(c.name) << "::soapClassInfo,\n";
            if (!c.element.empty())
                out << "    &" << q(c.element) << "::soapClassInfo,\n";
        }
        out << "    nullptr,\n};\n\n" << soapNs << "UnitCounter counter;\n\n} // namespace\n\n";
        out << "void registerUnit(" << soapNs << "InvocationRegistry& invocation, " << soapNs
            << "RemotableTypeRegistry& types)\n{\n";
        if (unit_.namespaceOrder.empty()) {
            out << "    " << soapNs << "registerUnit(invocation, types, unitRegistration, {});\n";
        } else {
            out << "    const QString namespaces[] = {\n";
            for (const auto& key : unit_.namespaceOrder)
                out << "        " << expressionCode(unit_.namespaces.at(key)) << ",  // " << key << "\n";
            out << "    };\n    " << soapNs << "registerUnit(invocation, types, unitRegistration, namespaces);\n";
        }
        out << "}\n\nvoid initialize()\n{\n    if (counter.initialize())\n        registerUnit(" << soapNs
            << "invocationRegistry(), " << soapNs << "remotableTypeRegistry());\n}\n\n"
            << "void finalize() { counter.finalize(); }\n\n"
            << "std::span<const " << soapNs << "ClassInfo* const> classes()\n{\n"
            << "    return {classList, std::size(classList) - 1};\n}\n\n"
            << "} // namespace orbelan::contracts::" << unit_.name << "\n";
        return out.str();
    }

    struct ActionParts {
        int ns;
        std::string suffix;
        bool hasMethods;
    };

    const Unit& unit_;
    Index index_;
    std::string ns_;
    mutable std::vector<ActionParts> actionParts_;
};

} // namespace

GeneratedFiles generateUnit(const Unit& unit) { return Emitter(unit).run(); }

std::string generateLoadOrder(const std::vector<std::pair<std::string, std::string>>& order,
                              const std::vector<Unit>& units)
{
    std::ostringstream out;
    out << "// Generated by contractgen; do not edit.\n#include \"contracts/ContractUnits.h\"\n\n";
    auto built = [&](const std::string& name) {
        return std::any_of(units.begin(), units.end(), [&](const Unit& u) { return u.name == name; });
    };
    for (const auto& [name, kind] : order) {
        if (kind == "native") {
            out << "namespace orbelan::contracts::" << name << " {\nvoid initialize();\nvoid finalize();\n}\n";
        } else if (built(name)) {
            out << "namespace orbelan::contracts::" << name << " {\nvoid initialize();\nvoid finalize();\n"
                << "void registerUnit(" << soapNs << "InvocationRegistry&, " << soapNs << "RemotableTypeRegistry&);\n"
                << "std::span<const " << soapNs << "ClassInfo* const> classes();\n}\n";
        }
    }
    out << "\nnamespace orbelan::contracts {\n\nnamespace {\nconst ContractUnit units[] = {\n";
    for (const auto& [name, kind] : order) {
        const std::string ns = "&" + name + "::";
        if (kind == "native")
            out << "    {" << quote(name) << ", " << ns << "initialize, " << ns << "finalize, nullptr, nullptr},\n";
        else if (built(name))
            out << "    {" << quote(name) << ", " << ns << "initialize, " << ns << "finalize, " << ns
                << "registerUnit, " << ns << "classes},\n";
        else
            out << "    {" << quote(name) << ", nullptr, nullptr, nullptr, nullptr},  // not built yet\n";
    }
    out << "};\n} // namespace\n\nstd::span<const ContractUnit> contractUnits() { return units; }\n\n"
        << "} // namespace orbelan::contracts\n";
    return out.str();
}

} // namespace contractgen
