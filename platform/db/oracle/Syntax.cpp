/*
 * Builds the node tree from tokens and gives the rewrites their tools for testing, searching,
 * cutting and making nodes. Parentheses become groups, so a search or split over one list sees
 * only its own level. Subtrees are shared between copied nodes and detached on the first edit,
 * which is why changes go through Items::edit(). Text made by a rewrite is marked raw, and the
 * word, symbol and name tests do not match it again.
 */
#include "platform/db/oracle/Syntax.h"

#include "platform/db/Translator.h"

#include <algorithm>

namespace orbelan::db::oracle {

namespace {

// Reads one level of parentheses and calls itself for the next, with `at` shared so that the
// caller goes on after the closing one. For f(a) it gives the node f and a group holding a. Inside
// a group the list returned ends with the ")" as an extra node; at the top level, where `open` is
// null, it does not.
Nodes parseUntilClose(const std::vector<Token>& tokens, std::size_t& at, const Token* open, int depth)
{
    Nodes nodes;
    while (at < tokens.size()) {
        const Token& token = tokens[at++];
        if (token.kind == Token::Kind::Symbol && token.text == ")") {
            if (!open)
                throw TranslationError("unbalanced parenthesis", token.position);
            Node& closer = nodes.emplace_back();
            closer.token = token;
            return nodes;
        }
        Node node;
        node.token = token;
        node.token.depth = depth;
        if (token.kind == Token::Kind::Symbol && token.text == "(") {
            node.kind = Node::Kind::Group;
            Nodes items = parseUntilClose(tokens, at, &token, depth + 1);
            // The last item is the ")" handed back by the inner call; it must be saved before it
            // is removed from the contents.
            node.close = items.back().token;
            items.pop_back();
            node.items = std::move(items);
        }
        nodes.push_back(std::move(node));
    }
    // The tokens ran out inside a group, so the error points at the "(" that was left open.
    if (open)
        throw TranslationError("unbalanced parenthesis", open->position);
    return nodes;
}

} // namespace

// An empty list is held as a null pointer, which get() reads as an empty list.
Items::Items(Nodes nodes) : nodes_(nodes.empty() ? nullptr : std::make_shared<Nodes>(std::move(nodes))) {}

const Nodes& Items::get() const
{
    static const Nodes none;
    return nodes_ ? *nodes_ : none;
}

// Copies only this level: the nodes in the new list still share their own items with the old one.
// A reference taken earlier from get() may go on showing the old list after this call.
Nodes& Items::edit()
{
    if (!nodes_)
        nodes_ = std::make_shared<Nodes>();
    else if (nodes_.use_count() > 1)
        nodes_ = std::make_shared<Nodes>(*nodes_);
    return *nodes_;
}

Nodes parse(const std::vector<Token>& tokens)
{
    std::size_t at = 0;
    return parseUntilClose(tokens, at, nullptr, 0);
}

// The Raw kind keeps isWord(), isSymbol() and isName() from matching the text, so a raw FROM is
// not found by a later search for the word FROM.
Node raw(std::string text, std::string leadText)
{
    Node node;
    node.token.kind = Token::Kind::Raw;
    node.token.text = std::move(text);
    node.token.lead = std::move(leadText);
    return node;
}

Node group(Nodes items, std::string leadText)
{
    Node node;
    node.kind = Node::Kind::Group;
    node.token.kind = Token::Kind::Symbol;
    node.token.text = "(";
    node.token.lead = std::move(leadText);
    node.close.kind = Token::Kind::Symbol;
    node.close.text = ")";
    node.items = std::move(items);
    return node;
}

Node sequence(Nodes items)
{
    Node node;
    node.kind = Node::Kind::Sequence;
    node.items = std::move(items);
    return node;
}

// Copies the tokens of both parentheses, so the new node keeps the position and lead of the old
// one, whose own items stay untouched.
Node withItems(const Node& node, Nodes items)
{
    Node out;
    out.kind = node.kind;
    out.token = node.token;
    out.close = node.close;
    out.items = std::move(items);
    return out;
}

// Changes ASCII letters only, whatever the locale; the bytes of accented letters in UTF-8 pass
// unchanged.
std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Folds the node's letters while comparing, without building a string. `upperText` must already be
// in upper case, since a small letter in it can never match. Quoted names and raw text do not
// match.
bool isWord(const Node& node, std::string_view upperText)
{
    if (node.kind != Node::Kind::Token || node.token.kind != Token::Kind::Word || node.token.text.size() != upperText.size())
        return false;
    for (std::size_t k = 0; k < upperText.size(); ++k) {
        char c = node.token.text[k];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upperText[k])
            return false;
    }
    return true;
}

bool isSymbol(const Node& node, std::string_view text)
{
    return node.kind == Node::Kind::Token && node.token.kind == Token::Kind::Symbol && node.token.text == text;
}

// Keywords are words too, so a caller that wants an identifier must rule them out first.
bool isName(const Node& node)
{
    return node.kind == Node::Kind::Token
        && (node.token.kind == Token::Kind::Word || node.token.kind == Token::Kind::QuotedName);
}

// A sequence has no token of its own and answers with its first item, however deeply nested; an
// empty one gives 0.
std::size_t position(const Node& node)
{
    if (node.kind == Node::Kind::Sequence)
        return node.items.empty() ? 0 : position(node.items.front());
    return node.token.position;
}

std::size_t position(const Nodes& nodes, std::size_t fallback)
{
    return nodes.empty() ? fallback : position(nodes.front());
}

const std::string& lead(const Node& node)
{
    static const std::string none;
    if (node.kind == Node::Kind::Sequence)
        return node.items.empty() ? none : lead(node.items.front());
    return node.token.lead;
}

void setLead(Node& node, std::string leadText)
{
    if (node.kind == Node::Kind::Sequence) {
        // edit() detaches the list first, so other copies of this sequence keep their lead. An
        // empty sequence has nowhere to hold the text and drops it.
        if (!node.items.empty())
            setLead(node.items.edit().front(), std::move(leadText));
        return;
    }
    node.token.lead = std::move(leadText);
}

// Gives one part more than there are separators, empty ones included: a, , b at commas gives a, an
// empty part and b, and an empty list gives one empty part.
std::vector<Nodes> split(const Nodes& nodes, const std::function<bool(const Node&)>& separator)
{
    std::vector<Nodes> parts;
    auto start = nodes.begin();
    for (auto it = nodes.begin(); it != nodes.end(); ++it) {
        if (separator(*it)) {
            parts.emplace_back(start, it);
            start = it + 1;
        }
    }
    parts.emplace_back(start, nodes.end());
    return parts;
}

std::vector<Nodes> splitCommas(const Nodes& nodes)
{
    return split(nodes, [](const Node& n) { return isSymbol(n, ","); });
}

std::optional<std::size_t> find(const Nodes& nodes, const std::function<bool(const Node&)>& match, std::size_t from)
{
    for (std::size_t i = from; i < nodes.size(); ++i)
        if (match(nodes[i]))
            return i;
    return std::nullopt;
}

std::optional<NameChain> nameChain(const Nodes& nodes, std::size_t at)
{
    if (at >= nodes.size() || !isName(nodes[at]))
        return std::nullopt;
    NameChain chain;
    chain.parts.push_back(nodes[at].token);
    std::size_t i = at + 1;
    // A dot is taken only with a name after it, so t.* gives the chain t and leaves the dot and
    // the star to the caller. For a.b.c starting at 0 the end is 5.
    while (i + 1 < nodes.size() && isSymbol(nodes[i], ".") && isName(nodes[i + 1])) {
        chain.parts.push_back(nodes[i + 1].token);
        i += 2;
    }
    chain.end = i;
    return chain;
}

// The first phrase that fits wins, so a longer phrase must stand before one that is its beginning.
std::optional<std::string_view> phraseAt(const Nodes& in, std::size_t i, const std::vector<std::string_view>& phrases)
{
    for (std::string_view phrase : phrases) {
        std::size_t at = i;
        std::size_t start = 0;
        bool matches = true;
        while (matches && start <= phrase.size()) {
            // The last word has no blank after it and ends at the phrase's size. START WITH gives
            // the ranges 0 to 5 and 6 to 10, then start becomes 11 and the loop stops.
            std::size_t end = std::min(phrase.find(' ', start), phrase.size());
            matches = at < in.size() && isWord(in[at], phrase.substr(start, end - start))
                && !(at + 1 < in.size() && isSymbol(in[at + 1], "."));
            ++at;
            start = end + 1;
        }
        if (matches)
            return phrase;
    }
    return std::nullopt;
}

std::size_t wordCount(std::string_view phrase)
{
    return static_cast<std::size_t>(std::count(phrase.begin(), phrase.end(), ' ')) + 1;
}

// Takes the list by value, so a temporary is moved through without copying its nodes, and a list
// may be appended to itself.
void append(Nodes& out, Nodes more)
{
    for (Node& node : more)
        out.push_back(std::move(node));
}

void unsupported(const std::string& what, std::size_t at)
{
    throw TranslationError("unsupported construct: " + what, at);
}

std::string describe(const Node& node)
{
    switch (node.kind) {
    case Node::Kind::Token:
        // A bind's text is held without its colon, so the colon is put back for the message.
        return node.token.kind == Token::Kind::Bind ? ":" + node.token.text : node.token.text;
    case Node::Kind::Group:
        return "(...)";
    case Node::Kind::Sequence:
        return node.items.empty() ? std::string() : describe(node.items.front());
    }
    return {};
}

} // namespace orbelan::db::oracle
