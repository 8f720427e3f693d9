/*
 * Turns Oracle's (+) conditions into explicit joins. outerJoins() sends unmarked conditions back
 * for WHERE and files each marked one under the table that optionalTable() finds, with its marks
 * removed and the other tables it names noted. It then puts the required tables first, adds each
 * optional table once the tables it depends on are in place, and writes the joins in that order.
 * Shapes it cannot express this way are refused with the position in the statement.
 */
#include "platform/db/oracle/OuterJoins.h"

#include "platform/db/Translator.h"
#include "platform/db/oracle/Expressions.h"

#include <algorithm>
#include <optional>
#include <set>

namespace orbelan::db::oracle {

namespace {

// The table a (+) condition makes optional, by the qualifier of its marked columns.
std::string optionalTable(const Nodes& condition)
{
    std::optional<std::string> table;
    walk(condition, [&](const Nodes& nodes, std::size_t i) {
        // The condition must hold a mark, or table is still empty when read at the end;
        // outerJoins() checks that first.
        if (nodes[i].kind != Node::Kind::Token || nodes[i].token.kind != Token::Kind::OuterJoinMark)
            return;
        std::size_t at = nodes[i].token.position;
        // Looks back over qualifier, point and column: for e.dept_id(+) the mark is at index 3 and
        // e at index 0.
        if (i < 3 || !isName(nodes[i - 1]) || !isSymbol(nodes[i - 2], ".") || !isName(nodes[i - 3]))
            unsupported("(+) on something other than a qualified column", at);
        std::string name = matchName(nodes[i - 3].token);
        if (table && *table != name)
            unsupported("(+) on columns of two tables in one condition", at);
        table = name;
    });
    return *table;
}

// Oracle takes no (+) in an operand of OR, however deep.
bool hasOr(const Nodes& condition)
{
    bool found = false;
    walk(condition, [&](const Nodes& nodes, std::size_t i) { found = found || isWord(nodes[i], "OR"); });
    return found;
}

Nodes withoutMarks(const Nodes& nodes)
{
    Nodes out;
    for (const Node& node : nodes) {
        if (node.kind == Node::Kind::Token && node.token.kind == Token::Kind::OuterJoinMark)
            continue;
        // A group holding a sub-select is copied as it is; only plain parentheses and sequences
        // are searched for marks.
        if ((node.kind == Node::Kind::Group && !isQuery(node.items)) || node.kind == Node::Kind::Sequence)
            out.push_back(withItems(node, withoutMarks(node.items)));
        else
            out.push_back(node);
    }
    return out;
}

// What is known of one optional table; its conditions become the ON of its LEFT JOIN.
struct Optional {
    std::vector<Nodes> conditions;
    std::set<std::size_t> after; // FROM items the conditions name
};

} // namespace

bool hasOuterJoinMark(const Nodes& condition)
{
    bool found = false;
    walk(condition, [&](const Nodes& nodes, std::size_t i) {
        found = found || (nodes[i].kind == Node::Kind::Token && nodes[i].token.kind == Token::Kind::OuterJoinMark);
    });
    return found;
}

JoinedFrom outerJoins(const std::vector<FromItem>& items, const std::vector<Nodes>& conditions, Context& context)
{
    auto indexOf = [&](const std::string& name) -> std::optional<std::size_t> {
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k].match == name)
                return k;
        return std::nullopt;
    };
    JoinedFrom result;
    // Runs parallel to items; an empty entry marks a required table.
    std::vector<std::optional<Optional>> optional(items.size());
    for (const Nodes& condition : conditions) {
        if (!hasOuterJoinMark(condition)) {
            result.remaining.push_back(condition);
            continue;
        }
        if (hasOr(condition))
            unsupported("(+) in a condition with OR", position(condition));
        std::string table = optionalTable(condition);
        auto index = indexOf(table);
        if (!index)
            unsupported("(+) on " + table + ", which is not in FROM", position(condition));
        auto& entry = optional[*index];
        if (!entry)
            entry.emplace();
        // A condition such as b.kind(+) = 1 belongs in ON too, though it names no other table: in
        // WHERE it would drop the rows where b found no match.
        entry->conditions.push_back(withoutMarks(condition));
        for (const std::string& name : qualifiers(condition))
            if (auto other = indexOf(name); other && *other != *index)
                entry->after.insert(*other);
    }
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < items.size(); ++k)
        if (!optional[k])
            order.push_back(k);
    if (order.empty())
        unsupported("(+) making every table of FROM optional", position(conditions.front()));
    std::set<std::size_t> placed(order.begin(), order.end());
    // Each round places the first table whose dependencies are all placed. For FROM c, b, a with
    // a.x = b.x(+) and b.y = c.y(+), order starts with a; c still waits for b, so b goes next and
    // c last. std::includes needs sorted ranges, which the sets give.
    while (placed.size() < items.size()) {
        bool progress = false;
        for (std::size_t k = 0; k < items.size() && !progress; ++k) {
            if (placed.count(k) || !std::includes(placed.begin(), placed.end(), optional[k]->after.begin(), optional[k]->after.end()))
                continue;
            order.push_back(k);
            placed.insert(k);
            progress = true;
        }
        // A round that places nothing would repeat forever.
        if (!progress)
            unsupported("(+) conditions joining tables in a circle", position(conditions.front()));
    }
    for (std::size_t n = 0; n < order.size(); ++n) {
        std::size_t k = order[n];
        // Required tables are joined by CROSS JOIN instead of commas, because JOIN binds tighter
        // than a comma in PostgreSQL and an ON could not name a table listed before one.
        if (n > 0)
            result.from.push_back(raw(optional[k] ? "LEFT JOIN" : "CROSS JOIN", "\n  "));
        for (const Node& node : items[k].nodes)
            result.from.push_back(node);
        if (optional[k]) {
            result.from.push_back(raw("ON"));
            for (Node& node : joinConjuncts(optional[k]->conditions, context))
                result.from.push_back(std::move(node));
        }
    }
    return result;
}

} // namespace orbelan::db::oracle
