#include "platform/db/oracle/Expressions.h"

#include "platform/db/Translator.h"
#include "platform/db/oracle/Dialect.h"
#include "platform/db/oracle/Queries.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace orbelan::db::oracle {

namespace {

using dialect::FunctionRule;
using dialect::Pseudo;

bool isNullWord(const Nodes& nodes)
{
    return nodes.size() == 1 && isWord(nodes[0], "NULL");
}

bool isLiteral(const Nodes& nodes)
{
    if (nodes.size() == 2 && (isSymbol(nodes[0], "-") || isSymbol(nodes[0], "+")))
        return nodes[1].kind == Node::Kind::Token && nodes[1].token.kind == Token::Kind::Number;
    return nodes.size() == 1 && nodes[0].kind == Node::Kind::Token
        && (nodes[0].token.kind == Token::Kind::Number
            || (nodes[0].token.kind == Token::Kind::String && nodes[0].token.text != "''"));
}

// An integer literal among the results of NVL or DECODE: numeric, as Oracle's
// NUMBER, so that a text bind beside it is read as a number with decimals.
Nodes asNumericResult(Nodes nodes)
{
    if (nodes.size() == 1 && nodes[0].kind == Node::Kind::Token && nodes[0].token.kind == Token::Kind::Number)
        return {raw(nodes[0].token.text + "::numeric", nodes[0].token.lead)};
    return nodes;
}

// A literal written as a text literal: what Oracle makes of a number among
// results whose first is a text.
Nodes textLiteral(Nodes nodes)
{
    if (nodes.size() == 1 && nodes[0].token.kind == Token::Kind::String)
        return nodes;
    std::string text;
    for (const Node& node : nodes)
        text += node.token.text;
    return {raw("'" + text + "'", lead(nodes.front()))};
}

// At most `limit` tokens, groups' contents counted; stops counting there.
bool isSmall(const Nodes& nodes, std::size_t limit)
{
    std::size_t count = 0;
    auto fits = [&](const auto& self, const Nodes& list) -> bool {
        for (const Node& node : list) {
            if (++count > limit)
                return false;
            if (node.kind != Node::Kind::Token && !self(self, node.items))
                return false;
        }
        return true;
    };
    return fits(fits, nodes);
}

// A number literal written with decimals or an exponent.
bool isFractionalNumber(const Nodes& nodes)
{
    const Node& number = nodes.back();
    return number.kind == Node::Kind::Token && number.token.kind == Token::Kind::Number
        && number.token.text.find_first_of(".eE") != std::string::npos;
}

bool isBareBind(const Nodes& nodes)
{
    return nodes.size() == 1 && nodes[0].kind == Node::Kind::Token && nodes[0].token.kind == Token::Kind::Bind;
}

// A bind among the arguments of DECODE or NVL: PostgreSQL types it from this
// place alone, as Oracle converts it for this place alone.
Nodes ownParameter(Nodes nodes)
{
    if (isBareBind(nodes))
        nodes[0].token.ownParameter = true;
    return nodes;
}

Node withLead(Node node, std::string leadText)
{
    setLead(node, std::move(leadText));
    return node;
}

Nodes spaced(Nodes nodes)
{
    if (!nodes.empty() && lead(nodes.front()).empty())
        setLead(nodes.front(), " ");
    return nodes;
}

Node parenthesised(Nodes nodes)
{
    if (!nodes.empty())
        setLead(nodes.front(), "");
    return group(std::move(nodes));
}

bool isOperand(const Node& node)
{
    if (node.kind != Node::Kind::Token)
        return true;
    switch (node.token.kind) {
    case Token::Kind::Raw:
    case Token::Kind::String:
    case Token::Kind::Number:
    case Token::Kind::Bind:
    case Token::Kind::QuotedName:
        return true;
    case Token::Kind::Word:
        return isWord(node, "NULL");
    default:
        return false;
    }
}

bool isSign(const Node& node)
{
    return isSymbol(node, "+") || isSymbol(node, "-");
}

bool isArithmetic(const Node& node)
{
    return isSign(node) || isSymbol(node, "*") || isSymbol(node, "/");
}

// Oracle's || skips NULL operands and gives NULL only when all are NULL; it
// writes numbers and dates as its session formats do (oracle_text, a shim of
// the stand-in schema, which also gives an untyped parameter its type).
Node nullSafeConcatenation(std::vector<Nodes> operands)
{
    Nodes out;
    out.push_back(raw("nullif(concat(", lead(operands.front().front())));
    for (std::size_t i = 0; i < operands.size(); ++i) {
        Nodes& operand = operands[i];
        setLead(operand.front(), i == 0 ? "" : " ");
        if (i > 0)
            out.push_back(raw(",", ""));
        bool literal = operand.size() == 1 && operand[0].kind == Node::Kind::Token
            && operand[0].token.kind == Token::Kind::String;
        if (literal) {
            append(out, std::move(operand));
            continue;
        }
        out.push_back(raw("oracle_text(", lead(operand.front())));
        setLead(operand.front(), "");
        append(out, std::move(operand));
        out.push_back(raw(")", ""));
    }
    out.push_back(raw("), '')", ""));
    return sequence(std::move(out));
}

// "< >", "> =" and the like: Oracle's operators written with a blank inside.
bool isSplitOperator(const Nodes& in, std::size_t i)
{
    if (i + 1 >= in.size() || lead(in[i + 1]).empty())
        return false;
    const bool equalsAfter = isSymbol(in[i + 1], "=")
        && (isSymbol(in[i], "<") || isSymbol(in[i], ">") || isSymbol(in[i], "!") || isSymbol(in[i], "^"));
    return equalsAfter || (isSymbol(in[i], "<") && isSymbol(in[i + 1], ">"));
}

// Oracle divides as decimals whatever the operands' types (1/2 is .5):
// the divisor is made numeric, PostgreSQL would divide integers whole.
Nodes decimalDivisions(Nodes nodes)
{
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        if (!isSymbol(nodes[i], "/"))
            continue;
        std::size_t divisor = i + 1;
        while (divisor + 1 < nodes.size() && (isSymbol(nodes[divisor], "-") || isSymbol(nodes[divisor], "+")))
            ++divisor;
        if (!isOperand(nodes[divisor]) || isWord(nodes[divisor], "NULL"))
            continue;
        Node operand = std::move(nodes[divisor]);
        std::string leadText = lead(operand);
        setLead(operand, "");
        nodes[divisor] = sequence({raw("CAST(", leadText), std::move(operand), raw("AS numeric)")});
    }
    return nodes;
}

// Oracle reads a text operand of arithmetic as a number ('1.5' * 1 is 1.5);
// PostgreSQL would take the other operand's type, a whole number's refusing it.
Nodes numericTextOperands(Nodes nodes)
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const bool text = nodes[i].kind == Node::Kind::Token && nodes[i].token.kind == Token::Kind::String;
        if (!text || !((i > 0 && isArithmetic(nodes[i - 1])) || (i + 1 < nodes.size() && isArithmetic(nodes[i + 1]))))
            continue;
        std::string leadText = lead(nodes[i]);
        setLead(nodes[i], "");
        nodes[i] = sequence({raw("CAST(", leadText), std::move(nodes[i]), raw("AS numeric)")});
    }
    return nodes;
}

// Where the operand of || that ends with nodes.back() starts: its unary
// signs, which bind tighter than || in Oracle, and its arithmetic.
std::size_t leftOperandStart(const Nodes& nodes)
{
    std::size_t start = nodes.size() - 1;
    while (start > 0) {
        const bool binary = start >= 2 && isOperand(nodes[start - 2]);
        if (isSign(nodes[start - 1]) && !binary)
            start -= 1;
        else if (isArithmetic(nodes[start - 1]) && binary)
            start -= 2;
        else
            break;
    }
    return start;
}

// One past the operand of || that starts at nodes[from] (signs, an operand,
// arithmetic on more of them); `from` when there is none.
std::size_t rightOperandEnd(const Nodes& nodes, std::size_t from)
{
    auto signedOperandEnd = [&](std::size_t k) {
        while (k < nodes.size() && isSign(nodes[k]))
            ++k;
        return k < nodes.size() && isOperand(nodes[k]) ? k + 1 : 0;
    };
    std::size_t end = signedOperandEnd(from);
    if (end == 0)
        return from;
    while (end < nodes.size() && isArithmetic(nodes[end])) {
        const std::size_t next = signedOperandEnd(end + 1);
        if (next == 0)
            break;
        end = next;
    }
    return end;
}

Nodes joinConcatenations(Nodes nodes)
{
    Nodes out;
    out.reserve(nodes.size());
    std::size_t i = 0;
    while (i < nodes.size()) {
        if (!isSymbol(nodes[i], "||")) {
            out.push_back(std::move(nodes[i++]));
            continue;
        }
        if (out.empty() || !isOperand(out.back()))
            throw TranslationError("|| without a left operand", position(nodes[i]));
        const std::size_t start = leftOperandStart(out);
        std::vector<Nodes> operands;
        operands.emplace_back(std::make_move_iterator(out.begin() + static_cast<long>(start)), std::make_move_iterator(out.end()));
        out.resize(start);
        while (i < nodes.size() && isSymbol(nodes[i], "||")) {
            const std::size_t at = position(nodes[i]);
            const std::size_t end = rightOperandEnd(nodes, ++i);
            if (end == i)
                throw TranslationError("|| without a right operand", at);
            operands.emplace_back(std::make_move_iterator(nodes.begin() + static_cast<long>(i)),
                                  std::make_move_iterator(nodes.begin() + static_cast<long>(end)));
            i = end;
        }
        out.push_back(nullSafeConcatenation(std::move(operands)));
    }
    return out;
}

class Rewriter {
public:
    explicit Rewriter(Context& context) : context_(context) {}

    Nodes primaries(const Nodes& in)
    {
        std::size_t i = 0;
        return primaries(in, i, nullptr);
    }

private:
    // From in[i] to the end, or to the END of the CASE `openCase` when given
    // (in[i] is left on it): one pass, however deep CASEs nest.
    Nodes primaries(const Nodes& in, std::size_t& i, const Token* openCase)
    {
        Nodes out;
        while (i < in.size()) {
            const Node& node = in[i];
            if (openCase && isWord(node, "END"))
                return out;
            if (node.kind == Node::Kind::Sequence) {
                out.push_back(node);
                ++i;
            } else if (node.kind == Node::Kind::Group) {
                out.push_back(rewriteGroup(node));
                ++i;
            } else if (isWord(node, "OVER") && i + 1 < in.size() && in[i + 1].kind == Node::Kind::Group) {
                out.push_back(node);
                const bool outer = std::exchange(context_.window, true);
                out.push_back(rewriteGroup(in[i + 1]));
                context_.window = outer;
                i += 2;
            } else if (isName(node)) {
                out.push_back(name(in, i));
            } else if (node.token.kind == Token::Kind::Bind && i + 1 < in.size() && isWord(in[i + 1], "IS")) {
                // :x IS NULL alone cannot type the parameter; this place
                // gets one of its own so that :x elsewhere keeps its type.
                Node bind = node;
                bind.token.ownParameter = true;
                out.push_back(sequence({raw("CAST(", node.token.lead), withLead(std::move(bind), ""), raw("AS text)")}));
                ++i;
            } else {
                refuseUnwritable(in, i);
                out.push_back(token(node));
                ++i;
            }
        }
        if (openCase)
            throw TranslationError("CASE without END", openCase->position);
        return out;
    }

    // Number suffixes and split operators: PostgreSQL would read them as
    // something else (25f as 25 labelled f).
    static void refuseUnwritable(const Nodes& in, std::size_t i)
    {
        const Token& t = in[i].token;
        if (t.kind == Token::Kind::Number && i + 1 < in.size() && in[i + 1].kind == Node::Kind::Token
            && in[i + 1].token.kind == Token::Kind::Word && in[i + 1].token.lead.empty()
            && dialect::isNumberSuffix(upper(in[i + 1].token.text)))
            unsupported("number suffix in " + t.text + in[i + 1].token.text, t.position);
        if (isSplitOperator(in, i))
            unsupported("operator " + t.text + " " + in[i + 1].token.text + " with a blank inside", t.position);
    }

    // Words PostgreSQL shares in their phrase, typed literals and window
    // frames: written as keywords. Null when in[i] is none of them.
    std::optional<Node> sharedKeywords(const Nodes& in, std::size_t& i, const std::string& word)
    {
        const Token& first = in[i].token;
        const bool stringNext = i + 1 < in.size() && in[i + 1].kind == Node::Kind::Token
            && in[i + 1].token.kind == Token::Kind::String;
        if (auto phrase = phraseAt(in, i, dialect::unsupportedPhrases()))
            unsupported(std::string(*phrase), first.position);
        if (word == "KEEP" && i + 1 < in.size() && in[i + 1].kind == Node::Kind::Group)
            unsupported("KEEP (DENSE_RANK ...)", first.position);
        if (auto phrase = phraseAt(in, i, dialect::sharedPhrases())) {
            i += wordCount(*phrase);
            return raw(std::string(*phrase), first.lead);
        }
        if (context_.window && dialect::isWindowFrameWord(word)) {
            ++i;
            return raw(word, first.lead);
        }
        if ((word == "DATE" || word == "TIMESTAMP") && stringNext) {
            i += 2;
            return sequence({raw(word, first.lead), in[i - 1]});
        }
        if (word == "INTERVAL" && stringNext)
            return intervalLiteral(in, i);
        return std::nullopt;
    }

    // INTERVAL '20' DAY, INTERVAL '1-6' YEAR TO MONTH.
    static Node intervalLiteral(const Nodes& in, std::size_t& i)
    {
        Nodes out{raw("INTERVAL", in[i].token.lead), in[i + 1]};
        i += 2;
        while (i < in.size() && in[i].kind == Node::Kind::Token && in[i].token.kind == Token::Kind::Word) {
            std::string unit = upper(in[i].token.text);
            if (unit != "TO" && !dialect::isIntervalUnit(unit))
                break;
            out.push_back(raw(unit, in[i].token.lead));
            ++i;
            if (i < in.size() && in[i].kind == Node::Kind::Group && unit != "SECOND")
                unsupported("precision of INTERVAL ... " + unit, position(in[i]));
        }
        return sequence(std::move(out));
    }

    Node rewriteGroup(const Node& node)
    {
        return withItems(node, isQuery(node.items) ? translateQuery(node.items, context_) : rewriteExpression(node.items, context_));
    }

    Node token(const Node& node)
    {
        const Token& t = node.token;
        if (t.kind == Token::Kind::String && t.text == "''")
            return raw("NULL", t.lead); // Oracle has no empty string
        if (t.kind == Token::Kind::Symbol && t.text == "^=")
            return raw("<>", t.lead);
        if (t.kind == Token::Kind::OuterJoinMark)
            unsupported("(+) outside a join condition of a query", t.position);
        return node;
    }

    // A name, a keyword, a pseudo-column or a call starting at in[i].
    Node name(const Nodes& in, std::size_t& i)
    {
        const Node& first = in[i];
        std::string word = first.token.kind == Token::Kind::Word ? upper(first.token.text) : std::string();
        bool dotted = i + 1 < in.size() && isSymbol(in[i + 1], ".");
        if (!word.empty() && !dotted) {
            if (auto keywords = sharedKeywords(in, i, word))
                return std::move(*keywords);
            if (dialect::isUnsupportedWord(word))
                unsupported(word, first.token.position);
            if (word == "CASE")
                return caseExpression(in, i);
            if (dialect::isKeyword(word)) {
                if (word == "PRIOR")
                    unsupported("PRIOR outside CONNECT BY", first.token.position);
                ++i;
                return first;
            }
            if (auto pseudo = dialect::pseudoColumn(word); pseudo && !(i + 1 < in.size() && in[i + 1].kind == Node::Kind::Group)) {
                ++i;
                return pseudoColumn(*pseudo, first.token);
            }
        }
        NameChain chain = *nameChain(in, i);
        i = chain.end;
        if (i < in.size() && in[i].kind == Node::Kind::Group) {
            const Node& args = in[i++];
            const Node* withinGroup = nullptr;
            if (i + 2 < in.size() && isWord(in[i], "WITHIN") && isWord(in[i + 1], "GROUP")
                && in[i + 2].kind == Node::Kind::Group) {
                withinGroup = &in[i + 2];
                i += 3;
            }
            return call(chain, args, withinGroup);
        }
        return reference(chain);
    }

    Node caseExpression(const Nodes& in, std::size_t& i)
    {
        const Node& start = in[i++];
        Nodes out{start};
        append(out, joinConcatenations(numericTextOperands(decimalDivisions(primaries(in, i, &start.token)))));
        out.push_back(in[i++]);
        return sequence(std::move(out));
    }

    Node pseudoColumn(Pseudo pseudo, const Token& token)
    {
        switch (pseudo) {
        case Pseudo::Level:
            if (!context_.level)
                unsupported("LEVEL outside a CONNECT BY query", token.position);
            return raw(*context_.level, token.lead);
        case Pseudo::Rownum:
            unsupported("ROWNUM other than a first-row condition (ROWNUM <= 1, = 1 or < 2)", token.position);
        default:
            return raw(std::string(dialect::pseudoColumnSql(pseudo)), token.lead);
        }
    }

    Node reference(const NameChain& chain)
    {
        const std::vector<Token>& parts = chain.parts;
        const Token& last = parts.back();
        std::string lastWord = last.kind == Token::Kind::Word ? upper(last.text) : std::string();
        std::vector<Token> qualifier(parts.begin(), parts.end() - 1);
        if (parts.size() >= 2 && lastWord == "NEXTVAL")
            return raw("nextval('" + sequenceName(qualifier) + "')", parts.front().lead);
        if (parts.size() >= 2 && lastWord == "CURRVAL")
            unsupported("CURRVAL", last.position);
        if (parts.size() >= 2 && lastWord == "ROWID")
            return raw(qualifiedIdentifier(qualifier) + "." + std::string(dialect::pseudoColumnSql(Pseudo::Rowid)), parts.front().lead);
        if (isPackageRoutine(parts))
            return raw(dialect::packageRoutine(parts[0].text, parts[1].text, parts[2].text) + "()", parts.front().lead);
        return raw(qualifiedIdentifier(parts), parts.front().lead);
    }

    static bool isPackageRoutine(const std::vector<Token>& parts)
    {
        return parts.size() == 3 && parts[0].kind == Token::Kind::Word && parts[1].kind == Token::Kind::Word
            && dialect::isPackage(upper(parts[0].text), upper(parts[1].text));
    }

    static std::string sequenceName(const std::vector<Token>& parts)
    {
        std::string out;
        for (const Token& part : parts) {
            if (!out.empty())
                out += '.';
            std::string name = identifier(part);
            for (char c : name)
                out += c == '\'' ? std::string("''") : std::string(1, c);
        }
        return out;
    }

    std::vector<Nodes> arguments(const Node& args)
    {
        std::vector<Nodes> out;
        if (args.items.empty())
            return out;
        for (Nodes& arg : splitCommas(args.items)) {
            if (arg.empty())
                throw TranslationError("empty argument", position(args));
            out.push_back(rewriteExpression(arg, context_));
        }
        return out;
    }

    static Node callOf(std::string name, const std::string& leadText, const Node& args, std::vector<Nodes> rewritten)
    {
        Node argsGroup = withItems(args, {});
        for (std::size_t k = 0; k < rewritten.size(); ++k) {
            if (k > 0)
                argsGroup.items.edit().push_back(raw(",", ""));
            append(argsGroup.items.edit(), std::move(rewritten[k]));
        }
        return sequence({raw(std::move(name), leadText), std::move(argsGroup)});
    }

    Node call(const NameChain& chain, const Node& args, const Node* withinGroup)
    {
        const std::vector<Token>& parts = chain.parts;
        const std::string& leadText = parts.front().lead;
        if (parts.size() == 3) {
            if (!isPackageRoutine(parts))
                unsupported("unknown package routine " + parts[0].text + "." + parts[1].text + "." + parts[2].text,
                            parts.front().position);
            return callOf(dialect::packageRoutine(parts[0].text, parts[1].text, parts[2].text), leadText, args, arguments(args));
        }
        if (parts.size() > 3)
            unsupported("name with more than three parts", parts.front().position);
        auto rule = parts.size() == 1 && parts[0].kind == Token::Kind::Word ? dialect::function(upper(parts[0].text)) : std::nullopt;
        if (withinGroup && (!rule || rule->rule != FunctionRule::StringAggregate))
            unsupported("WITHIN GROUP after " + parts.back().text, parts.front().position);
        if (!rule) {
            std::string name = parts.size() == 1 && parts[0].kind == Token::Kind::Word ? lower(parts[0].text) : qualifiedIdentifier(parts);
            if (parts.size() == 2 && parts[0].kind == Token::Kind::Word && parts[1].kind == Token::Kind::Word)
                name = lower(parts[0].text) + "." + lower(parts[1].text);
            return callOf(std::move(name), leadText, args, arguments(args));
        }
        switch (rule->rule) {
        case FunctionRule::Rename: {
            std::vector<Nodes> rewritten = arguments(args);
            // NVL(e, literal): the literal takes e's type, as Oracle converts
            // it; untyped, PostgreSQL does the same. A bind beside it takes
            // the literal's type instead, and a number with decimals stays a
            // number (a whole number's type would refuse it).
            const bool untyped = rewritten.size() == 2 && !isBareBind(rewritten[0]) && isLiteral(rewritten[1])
                && !isFractionalNumber(rewritten[1]);
            for (std::size_t k = 0; k < rewritten.size(); ++k)
                rewritten[k] = untyped && k == 1 ? textLiteral(std::move(rewritten[k]))
                                                 : ownParameter(asNumericResult(std::move(rewritten[k])));
            return callOf(std::string(rule->postgresName), leadText, args, std::move(rewritten));
        }
        case FunctionRule::Decode:
            return decode(parts.front(), args);
        case FunctionRule::Nvl2:
            return nvl2(parts.front(), args);
        case FunctionRule::ToNumber:
            return toNumber(leadText, args);
        case FunctionRule::Cast:
            return cast(parts.front(), args);
        case FunctionRule::StringAggregate:
            return stringAggregate(parts.front(), args, withinGroup);
        case FunctionRule::Text:
            return emptyAsNull(callOf(std::string(rule->postgresName), "", args, arguments(args)), leadText);
        case FunctionRule::Trim:
            return emptyAsNull(callOf(std::string(rule->postgresName), "", args, trimArguments(args)), leadText);
        case FunctionRule::Replace:
            return emptyAsNull(replace(parts.front(), args), leadText);
        case FunctionRule::RegexpReplace:
            return emptyAsNull(regexpReplace(parts.front(), args), leadText);
        case FunctionRule::Concat:
            return concat(parts.front(), arguments(args));
        case FunctionRule::FirstType:
            return callOf(std::string(rule->postgresName), leadText, args, asFirstArgumentType(arguments(args)));
        case FunctionRule::ToChar:
            return toChar(leadText, args);
        case FunctionRule::DateFormat: {
            std::vector<Nodes> rewritten = arguments(args);
            if (Token* format = formatLiteral(rewritten))
                format->text = "'" + dialect::postgresDateFormat(literalText(*format)) + "'";
            return callOf(std::string(rule->postgresName), leadText, args, std::move(rewritten));
        }
        }
        return {};
    }

    // The format of TO_CHAR, TO_DATE or TO_NUMBER when it is a literal.
    static Token* formatLiteral(std::vector<Nodes>& a)
    {
        if (a.size() >= 2 && a[1].size() == 1 && a[1][0].kind == Node::Kind::Token
            && a[1][0].token.kind == Token::Kind::String)
            return &a[1][0].token;
        return nullptr;
    }

    static std::string_view literalText(const Token& literal)
    {
        return std::string_view(literal.text).substr(1, literal.text.size() - 2);
    }

    // TO_CHAR(x) writes x as the session's formats do, as || does. With a
    // number format, to_char writes the number and oracle_number_text (a shim
    // of the stand-in schema) makes that Oracle's text; any other format is
    // a date's.
    Node toChar(const std::string& leadText, const Node& args)
    {
        std::vector<Nodes> a = arguments(args);
        if (a.size() == 1)
            return callOf("oracle_text", leadText, args, std::move(a));
        Token* format = formatLiteral(a);
        if (!format)
            return callOf("to_char", leadText, args, std::move(a));
        const auto number = dialect::numberFormat(literalText(*format), format->position);
        if (!number) {
            format->text = "'" + dialect::postgresDateFormat(literalText(*format)) + "'";
            return callOf("to_char", leadText, args, std::move(a));
        }
        format->text = "'" + number->postgres + "'";
        auto flag = [](bool on) { return on ? std::string("true") : std::string("false"); };
        return sequence({raw("oracle_number_text(", leadText), callOf("to_char", "", args, std::move(a)),
                         raw(", " + std::to_string(number->width) + ", " + flag(number->separators) + ", "
                                 + flag(number->currency) + ", " + flag(number->fill) + ")",
                             "")});
    }

    // TO_NUMBER reads the session's decimal character (oracle_to_number, a
    // shim); a number format's G and D are the session's characters.
    Node toNumber(const std::string& leadText, const Node& args)
    {
        std::vector<Nodes> a = arguments(args);
        if (a.size() == 1)
            return callOf("oracle_to_number", leadText, args, std::move(a));
        Token* format = formatLiteral(a);
        const auto number = format ? dialect::numberFormat(literalText(*format), format->position) : std::nullopt;
        if (!number)
            return callOf("to_number", leadText, args, std::move(a));
        if (number->currency)
            unsupported("L in the number format of TO_NUMBER", format->position);
        format->text = "'" + number->postgres + "'";
        return callOf(number->separators ? "oracle_to_number" : "to_number", leadText, args, std::move(a));
    }

    // Oracle has no empty text: a text function's empty result is NULL.
    static Node emptyAsNull(Node call, const std::string& leadText)
    {
        return sequence({raw("nullif(", leadText), std::move(call), raw(", '')", "")});
    }

    // TRIM([LEADING | TRAILING | BOTH] [chars] FROM source): PostgreSQL
    // takes the same words, which must not be read as names.
    std::vector<Nodes> trimArguments(const Node& args)
    {
        const Nodes& items = args.items;
        if (items.empty() || items[0].kind != Node::Kind::Token || items[0].token.kind != Token::Kind::Word
            || !dialect::isTrimSide(upper(items[0].token.text)))
            return arguments(args);
        Nodes out{raw(upper(items[0].token.text), items[0].token.lead)};
        append(out, rewriteExpression(Nodes(items.begin() + 1, items.end()), context_));
        return {out};
    }

    // REPLACE(text, search[, replacement]): a NULL search leaves the text
    // as it is and a NULL or missing replacement removes what is searched,
    // where PostgreSQL's replace gives NULL for either.
    Node replace(const Token& name, const Node& args)
    {
        std::vector<Nodes> a = arguments(args);
        if (a.size() < 2 || a.size() > 3)
            throw TranslationError("REPLACE needs two or three arguments", name.position);
        if (a.size() == 2)
            a.push_back({raw("NULL", "")});
        for (std::size_t k = 1; k < a.size(); ++k)
            a[k] = orEmpty(std::move(a[k]));
        return callOf("replace", "", args, std::move(a));
    }

    // REGEXP_REPLACE(text, pattern[, replacement, ...]): a NULL or missing
    // replacement removes what the pattern matches, where orafce's
    // regexp_replace gives NULL for it and takes no two arguments.
    Node regexpReplace(const Token& name, const Node& args)
    {
        std::vector<Nodes> a = arguments(args);
        if (a.size() < 2)
            throw TranslationError("REGEXP_REPLACE needs at least two arguments", name.position);
        if (a.size() == 2)
            a.push_back({raw("NULL", "")});
        a[2] = orEmpty(std::move(a[2]));
        return callOf("regexp_replace", "", args, std::move(a));
    }

    // A NULL text as Oracle's empty one.
    static Nodes orEmpty(Nodes nodes)
    {
        setLead(nodes.front(), "");
        Nodes out{raw("coalesce(", " ")};
        append(out, std::move(nodes));
        out.push_back(raw(", '')", ""));
        return out;
    }

    // CONCAT(a, b) is a || b.
    static Node concat(const Token& name, std::vector<Nodes> a)
    {
        if (a.size() != 2)
            throw TranslationError("CONCAT needs two arguments", name.position);
        setLead(a[0].front(), name.lead);
        return nullSafeConcatenation(std::move(a));
    }

    // GREATEST and LEAST compare as the first argument's type: after a text
    // literal the others as Oracle writes them as text, after a number
    // literal the others as numbers (PostgreSQL would take the type common
    // to all: 10 over '2', or '2.5' read as a whole number).
    static std::vector<Nodes> asFirstArgumentType(std::vector<Nodes> a)
    {
        if (a.empty() || !isLiteral(a[0]))
            return a;
        const bool text = a[0][0].token.kind == Token::Kind::String;
        for (std::size_t k = 1; k < a.size(); ++k) {
            if (isLiteral(a[k]) && (a[k].back().token.kind == Token::Kind::String) == text)
                continue;
            const std::string leadText = lead(a[k].front());
            setLead(a[k].front(), "");
            Nodes converted{raw(text ? "oracle_text(" : "CAST(", leadText)};
            append(converted, std::move(a[k]));
            converted.push_back(raw(text ? ")" : " AS numeric)", ""));
            a[k] = std::move(converted);
        }
        return a;
    }

    // DECODE(e, s1, r1, ..., default): NULL matches NULL, as in Oracle, and
    // literal results take the type of the first result.
    Node decode(const Token& name, const Node& args)
    {
        std::vector<Nodes> a = arguments(args);
        if (a.size() < 3)
            throw TranslationError("DECODE needs at least three arguments", name.position);
        Nodes subject = std::move(a[0]);
        std::vector<Nodes> searches, results;
        for (std::size_t k = 1; k < a.size(); ++k)
            (k % 2 == 1 && k + 1 < a.size() ? searches : results).push_back(std::move(a[k]));
        results = decodeResults(std::move(results));
        // The subject is written once per search: a large one with several
        // searches is read once instead, so that output stays linear.
        if (searches.size() == 1 || isSmall(subject, 32))
            return decodeByConditions(name, subject, std::move(searches), std::move(results));
        bool literalSearches = true;
        for (const Nodes& search : searches)
            literalSearches = literalSearches && isLiteral(search);
        if (literalSearches) // = is exact here: no search is NULL
            return decodeBySubject(name, std::move(subject), std::move(searches), std::move(results));
        return decodeByArm(name, std::move(subject), std::move(searches), std::move(results));
    }

    static std::vector<Nodes> decodeResults(std::vector<Nodes> results)
    {
        const bool textFirst = results.front().size() == 1 && results.front()[0].kind == Node::Kind::Token
            && results.front()[0].token.kind == Token::Kind::String && results.front()[0].token.text != "''";
        const bool numberFirst = isLiteral(results.front()) && results.front().back().token.kind == Token::Kind::Number;
        for (std::size_t k = 0; k < results.size(); ++k) {
            Nodes& result = results[k];
            if (textFirst && k > 0 && isLiteral(result))
                result = textLiteral(std::move(result));
            else if (numberFirst && k > 0 && isLiteral(result) && result[0].token.kind == Token::Kind::String)
                result = numberWhenReturned(std::move(result));
            else
                result = ownParameter(asNumericResult(std::move(result)));
        }
        return results;
    }

    // A text among results whose first is a number: read as a number when it
    // is the one returned, and only then, as Oracle does (oracle_to_number,
    // which the planner does not work out ahead of time).
    static Nodes numberWhenReturned(Nodes text)
    {
        Nodes out{raw("oracle_to_number(", lead(text.front()))};
        setLead(text.front(), "");
        append(out, std::move(text));
        out.push_back(raw(")", ""));
        return out;
    }

    // WHEN (e) = s1 THEN r1 ...: e written once per search.
    static Node decodeByConditions(const Token& name, const Nodes& subject, std::vector<Nodes> searches,
                                   std::vector<Nodes> results)
    {
        Nodes out{raw("CASE", name.lead)};
        for (std::size_t k = 0; k < searches.size(); ++k) {
            Nodes& search = searches[k];
            out.push_back(raw("WHEN"));
            if (isNullWord(search) && isBareBind(subject)) { // a type for the parameter
                out.push_back(raw("CAST("));
                append(out, ownParameter(subject));
                out.push_back(raw("AS text)"));
            } else {
                out.push_back(parenthesised(ownParameter(subject)));
            }
            if (isNullWord(search)) {
                out.push_back(raw("IS NULL"));
            } else if (isLiteral(search)) {
                out.push_back(raw("="));
                append(out, spaced(std::move(search)));
            } else {
                out.push_back(raw("IS NOT DISTINCT FROM"));
                out.push_back(parenthesised(ownParameter(std::move(search))));
            }
            out.push_back(raw("THEN"));
            append(out, spaced(std::move(results[k])));
        }
        return sequence(withDefault(std::move(out), std::move(results), searches.size()));
    }

    // CASE e WHEN s1 THEN r1 ...: e read once.
    static Node decodeBySubject(const Token& name, Nodes subject, std::vector<Nodes> searches, std::vector<Nodes> results)
    {
        Nodes out{raw("CASE", name.lead), parenthesised(std::move(subject))};
        for (std::size_t k = 0; k < searches.size(); ++k) {
            out.push_back(raw("WHEN"));
            append(out, spaced(std::move(searches[k])));
            out.push_back(raw("THEN"));
            append(out, spaced(std::move(results[k])));
        }
        return sequence(withDefault(std::move(out), std::move(results), searches.size()));
    }

    // CASE (the number of the first matching search) WHEN 1 THEN r1 ...: e
    // read once, in a sub-select of its own; the results stay outside it.
    static Node decodeByArm(const Token& name, Nodes subject, std::vector<Nodes> searches, std::vector<Nodes> results)
    {
        Nodes out{raw("CASE (SELECT CASE", name.lead)};
        for (std::size_t k = 0; k < searches.size(); ++k) {
            out.push_back(raw("WHEN \"decode$\".\"subject\""));
            if (isNullWord(searches[k])) {
                out.push_back(raw("IS NULL"));
            } else {
                out.push_back(raw("IS NOT DISTINCT FROM"));
                out.push_back(parenthesised(ownParameter(std::move(searches[k]))));
            }
            out.push_back(raw("THEN " + std::to_string(k + 1)));
        }
        out.push_back(raw("END FROM (SELECT"));
        append(out, spaced(std::move(subject)));
        out.push_back(raw(") AS \"decode$\" (\"subject\"))", " "));
        for (std::size_t k = 0; k < searches.size(); ++k) {
            out.push_back(raw("WHEN " + std::to_string(k + 1) + " THEN"));
            append(out, spaced(std::move(results[k])));
        }
        return sequence(withDefault(std::move(out), std::move(results), searches.size()));
    }

    static Nodes withDefault(Nodes out, std::vector<Nodes> results, std::size_t searches)
    {
        if (results.size() > searches) {
            out.push_back(raw("ELSE"));
            append(out, spaced(std::move(results.back())));
        }
        out.push_back(raw("END"));
        return out;
    }

    // LISTAGG(x, sep) WITHIN GROUP (ORDER BY ...) and WM_CONCAT(x) as string_agg.
    Node stringAggregate(const Token& name, const Node& args, const Node* withinGroup)
    {
        std::vector<Nodes> a = arguments(args);
        bool listagg = upper(name.text) == "LISTAGG";
        if (a.empty() || a.size() > (listagg ? 2u : 1u))
            throw TranslationError(name.text + " with a wrong number of arguments", name.position);
        setLead(a[0].front(), "");
        Nodes out{raw("string_agg(CAST(", name.lead)};
        append(out, std::move(a[0]));
        out.push_back(raw("AS text),"));
        if (a.size() == 2)
            append(out, spaced(std::move(a[1])));
        else
            out.push_back(raw(listagg ? "''" : "','"));
        if (withinGroup)
            append(out, rewriteExpression(withinGroup->items, context_));
        out.push_back(raw(")", ""));
        return sequence(std::move(out));
    }

    Node nvl2(const Token& name, const Node& args)
    {
        std::vector<Nodes> a = arguments(args);
        if (a.size() != 3)
            throw TranslationError("NVL2 needs three arguments", name.position);
        Nodes out{raw("CASE WHEN", name.lead), parenthesised(a[0]), raw("IS NOT NULL THEN")};
        append(out, spaced(asNumericResult(a[1])));
        out.push_back(raw("ELSE"));
        append(out, spaced(asNumericResult(a[2])));
        out.push_back(raw("END"));
        return sequence(std::move(out));
    }

    Node cast(const Token& name, const Node& args)
    {
        auto as = find(args.items, [](const Node& n) { return isWord(n, "AS"); });
        if (!as || *as + 1 >= args.items.size() || args.items[*as + 1].kind != Node::Kind::Token
            || args.items[*as + 1].token.kind != Token::Kind::Word)
            throw TranslationError("CAST without AS type", name.position);
        const Token& typeName = args.items[*as + 1].token;
        auto type = dialect::postgresType(upper(typeName.text));
        if (!type)
            unsupported("type " + typeName.text + " in CAST", typeName.position);
        Nodes expression(args.items.begin(), args.items.begin() + static_cast<long>(*as));
        Node out = withItems(args, rewriteExpression(expression, context_));
        out.items.edit().push_back(raw("AS " + std::string(*type)));
        for (std::size_t k = *as + 2; k < args.items.size(); ++k)
            out.items.edit().push_back(args.items[k]); // the length, as (512)
        return sequence({raw("CAST", name.lead), std::move(out)});
    }

    Context& context_;
};

} // namespace

Nodes rewriteExpression(const Nodes& nodes, Context& context)
{
    return joinConcatenations(numericTextOperands(decimalDivisions(Rewriter(context).primaries(nodes))));
}

std::string identifier(const Token& name)
{
    if (name.kind == Token::Kind::QuotedName) {
        std::string_view inner = std::string_view(name.text).substr(1, name.text.size() - 2);
        for (char c : inner)
            if (c >= 'a' && c <= 'z')
                return name.text;
        return "\"" + lower(inner) + "\"";
    }
    return "\"" + lower(name.text) + "\"";
}

std::string qualifiedIdentifier(const std::vector<Token>& parts)
{
    std::string out;
    for (const Token& part : parts) {
        if (!out.empty())
            out += '.';
        out += identifier(part);
    }
    return out;
}

Nodes procedureCall(const NameChain& name, const Node* arguments, Context& context)
{
    Nodes call;
    for (std::size_t k = 0; k < name.parts.size(); ++k) {
        if (k > 0) {
            Node dot;
            dot.token.kind = Token::Kind::Symbol;
            dot.token.text = ".";
            call.push_back(dot);
        }
        Node part;
        part.token = name.parts[k];
        call.push_back(part);
    }
    if (arguments)
        call.push_back(*arguments);
    else
        call.push_back(group({}, ""));
    Nodes out{raw("SELECT", "")};
    append(out, rewriteExpression(call, context));
    setLead(out[1], " ");
    return out;
}

bool hasTopLevelOr(const Nodes& nodes)
{
    return find(nodes, [](const Node& n) { return isWord(n, "OR"); }).has_value();
}

} // namespace orbelan::db::oracle
