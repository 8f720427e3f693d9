// Reads a contract data file (see README.md beside this file).

#include "Model.h"

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace contractgen {

namespace {

// A quoted piece is merged into the text without its quotes, so xml="a b" becomes the single token
// xml=a b. Code that has to tell a quoted literal from a bare word, such as expression(), works on
// the raw line instead.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits at blanks; double quotes group (and may follow "key=").
std::vector<Token> tokenize(const std::string& line)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // A '#' opens a comment just where a token could start; inside a token, as in a#b, it is
        // ordinary text. A blank or comment line therefore yields no tokens, which parseFile()
        // relies on to skip it.
        if (i >= line.size() || line[i] == '#')
            break;
        Token token;
        while (i < line.size() && !isspace(static_cast<unsigned char>(line[i]))) {
            if (line[i] == '"') {
                token.quoted = true;
                // An unclosed quote runs to the end of the line. Setting end to line.size() makes
                // i pass the end, which stops both loops.
                std::size_t end = line.find('"', i + 1);
                if (end == std::string::npos)
                    end = line.size();
                token.text += line.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                token.text += line[i++];
            }
        }
        tokens.push_back(token);
    }
    return tokens;
}

// The tail of a line, sorted into key=value pairs and loose words. A key given twice keeps its
// last value.
struct Attributes {
    std::map<std::string, std::string> values;
    std::vector<std::string> words;  // tokens without '='

    // Tells key= with an empty value, which counts as present, from a missing key. get() uses its
    // fallback for the missing key alone.
    bool has(const std::string& key) const { return values.count(key) > 0; }
    std::string get(const std::string& key, const std::string& fallback = {}) const
    {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
};

Attributes attributes(const std::vector<Token>& tokens, std::size_t from)
{
    Attributes result;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        const std::string& text = tokens[i].text;
        // The split is at the first '=', so the value may itself contain one: a=b=c gives key a
        // and value b=c. A token that starts with '=' has no key and is kept as a word.
        auto eq = text.find('=');
        if (eq == std::string::npos || eq == 0)
            result.words.push_back(text);
        else
            result.values[text.substr(0, eq)] = text.substr(eq + 1);
    }
    return result;
}

// The raw text of key=value in a line, quotes kept (for expressions).
std::string rawValue(const std::string& line, const std::string& key)
{
    // The blank before the key stops a match inside a longer key that merely ends in the same
    // letters.
    auto at = line.find(" " + key + "=");
    if (at == std::string::npos)
        return {};
    // Steps over the blank, the key and the '='. With " action=" found at 10, the value starts at
    // 10 + 6 + 2 = 18.
    std::size_t i = at + key.size() + 2;
    std::string value;
    bool quoted = false;
    for (; i < line.size(); ++i) {
        // Quotes are copied into the value as well as toggling the state, since expression() needs
        // them to recognise literals. Blanks inside quotes do not end the value.
        if (line[i] == '"')
            quoted = !quoted;
        else if (!quoted && isspace(static_cast<unsigned char>(line[i])))
            break;
        value += line[i];
    }
    return value;
}

bool parseNumber(const std::string& text, unsigned& value)
{
    // Accepts decimal digits alone, so a sign, a blank or a hex prefix is refused. On refusal the
    // caller's value is left as it was, and callers use that to keep their defaults.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = static_cast<unsigned>(std::stoul(text));
    return true;
}

// Reads a unit in one pass over its lines. An unindented line opens a declaration, and the
// indented lines after it fill the newest entry of the matching list in the unit. Includes recurse
// through parseFile() with their own renames. Problems are collected rather than thrown, so one
// run reports as many as it can. Envelope and page classes get their members afterwards, in
// expandFamilies().
class Parser {
public:
    // Keeps references, so the unit and the error list must outlive the parser.
    Parser(Unit& unit, std::vector<Error>& errors) : unit_(unit), errors_(errors) {}

    void parseFile(const std::string& file, const std::string& service, bool top);
    void expandFamilies();

private:
    void error(const std::string& message) { errors_.push_back({where_, message}); }
    void line(const std::vector<Token>& tokens, const std::string& raw, const std::string& service);
    bool selected(const Attributes& attrs, const std::string& service);
    std::string renamed(const std::string& name) const;
    Expression expression(const std::string& text);
    void unitLine(const std::vector<Token>& tokens);
    void interfaceLine(const std::vector<Token>& tokens, const std::string& raw);
    void operationLine(const std::string& raw);
    void memberLine(const std::vector<Token>& tokens);
    void familyLine(const std::vector<Token>& tokens, bool envelope);
    void registerLine(const std::vector<Token>& tokens);
    void expectBlocks(const std::string& value);
    unsigned flagsOf(const Attributes& attrs, const char* key);
    // attributes() that refuses keys outside the line's own, and loose words
    // unless the line takes them.
    Attributes keyed(const std::vector<Token>& tokens, std::size_t from, std::initializer_list<const char*> keys,
                     bool words = false);

    Unit& unit_;
    std::vector<Error>& errors_;
    // Position of the line being read. error() reports it and declarations copy it, so it has to
    // be current before either happens.
    Location where_;
    // Which declaration takes the indented lines. It is set after the declaration has been
    // appended to the unit, and that order is what makes the back() calls in line(),
    // operationLine() and memberLine() valid.
    enum Block { None, InInterface, InOperation, InClass, InEnum, InRegister } block_ = None;
    // Per-service names in the include being read: type -> class name, type
    // class -> element class name.
    std::map<std::string, std::string> renames_;
    std::map<std::string, std::string> elementRenames_;
    void scanRenames(const std::string& file, const std::string& service);
    // While set, indented lines are dropped quietly instead of being reported as standing outside
    // a declaration. The next unindented line clears it.
    bool skipping_ = false;  // a declaration of another service

    // An envelope or page whose members are still to be filled in. The class is held by its index
    // in unit_.classes, because a pointer would dangle once later declarations make the vector
    // grow.
    struct Family {
        std::size_t cls;
        bool envelope;
        std::string payload;
        std::string item;
        Location where;
    };
    std::vector<Family> families_;
    // Counts "block" lines over the whole unit. It is not reset by a new "register" line, so block
    // numbers run on from one register section to the next.
    int registerBlock_ = 0;
};

bool Parser::selected(const Attributes& attrs, const std::string& service)
{
    // A declaration without services= belongs to every service, and a file read without a service
    // takes all declarations. Otherwise the name must equal one entry of the comma-separated list
    // exactly.
    if (!attrs.has("services") || service.empty())
        return true;
    std::stringstream list(attrs.get("services"));
    for (std::string item; std::getline(list, item, ',');)
        if (item == service)
            return true;
    return false;
}

std::string Parser::renamed(const std::string& name) const
{
    // Names without a rename come back unchanged, so built-in types such as string can be passed
    // through here too.
    auto it = renames_.find(name);
    return it == renames_.end() ? name : it->second;
}

Expression Parser::expression(const std::string& text)
{
    Expression result;
    std::size_t i = 0;
    // The bound is <= so that one more round runs when the text is empty or ends in '+'. That
    // round finds no term and reports it: "a+" gives the key a and then an empty-term error.
    while (i <= text.size()) {
        std::string term;
        bool quoted = false;
        while (i < text.size() && text[i] != '+') {
            if (text[i] == '"') {
                quoted = true;
                std::size_t end = text.find('"', i + 1);
                if (end == std::string::npos)
                    end = text.size();
                term += text.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                // Blanks outside quotes are dropped, so a + b and a+b read the same.
                if (!isspace(static_cast<unsigned char>(text[i])))
                    term += text[i];
                ++i;
            }
        }
        ++i;
        // Quoted terms are tested first, so "message" in quotes is literal text while the bare
        // word is a role. An empty pair of quotes is a valid empty literal, not an empty term. A
        // bare word matching none of the fixed forms is taken as a namespace key.
        if (quoted)
            result.push_back({Term::Literal, term});
        else if (term == "tempuri" || term == "arrays" || term == "message")
            result.push_back({Term::Role, term});
        else if (term.rfind("dc:", 0) == 0)
            result.push_back({Term::DataContract, term.substr(3)});
        else if (term.rfind("setting:", 0) == 0)
            result.push_back({Term::Setting, term.substr(8)});
        else if (!term.empty())
            result.push_back({Term::Key, term});
        else
            error("empty term in expression \"" + text + "\"");
    }
    return result;
}

unsigned Parser::flagsOf(const Attributes& attrs, const char* key)
{
    // A missing key gives 0. A malformed number is reported and also gives 0, so the caller can
    // still build its entry.
    unsigned value = 0;
    if (attrs.has(key) && !parseNumber(attrs.get(key), value))
        error(std::string("bad ") + key + " \"" + attrs.get(key) + "\"");
    return value;
}

Attributes Parser::keyed(const std::vector<Token>& tokens, std::size_t from, std::initializer_list<const char*> keys,
                         bool words)
{
    Attributes attrs = attributes(tokens, from);
    // Unknown keys and words are reported but stay in the result, and the caller carries on. This
    // way a misspelt key costs one message rather than the whole declaration.
    for (const auto& [key, value] : attrs.values)
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
            error("unknown attribute \"" + key + "\" on a " + tokens[0].text + " line");
    if (!words)
        for (const auto& word : attrs.words)
            error("unexpected \"" + word + "\" on a " + tokens[0].text + " line");
    return attrs;
}

void Parser::parseFile(const std::string& file, const std::string& service, bool top)
{
    std::ifstream in(file);
    if (!in) {
        errors_.push_back({{file, 0}, "cannot read the file"});
        return;
    }
    // An include replaces the rename maps with its own, so the outer file's maps are put back at
    // the end. Without that, names after the include line would be resolved with the included
    // file's renames.
    auto savedRenames = renames_;
    auto savedElementRenames = elementRenames_;
    auto savedBlock = block_;
    // Runs for an include without a service as well: scanRenames() then just clears the maps,
    // which keeps the renames of an outer include from leaking into it.
    if (!top)
        scanRenames(file, service);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        where_ = {file, number};
        auto tokens = tokenize(raw);
        if (tokens.empty())
            continue;
        line(tokens, raw, service);
    }
    renames_ = savedRenames;
    elementRenames_ = savedElementRenames;
    block_ = savedBlock;
}

// Renames are known before the file is read, so references to a type declared
// further down follow them too. rename=<service>:<class>[/<element class>],...
void Parser::scanRenames(const std::string& file, const std::string& service)
{
    renames_.clear();
    elementRenames_.clear();
    if (service.empty())
        return;
    std::ifstream in(file);
    for (std::string raw; std::getline(in, raw);) {
        auto tokens = tokenize(raw);
        // Declarations start in the first column, so an indented member that happens to be called
        // "class" is not mistaken for one.
        if (tokens.size() < 2 || (!raw.empty() && isspace(static_cast<unsigned char>(raw[0]))))
            continue;
        const std::string& head = tokens[0].text;
        if (head != "class" && head != "enum" && head != "array" && head != "alias")
            continue;
        auto attrs = attributes(tokens, 2);
        // A declaration meant for other services must not add a rename. The same type may be
        // declared once per service, and just the selected one counts. Malformed entries are
        // passed over without a message.
        if (!selected(attrs, service) || !attrs.has("rename"))
            continue;
        std::stringstream list(attrs.get("rename"));
        for (std::string item; std::getline(list, item, ',');) {
            auto colon = item.find(':');
            if (colon == std::string::npos || item.substr(0, colon) != service)
                continue;
            std::string names = item.substr(colon + 1);
            auto slash = names.find('/');
            // For service S, "class Foo rename=S:Bar/BarElement" maps Foo to Bar here and Foo to
            // BarElement below. Without a slash the position is npos and substr takes the whole
            // text.
            renames_[tokens[1].text] = names.substr(0, slash);
            if (slash != std::string::npos)
                elementRenames_[tokens[1].text] = names.substr(slash + 1);
        }
    }
}

void Parser::line(const std::vector<Token>& tokens, const std::string& raw, const std::string& service)
{
    const std::string& head = tokens[0].text;
    const bool indented = !raw.empty() && isspace(static_cast<unsigned char>(raw[0]));
    if (indented) {
        // Must come before the switch: a skipped declaration leaves block_ at None, which would
        // report its lines.
        if (skipping_)
            return;
        switch (block_) {
        case InInterface:
        case InOperation:
            if (head == "op") {
                // An op line is accepted inside another operation because operations follow each
                // other at the same level. The first one moves block_ to InOperation, so the
                // "defaults" lines of an interface have to stand before its first op.
                operationLine(raw);
            } else if (head == "defaults" && tokens.size() > 1 && block_ == InInterface) {
                auto attrs = keyed(tokens, 2, {"return", "flags", "name", "ns", "item"});
                auto& itf = unit_.interfaces.back();
                if (tokens[1].text == "method") {
                    itf.methodDefaults = {true, attrs.get("return"), flagsOf(attrs, "flags")};
                } else if (tokens[1].text == "result") {
                    // Without name= the result is called "{op}Result", where "{op}" stands for the
                    // operation's name. The placeholder is stored as it is and not replaced here.
                    itf.resultDefaults = {true, attrs.get("name", "{op}Result"), attrs.get("ns"), attrs.get("item"),
                                          flagsOf(attrs, "flags")};
                } else {
                    error("unknown defaults \"" + tokens[1].text + "\"");
                }
            } else if (head == "noresult" && block_ == InOperation) {
                unit_.interfaces.back().operations.back().noResult = true;
            } else if (head == "method" && block_ == InOperation) {
                auto attrs = keyed(tokens, 1, {"return", "flags"});
                auto& op = unit_.interfaces.back().operations.back();
                op.hasMethodInfo = true;
                op.returnName = attrs.get("return");
                op.methodFlags = flagsOf(attrs, "flags");
            } else if (head == "param" && block_ == InOperation && tokens.size() > 1) {
                auto attrs = keyed(tokens, 2, {"ns", "item", "flags"});
                // Stored in paramRegs, apart from the params of the op line. The name is not
                // compared with those here.
                unit_.interfaces.back().operations.back().paramRegs.push_back(
                    {where_, tokens[1].text, attrs.get("ns"), attrs.get("item"), flagsOf(attrs, "flags")});
            } else {
                error("unexpected \"" + head + "\" in an interface");
            }
            return;
        case InClass:
            memberLine(tokens);
            return;
        case InEnum:
            // wire name, or wire=identifier where the wire name is no C++ name
            for (const auto& token : tokens) {
                // Splits at the last '=', unlike attributes(), so a wire name may contain one:
                // a=b=C gives wire a=b and identifier C. One line may hold several values.
                const auto eq = token.text.rfind('=');
                if (eq == std::string::npos)
                    unit_.enums.back().values.push_back({token.text, token.text});
                else
                    unit_.enums.back().values.push_back({token.text.substr(0, eq), token.text.substr(eq + 1)});
            }
            return;
        case InRegister:
            registerLine(tokens);
            return;
        case None:
            error("indented line outside a declaration");
            return;
        }
    }

    // Any unindented line closes the open declaration, even one that turns out to be wrong.
    // Branches below that take indented lines set block_ again. In the branches, a line with the
    // wrong number of tokens falls through to "unknown line".
    block_ = None;
    skipping_ = false;
    if (head == "unit") {
        unitLine(tokens);
    } else if (head == "setting" && tokens.size() == 3) {
        unit_.settings[tokens[1].text] = tokens[2].text;
    } else if (head == "ns" && tokens.size() >= 4 && tokens[2].text == "=") {
        // The expression is cut from the raw line because its quotes are gone from the tokens. The
        // '=' must stand as a token of its own, with blanks around it.
        auto eq = raw.find('=');
        // A key defined again replaces the expression but keeps its first place in namespaceOrder,
        // which therefore holds no duplicates.
        if (!unit_.namespaces.count(tokens[1].text))
            unit_.namespaceOrder.push_back(tokens[1].text);
        unit_.namespaces[tokens[1].text] = expression(raw.substr(eq + 1));
    } else if (head == "nscode" && tokens.size() == 3) {
        unit_.nsCodes[tokens[1].text] = tokens[2].text;
    } else if (head == "include" && tokens.size() >= 2) {
        auto attrs = keyed(tokens, 2, {"service"});
        // Relative to the folder of the file holding the include line, not to the working
        // directory. The path is tidied as text alone: data/sub/../common.txt becomes
        // data/common.txt.
        auto path = std::filesystem::path(where_.file).parent_path() / tokens[1].text;
        auto saved = where_;
        parseFile(path.lexically_normal().string(), attrs.get("service"), false);
        where_ = saved;
    } else if (head == "expect") {
        // Uses attributes() and not keyed(), so any count name is accepted here. Several expect
        // lines add up, and a repeated key keeps the later number.
        auto attrs = attributes(tokens, 1);
        unit_.expectWhere = where_;
        for (const auto& [key, value] : attrs.values) {
            if (key == "blocks") {
                expectBlocks(value);
                continue;
            }
            unsigned number = 0;
            if (!parseNumber(value, number))
                error("bad expected count \"" + value + "\"");
            unit_.expected[key] = number;
        }
    } else if (head == "interface" && tokens.size() >= 2) {
        interfaceLine(tokens, raw);
    } else if ((head == "class" || head == "enum" || head == "array" || head == "alias") && tokens.size() >= 2) {
        auto attrs = head == "class" ? keyed(tokens, 2, {"xml", "ns", "base", "element", "services", "rename", "order"})
                                     : keyed(tokens, 2, {"xml", "ns", "services", "rename"}, head == "array");
        // Checked before anything is appended, so a declaration of another service leaves no trace
        // in the unit, and its indented lines are dropped through skipping_.
        if (!selected(attrs, service)) {
            skipping_ = true;
            return;
        }
        const std::string name = tokens[1].text;
        // The XML name defaults to the name written in the file, not the renamed one. A rename
        // thus changes the class name while the name in the XML stays the same.
        const std::string xml = attrs.get("xml", tokens[1].text);
        const std::string ns = attrs.get("ns");
        // Reported, yet the declaration is still added, so that later references to it do not
        // cause further errors.
        if (ns.empty())
            error(head + " " + name + " without ns=");
        const std::string declared = renamed(name);
        if (head == "class") {
            // Looked up by the name written in the file, which is how scanRenames() stores it. An
            // element name from the rename wins over element=.
            auto element = elementRenames_.find(name);
            unit_.classes.push_back({where_, declared, xml, ns, renamed(attrs.get("base")),
                                     element == elementRenames_.end() ? attrs.get("element") : element->second,
                                     attrs.get("order") == "schema", {}});
            unit_.declOrder.push_back({DeclRef::Class, declared});
            block_ = InClass;
        } else if (head == "enum") {
            unit_.enums.push_back({where_, declared, xml, ns, {}});
            unit_.declOrder.push_back({DeclRef::Enum, declared});
            block_ = InEnum;
        } else if (head == "array") {
            // This is the check on the loose words that keyed() was told to let through. With
            // fewer than two words the item type is left empty.
            if (attrs.words.size() != 2 || attrs.words[0] != "of")
                error("array " + name + ": expected \"of <item type>\"");
            unit_.arrays.push_back({where_, declared, xml, ns, attrs.words.size() > 1 ? renamed(attrs.words[1]) : ""});
            unit_.declOrder.push_back({DeclRef::Array, declared});
        } else {
            unit_.aliases.push_back({where_, declared, xml, ns});
            unit_.declOrder.push_back({DeclRef::Alias, declared});
        }
    } else if ((head == "envelope" || head == "page") && tokens.size() >= 2) {
        familyLine(tokens, head == "envelope");
    } else if (head == "register") {
        block_ = InRegister;
        if (tokens.size() > 1 && tokens[1].text == "auto")
            unit_.registerAuto = true;
    } else {
        error("unknown line \"" + head + "\"");
    }
}

void Parser::unitLine(const std::vector<Token>& tokens)
{
    if (tokens.size() < 2) {
        error("unit without a name");
        return;
    }
    unit_.name = tokens[1].text;
    auto attrs = keyed(tokens, 2, {"parts"});
    // Stays 1 if parts= is missing or is not a number. Zero parses but is refused as well.
    unsigned parts = 1;
    if (attrs.has("parts") && (!parseNumber(attrs.get("parts"), parts) || parts == 0))
        error("bad parts");
    unit_.parts = static_cast<int>(parts);
}

void Parser::interfaceLine(const std::vector<Token>& tokens, const std::string& raw)
{
    auto attrs = keyed(tokens, 2, {"guid", "ns", "encoding", "action", "style"});
    InterfaceDecl itf;
    itf.where = where_;
    itf.name = tokens[1].text;
    itf.guid = attrs.get("guid");
    itf.ns = attrs.get("ns");
    itf.encoding = attrs.get("encoding");
    // The attribute value has lost its quotes, so the expression is read from the raw line.
    // Without action= the expression stays empty, with no error for an empty term.
    if (attrs.has("action"))
        itf.action = expression(rawValue(raw, "action"));
    const std::string style = attrs.get("style");
    // The style has no default: leaving it out is an error too. After the error the interface is
    // kept as rpc, so its operations can still be read.
    if (style != "document" && style != "rpc")
        error("interface " + itf.name + ": style must be document or rpc");
    itf.document = style == "document";
    unit_.interfaces.push_back(itf);
    block_ = InInterface;
}

void Parser::operationLine(const std::string& raw)
{
    Operation op;
    op.where = where_;
    // Works on the raw line, because blanks around names, ':' and ',' are free and tokens would
    // split there. For "op Get(id: int, out name: string) -> boolean" the name is Get, there is
    // one In and one Out parameter, and the result is boolean.
    auto start = raw.find("op") + 2;
    auto open = raw.find('(', start);
    auto close = raw.find(')', open == std::string::npos ? start : open);
    if (open == std::string::npos || close == std::string::npos) {
        error("operation without a parameter list");
        return;
    }
    auto trim = [](std::string s) {
        // For a string of blanks the first erase removes everything. In the second, npos + 1 wraps
        // round to 0, and erase(0) on an empty string is valid.
        s.erase(0, s.find_first_not_of(" \t"));
        s.erase(s.find_last_not_of(" \t") + 1);
        return s;
    };
    op.name = trim(raw.substr(start, open - start));
    std::stringstream list(raw.substr(open + 1, close - open - 1));
    for (std::string item; std::getline(list, item, ',');) {
        item = trim(item);
        // Makes "()" an empty parameter list rather than a parameter without a type.
        if (item.empty())
            continue;
        Param param;
        auto colon = item.find(':');
        if (colon == std::string::npos) {
            error("parameter \"" + item + "\" without a type");
            continue;
        }
        std::string name = trim(item.substr(0, colon));
        // The blank is part of the prefix, so a parameter called output or inoutFlag keeps its
        // whole name.
        if (name.rfind("inout ", 0) == 0) {
            param.direction = Param::InOut;
            name = trim(name.substr(6));
        } else if (name.rfind("out ", 0) == 0) {
            param.direction = Param::Out;
            name = trim(name.substr(4));
        }
        param.name = name;
        param.type = renamed(trim(item.substr(colon + 1)));
        op.params.push_back(param);
    }
    auto rest = trim(raw.substr(close + 1));
    if (rest.rfind("->", 0) == 0)
        op.result = renamed(trim(rest.substr(2)));
    else if (!rest.empty() && rest[0] != '#')
        error("operation " + op.name + ": expected \"-> <result type>\"");
    // Added before block_ changes, so the method, param and noresult lines that follow reach this
    // operation through back().
    unit_.interfaces.back().operations.push_back(op);
    block_ = InOperation;
}

void Parser::memberLine(const std::vector<Token>& tokens)
{
    if (tokens.size() < 3) {
        error("member line needs a name, a type and flags");
        return;
    }
    Member member;
    member.where = where_;
    member.name = tokens[0].text;
    member.type = renamed(tokens[1].text);
    // On failure the flags stay 0 and the member is still added, which keeps the rest of the class
    // readable.
    if (!parseNumber(tokens[2].text, member.flags))
        error("member " + member.name + ": bad flags \"" + tokens[2].text + "\"");
    auto attrs = keyed(tokens, 3, {"item"}, true);
    member.itemName = attrs.get("item");
    for (const auto& word : attrs.words) {
        if (word == "noitem")
            member.noItem = true;
        else
            error("member " + member.name + ": unknown \"" + word + "\"");
    }
    unit_.classes.back().members.push_back(member);
}

void Parser::familyLine(const std::vector<Token>& tokens, bool envelope)
{
    auto attrs = keyed(tokens, 2, {"ns", envelope ? "payload" : "items", "item"});
    const std::string xml = tokens[1].text;
    // Renamed here and not in expandFamilies(), since by then the rename maps of this include have
    // been put back to the outer file's.
    const std::string payload = renamed(attrs.get(envelope ? "payload" : "items"));
    if (payload.empty())
        error(std::string(envelope ? "envelope" : "page") + " " + xml + " without its payload type");
    // The size before the push_back is the index the new class is about to get, so these two
    // statements must stay in this order.
    families_.push_back({unit_.classes.size(), envelope, payload, attrs.get("item"), where_});
    // The class is called like the XML name with "2" added, while the XML name and the element
    // keep the plain name. Its members stay empty until expandFamilies().
    unit_.classes.push_back({where_, xml + "2", xml, attrs.get("ns"), "", xml, false, {}});
    unit_.declOrder.push_back({DeclRef::Class, xml + "2"});
}

// blocks=<infos>/<classes>/<item names>,... one triple per register block
void Parser::expectBlocks(const std::string& value)
{
    std::stringstream blocks(value);
    for (std::string block; std::getline(blocks, block, ',');) {
        std::stringstream figures(block);
        std::vector<long> counts;
        for (std::string figure; std::getline(figures, figure, '/');) {
            unsigned number = 0;
            // A bad figure is reported and counted as 0, so the figures after it keep their
            // places. "3/5/2,1/4/0" gives two blocks, {3, 5, 2} and {1, 4, 0}.
            if (!parseNumber(figure, number))
                error("bad expected block count \"" + figure + "\"");
            counts.push_back(number);
        }
        if (counts.size() != 3)
            error("expected block \"" + block + "\" needs <infos>/<classes>/<item names>");
        unit_.expectedBlocks.push_back(counts);
    }
}

void Parser::registerLine(const std::vector<Token>& tokens)
{
    const std::string& head = tokens[0].text;
    if (head == "block") {
        // Items before the first "block" line are in block 0, and those after it in block 1.
        ++registerBlock_;
        return;
    }
    if (tokens.size() != 2) {
        error("register line needs a kind and a name");
        return;
    }
    RegItem::Kind kind;
    if (head == "class")
        kind = RegItem::Class;
    else if (head == "element")
        kind = RegItem::Element;
    else if (head == "info")
        kind = RegItem::Info;
    else {
        error("unknown registration \"" + head + "\"");
        return;
    }
    // The name is stored as written, without going through renamed().
    unit_.registrations.push_back({where_, kind, tokens[1].text, registerBlock_});
}

// Members of envelopes and pages follow from the payload type.
void Parser::expandFamilies()
{
    // Built after all files are read, because a payload type may be declared further down or in a
    // later include. The index has maps of pointers to the unit's declarations, so the loop fills
    // members in place and adds no class.
    Index index(unit_);
    for (const auto& family : families_) {
        // Errors and the generated members then point to the envelope or page line they come from.
        where_ = family.where;
        const Kind kind = index.kindOf(family.payload);
        std::string item = family.item;
        // An explicit item= wins. Otherwise an array payload takes the XML name of its item type;
        // an array kind without an array declaration in the unit leaves the name empty.
        if (item.empty() && isArray(kind)) {
            if (const auto* array = index.array(family.payload))
                item = index.xmlNameOf(array->item);
        }
        auto& cls = unit_.classes[family.cls];
        if (family.envelope) {
            // Decides the flags of Objeto: a payload of kind Int, Boolean or Enumeration gets 1,
            // and the remaining kinds, Unknown among them, get 5.
            const bool nillable = kind != Kind::Int && kind != Kind::Boolean && kind != Kind::Enumeration;
            cls.members = {{where_, "CodigoMensagem", "int", 1, "", false},
                           {where_, "DataRetorno", "string", 5, "", false},
                           {where_, "Mensagem", "string", 5, "", false},
                           {where_, "Objeto", family.payload, nillable ? 5u : 1u, item, false},
                           {where_, "Status", "boolean", 1, "", false}};
        } else {
            cls.members = {{where_, "Itens", family.payload, 5, item, false},
                           {where_, "NumeroTotalDeRegistro", "int", 1, "", false}};
        }
    }
}

} // namespace

bool parseUnit(const std::string& file, Unit& unit, std::vector<Error>& errors)
{
    // The list may already hold errors of other units, so success means that none were added by
    // this one. On false the unit still holds whatever could be read.
    const std::size_t before = errors.size();
    unit.file = file;
    Parser parser(unit, errors);
    parser.parseFile(file, "", true);
    // Has to follow parseFile(), which collects the families and the types they refer to.
    parser.expandFamilies();
    // Without a unit line the file counts as a fragment and is named after itself:
    // parts/common.txt becomes common.
    if (unit.name.empty()) {
        unit.fragment = true;
        unit.name = std::filesystem::path(file).stem().string();
    }
    return errors.size() == before;
}

} // namespace contractgen
