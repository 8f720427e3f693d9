#pragma once

#include "platform/db/oracle/Context.h"
#include "platform/db/oracle/Syntax.h"

#include <string>
#include <vector>

namespace orbelan::db::oracle {

// A query: SELECT ..., possibly joined with UNION, INTERSECT or MINUS.
bool isQuery(const Nodes& nodes);
Nodes translateQuery(const Nodes& nodes, Context& context);

// One entry of a FROM comma list, already in PostgreSQL.
struct FromItem {
    Nodes nodes;            // table or sub-select, and its alias
    std::string match;      // name conditions use for it (alias or table), as Oracle compares it
    std::string reference;  // the same name in PostgreSQL
};

// The top-level conditions of a WHERE joined by AND. A parenthesised AND list
// gives its own conditions, as Oracle reads them, where they matter one by
// one: in a CONNECT BY query (joins before the hierarchy, the rest after it)
// and for (+) joins and ROWNUM limits; elsewhere it stays as written, so that
// a condition placed in parentheses (a user's criterion) stays one.
std::vector<Nodes> conjuncts(const Nodes& where, bool hierarchical);
Nodes joinConjuncts(const std::vector<Nodes>& conditions, Context& context);

// Names (the qualifier before the column) that a condition uses, upper case
// unless quoted; sub-selects are not searched.
std::vector<std::string> qualifiers(const Nodes& condition);

// Visits every node outside sub-selects with the list that holds it.
template <typename Visit>
void walk(const Nodes& nodes, const Visit& visit)
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        visit(nodes, i);
        const Node& node = nodes[i];
        if ((node.kind == Node::Kind::Group && !isQuery(node.items)) || node.kind == Node::Kind::Sequence)
            walk(node.items, visit);
    }
}
std::string matchName(const Token& name);

} // namespace orbelan::db::oracle
