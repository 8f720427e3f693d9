#pragma once

// The contract model read from the data files.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace contractgen {

struct Location {
    std::string file;
    int line = 0;
    std::string str() const { return file + ":" + std::to_string(line); }
};

struct Error {
    Location where;
    std::string message;
};

// A namespace or action expression: terms joined by '+'.
struct Term {
    enum Kind { Literal, Role, DataContract, Setting, Key } kind;
    std::string text;  // literal text, role name, path, setting key or namespace key
};
using Expression = std::vector<Term>;

struct Member {
    Location where;
    std::string name;
    std::string type;
    unsigned flags = 0;
    std::string itemName;  // ArrayItemName
    bool noItem = false;
};

struct ClassDecl {
    Location where;
    std::string name;
    std::string xml;
    std::string ns;
    std::string base;
    std::string element;
    bool schemaOrder = false;
    std::vector<Member> members;
};

struct EnumValue {
    std::string wire;
    std::string ident;
};

struct EnumDecl {
    Location where;
    std::string name;
    std::string xml;
    std::string ns;
    std::vector<EnumValue> values;
};

struct ArrayDecl {
    Location where;
    std::string name;
    std::string xml;
    std::string ns;
    std::string item;
};

struct AliasDecl {
    Location where;
    std::string name;
    std::string xml;
    std::string ns;
};

struct Param {
    std::string name;
    std::string type;
    enum Direction { In, InOut, Out } direction = In;
};

struct ParamReg {
    Location where;
    std::string name;
    std::string ns;  // namespace key, empty: none
    std::string item;
    unsigned flags = 0;
};

struct Operation {
    Location where;
    std::string name;
    std::vector<Param> params;
    std::string result;  // empty: none
    bool hasMethodInfo = false;
    std::string returnName;
    unsigned methodFlags = 0;
    bool noResult = false;  // leaves out the interface's default result registration
    std::vector<ParamReg> paramRegs;
};

struct MethodDefaults {
    bool present = false;
    std::string returnName;  // "{op}" stands for the operation's name
    unsigned flags = 0;
};

struct ResultDefaults {
    bool present = false;
    std::string name;  // "{op}" stands for the operation's name
    std::string ns;
    std::string item;
    unsigned flags = 0;
};

struct InterfaceDecl {
    Location where;
    std::string name;
    std::string guid;
    std::string ns;
    std::string encoding;
    Expression action;
    bool document = false;
    MethodDefaults methodDefaults;
    ResultDefaults resultDefaults;
    std::vector<Operation> operations;
};

// One registration of the unit's type sequence.
struct RegItem {
    Location where;
    enum Kind { Class, Element, Info } kind;
    std::string name;
    int block = 0;
};

// The declarations in file order, for "register auto".
struct DeclRef {
    enum Kind { Class, Enum, Array, Alias } kind;
    std::string name;
};

struct Unit {
    std::string file;
    std::string name;
    int parts = 1;
    bool fragment = false;  // an included file checked on its own
    std::map<std::string, std::string> settings;  // key -> default
    std::map<std::string, Expression> namespaces;
    std::vector<std::string> namespaceOrder;
    std::map<std::string, std::string> nsCodes;  // namespace key -> envelope name code
    std::vector<InterfaceDecl> interfaces;
    std::vector<ClassDecl> classes;
    std::vector<EnumDecl> enums;
    std::vector<ArrayDecl> arrays;
    std::vector<AliasDecl> aliases;
    std::vector<DeclRef> declOrder;
    bool registerAuto = false;
    std::vector<RegItem> registrations;
    std::map<std::string, long> expected;
    // expect blocks=<infos>/<classes>/<item names>,...: per register block
    std::vector<std::vector<long>> expectedBlocks;
    Location expectWhere;
};

// Type of a member as the run-time sees it.
enum class Kind {
    String, Int, Long, Short, UnsignedByte, Boolean, Double, Enumeration, Variant,
    Decimal, DateTime, Object, ObjectArray, StringArray, IntArray, EnumerationArray,
    ByteArray, VariantArray, Document, Unknown
};

const char* kindName(Kind kind);
bool isOwned(Kind kind);        // a single owned object
bool isArray(Kind kind);

// Lookups over a unit.
class Index {
public:
    explicit Index(const Unit& unit);
    const ClassDecl* cls(const std::string& name) const;
    const ClassDecl* classOfElement(const std::string& element) const;
    const EnumDecl* enumeration(const std::string& name) const;
    const ArrayDecl* array(const std::string& name) const;
    const AliasDecl* alias(const std::string& name) const;
    Kind kindOf(const std::string& type) const;
    // XML name of a type for envelope naming: classes, enums, arrays by their
    // XML name, built-in types by themselves.
    std::string xmlNameOf(const std::string& type) const;
    std::string nsOf(const std::string& type) const;  // namespace key, empty for built-ins
    std::vector<const ClassDecl*> chain(const ClassDecl& cls) const;  // base first

private:
    const Unit& unit_;
    std::map<std::string, const ClassDecl*> classes_;
    std::map<std::string, const ClassDecl*> elements_;
    std::map<std::string, const EnumDecl*> enums_;
    std::map<std::string, const ArrayDecl*> arrays_;
    std::map<std::string, const AliasDecl*> aliases_;
};

bool parseUnit(const std::string& file, Unit& unit, std::vector<Error>& errors);
void checkUnit(const Unit& unit, std::vector<Error>& errors);
void checkCopies(const std::vector<Unit>& units, std::vector<Error>& errors);
std::string evaluateDefault(const Unit& unit, const Expression& expression);

// The registration sequence after "register auto" and item names expanded.
struct TypeCallItem {
    enum Call { XSClass, XSInfo, ExternalPropName } call;
    std::string name;     // class/type name; member for ExternalPropName
    std::string xml;      // XML name when different from name; item for ExternalPropName
    std::string ns;       // namespace key
    std::string owner;    // class of an ExternalPropName
    int block = 0;
};
std::vector<TypeCallItem> typeCalls(const Unit& unit, const Index& index);

struct GeneratedFiles {
    std::map<std::string, std::string> files;  // name -> text
};
GeneratedFiles generateUnit(const Unit& unit);
std::string generateLoadOrder(const std::vector<std::pair<std::string, std::string>>& order,
                              const std::vector<Unit>& units);

} // namespace contractgen
