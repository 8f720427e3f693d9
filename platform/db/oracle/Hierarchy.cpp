#include "platform/db/oracle/Hierarchy.h"

#include "platform/db/Translator.h"
#include "platform/db/oracle/Expressions.h"

#include <algorithm>

namespace orbelan::db::oracle {

namespace {

bool sameChain(const Nodes& a, const Nodes& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (upper(a[k].token.text) != upper(b[k].token.text))
            return false;
    return true;
}

// PRIOR column -> the parent row's value, carried by the recursion as prior$k.
Nodes replacePriors(const Nodes& nodes, const std::string& name, std::vector<Nodes>& priors)
{
    Nodes out;
    std::size_t i = 0;
    while (i < nodes.size()) {
        const Node& node = nodes[i];
        if (isWord(node, "PRIOR")) {
            auto chain = nameChain(nodes, i + 1);
            if (!chain || (chain->end < nodes.size() && nodes[chain->end].kind == Node::Kind::Group))
                unsupported("PRIOR before something other than a column", node.token.position);
            Nodes column(nodes.begin() + static_cast<long>(i) + 1, nodes.begin() + static_cast<long>(chain->end));
            setLead(column.front(), " ");
            std::size_t k = 0;
            while (k < priors.size() && !sameChain(priors[k], column))
                ++k;
            if (k == priors.size())
                priors.push_back(column);
            out.push_back(raw(name + ".\"prior$" + std::to_string(k + 1) + "\"", node.token.lead));
            i = chain->end;
            continue;
        }
        if (node.kind == Node::Kind::Group && !isQuery(node.items))
            out.push_back(withItems(node, replacePriors(node.items, name, priors)));
        else
            out.push_back(node);
        ++i;
    }
    return out;
}

// LEVEL <= n, LEVEL < n, n >= LEVEL or n > LEVEL.
bool isLevelLimit(const Nodes& condition)
{
    if (condition.size() < 3)
        return false;
    const bool before = isWord(condition.front(), "LEVEL") && (isSymbol(condition[1], "<=") || isSymbol(condition[1], "<"));
    const std::size_t last = condition.size() - 1;
    const bool after = isWord(condition[last], "LEVEL")
        && (isSymbol(condition[last - 1], ">=") || isSymbol(condition[last - 1], ">"));
    return before || after;
}

// The rows an Oracle walk takes as a loop: Oracle compares the values that
// PRIOR reads, and a walk without PRIOR (the row generator CONNECT BY
// LEVEL <= n) has none, so it must have a limit on LEVEL to end.
void checkWalkEnds(const HierarchySource& source, const std::vector<Nodes>& priors)
{
    if (!priors.empty())
        return;
    const std::vector<Nodes> conditions = conjuncts(source.connectBy, true);
    if (std::none_of(conditions.begin(), conditions.end(), isLevelLimit))
        unsupported("CONNECT BY without PRIOR and without a limit on LEVEL (LEVEL <= n)", source.position);
}

} // namespace

HierarchyPlan hierarchy(const HierarchySource& source, Context& context)
{
    if (source.items.empty())
        unsupported("CONNECT BY with JOIN syntax in FROM", source.position);
    if (source.connectBy.empty())
        unsupported("START WITH without CONNECT BY", source.position);
    std::string name = "\"hierarchy" + std::to_string(++context.hierarchies) + "\"";
    std::vector<Nodes> priors;
    Nodes connectBy = replacePriors(source.connectBy, name, priors);
    checkWalkEnds(source, priors);

    auto carried = [&](const std::string& level) {
        Nodes out{raw("SELECT", "\n  ")};
        for (std::size_t k = 0; k < source.items.size(); ++k)
            out.push_back(raw(source.items[k].reference + " AS \"row$" + std::to_string(k + 1) + "\","));
        // The row's place among those the server reads at its level: the
        // order of siblings in Oracle's depth-first walk.
        out.push_back(raw(level + " AS \"level\", row_number() OVER () AS \"sibling$\""));
        for (std::size_t k = 0; k < priors.size(); ++k) {
            out.push_back(raw(",", ""));
            append(out, rewriteExpression(priors[k], context));
            out.push_back(raw("AS \"prior$" + std::to_string(k + 1) + "\""));
        }
        out.push_back(raw("FROM"));
        append(out, source.from);
        return out;
    };
    auto where = [&](Nodes condition) {
        std::vector<Nodes> conditions = source.joins;
        if (!condition.empty())
            conditions.push_back(std::move(condition));
        if (conditions.empty())
            return Nodes{};
        Nodes out{raw("WHERE")};
        append(out, joinConjuncts(conditions, context));
        return out;
    };

    // LEVEL in START WITH is a root's, in CONNECT BY the child's.
    const std::optional<std::string> outerLevel = context.level;
    HierarchyPlan plan;
    plan.with.push_back(raw("WITH RECURSIVE " + name + " AS (", ""));
    append(plan.with, carried("1"));
    context.level = "1";
    append(plan.with, where(source.startWith));
    plan.with.push_back(raw("UNION ALL", "\n  "));
    append(plan.with, carried(name + ".\"level\" + 1"));
    plan.with.push_back(raw("CROSS JOIN " + name));
    context.level = "(" + name + ".\"level\" + 1)";
    append(plan.with, where(connectBy));
    context.level = outerLevel;
    std::string rows;
    for (std::size_t k = 0; k < source.items.size(); ++k)
        rows += (k ? ", \"row$" : "\"row$") + std::to_string(k + 1) + "\"";
    // Oracle returns each row followed by its subtree; a cycle in the data
    // ends the branch instead of recursing for ever.
    const bool guarded = !priors.empty();
    plan.with.push_back(raw(") SEARCH DEPTH FIRST BY \"sibling$\" SET \"order$\""
                                + (guarded ? " CYCLE " + rows + " SET \"cycle$\" USING \"path$\"" : std::string()),
                            "\n"));

    // Without ORDER BY the rows come in that order: the walk, sorted, drives
    // the query, and nothing after it (unpacking, filters) reorders rows.
    // (Named columns: PostgreSQL 15's * leaves out the SEARCH and CYCLE ones.)
    plan.from.push_back(raw(source.ordered ? name
                                           : "(SELECT " + rows + ", \"level\"" + (guarded ? ", \"cycle$\"" : "")
                                                 + " FROM " + name + " ORDER BY \"order$\") AS " + name));
    for (std::size_t k = 0; k < source.items.size(); ++k)
        plan.from.push_back(raw("CROSS JOIN LATERAL (SELECT (" + name + ".\"row$" + std::to_string(k + 1) + "\").*) AS "
                                + source.items[k].reference));
    if (guarded)
        plan.filter.push_back(raw("NOT " + name + ".\"cycle$\""));
    plan.level = name + ".\"level\"";
    return plan;
}

} // namespace orbelan::db::oracle
