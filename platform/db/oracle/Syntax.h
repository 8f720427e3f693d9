#pragma once

#include "platform/db/oracle/Lexer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbelan::db::oracle {

struct Node;
using Nodes = std::vector<Node>;

// The contents of a group or sequence, shared by copies of the node until
// one of them is edited: a pass that copies a list copies its nodes, never
// the subtrees below them, so rewrites stay linear in the statement's size.
class Items {
public:
    Items() = default;
    Items(Nodes nodes);
    operator const Nodes&() const { return get(); }
    const Nodes& get() const;
    // The nodes for changing; a copy of them first when they are shared.
    Nodes& edit();

    std::size_t size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    Nodes::const_iterator begin() const { return get().begin(); }
    Nodes::const_iterator end() const { return get().end(); }
    const Node& operator[](std::size_t i) const { return get()[i]; }
    const Node& front() const { return get().front(); }
    const Node& back() const { return get().back(); }

private:
    std::shared_ptr<Nodes> nodes_;
};

// The statement's structure as far as the translator needs it: tokens nested
// by parentheses. A sequence is a run of nodes made by a rewrite that later
// passes treat as one operand.
struct Node {
    enum class Kind { Token, Group, Sequence };
    Kind kind = Kind::Token;
    Token token;  // the token, or the "(" of a group
    Token close;  // the ")" of a group
    Items items;  // contents of a group or sequence
};

Nodes parse(const std::vector<Token>& tokens);

// Building blocks for rewrites.
Node raw(std::string text, std::string lead = " ");
Node group(Nodes items, std::string lead = " ");
Node sequence(Nodes items);
// A group or sequence like `node` holding `items` instead of its own.
Node withItems(const Node& node, Nodes items);

std::string upper(std::string_view text);
std::string lower(std::string_view text);

bool isWord(const Node& node, std::string_view upperText);
bool isSymbol(const Node& node, std::string_view text);
bool isName(const Node& node); // Word or QuotedName token
std::size_t position(const Node& node);
std::size_t position(const Nodes& nodes, std::size_t fallback = 0);
const std::string& lead(const Node& node);
void setLead(Node& node, std::string lead);

// Splits at top-level nodes matching the predicate, which are dropped.
std::vector<Nodes> split(const Nodes& nodes, const std::function<bool(const Node&)>& separator);
std::vector<Nodes> splitCommas(const Nodes& nodes);

// Index of the first top-level node matching, from `from`.
std::optional<std::size_t> find(const Nodes& nodes, const std::function<bool(const Node&)>& match, std::size_t from = 0);

// A dotted name (a.b.c) starting at `at`; `end` is one past it.
struct NameChain {
    std::vector<Token> parts;
    std::size_t end = 0;
};
std::optional<NameChain> nameChain(const Nodes& nodes, std::size_t at);

// The phrase of `phrases` (words in upper case, one blank apart) whose words
// start at nodes[at], if any; wordCount() tells how many nodes it takes.
std::optional<std::string_view> phraseAt(const Nodes& nodes, std::size_t at, const std::vector<std::string_view>& phrases);
std::size_t wordCount(std::string_view phrase);

void append(Nodes& out, Nodes more);

// A construct the translator does not take: the error names it.
[[noreturn]] void unsupported(const std::string& what, std::size_t at);

// The text of a node as written, for error messages.
std::string describe(const Node& node);

} // namespace orbelan::db::oracle
