/*
 * Translates a parsed Oracle query to PostgreSQL. translateQuery() cuts it at the set operators
 * and hands each plain branch to translateSelect(), which splits it into clauses with
 * parseSelect() and its WHERE into single conditions with conjuncts(). FROM is built next, since
 * outer joins and CONNECT BY take some of those conditions for themselves; what is left is joined
 * again as WHERE, and the clauses are written out in fixed order. Sub-selects in FROM come back
 * through translateQuery(). The shared Context carries the counter for generated aliases and the
 * current level, which translateSelect() puts back before it returns.
 */
#include "platform/db/oracle/Queries.h"

#include "platform/db/Translator.h"
#include "platform/db/oracle/Dialect.h"
#include "platform/db/oracle/Expressions.h"
#include "platform/db/oracle/Hierarchy.h"
#include "platform/db/oracle/OuterJoins.h"

#include <optional>

namespace orbelan::db::oracle {

namespace {

// A whole condition "(a AND b)", which Oracle reads like "a AND b".
bool isAndGroup(const Nodes& condition)
{
    // The OR test matters: without its parentheses, (a OR b) beside AND c would group as a OR (b
    // AND c).
    return condition.size() == 1 && condition[0].kind == Node::Kind::Group && !condition[0].items.empty()
        && !isQuery(condition[0].items) && !hasTopLevelOr(condition[0].items);
}

// Conditions the translation takes one by one: (+) joins and ROWNUM limits.
bool holdsJoinOrLimit(const Nodes& condition)
{
    bool found = hasOuterJoinMark(condition);
    walk(condition, [&](const Nodes& nodes, std::size_t i) { found = found || isWord(nodes[i], "ROWNUM"); });
    return found;
}

bool isSetOperator(const Node& node)
{
    return isWord(node, "UNION") || isWord(node, "INTERSECT") || isWord(node, "MINUS") || isWord(node, "EXCEPT");
}

// One clause as cut from the statement. present tells a missing clause from one with an empty
// body, which parseSelect() refuses.
struct Clause {
    Nodes keyword; // as written, comments included
    Nodes body;
    bool present = false;
};

// parseSelect() accepts the clauses in whatever order they come, so START WITH may stand before or
// after CONNECT BY.
struct Select {
    Nodes head; // SELECT [DISTINCT]
    Nodes list;
    Clause from, where, startWith, connectBy, groupBy, having, orderBy;
};

// Which clause starts at nodes[i], and how many keyword nodes it takes.
Clause Select::*clauseAt(const Nodes& nodes, std::size_t i, std::size_t& width)
{
    // Looks one node ahead, within bounds, for the second word of a two-word keyword.
    auto next = [&](std::string_view word) { return i + 1 < nodes.size() && isWord(nodes[i + 1], word); };
    width = 1;
    if (isWord(nodes[i], "FROM"))
        return &Select::from;
    if (isWord(nodes[i], "WHERE"))
        return &Select::where;
    if (isWord(nodes[i], "HAVING"))
        return &Select::having;
    // The remaining keywords take two nodes. width has no meaning when the result is null.
    width = 2;
    if (isWord(nodes[i], "START") && next("WITH"))
        return &Select::startWith;
    if (isWord(nodes[i], "CONNECT") && next("BY")) {
        // NOCYCLE counts as part of the keyword, so it stays out of the body that is handed to
        // hierarchy().
        if (i + 2 < nodes.size() && isWord(nodes[i + 2], "NOCYCLE"))
            width = 3;
        return &Select::connectBy;
    }
    if (isWord(nodes[i], "GROUP") && next("BY"))
        return &Select::groupBy;
    if (isWord(nodes[i], "ORDER") && next("BY"))
        return &Select::orderBy;
    if (isWord(nodes[i], "ORDER") && next("SIBLINGS"))
        unsupported("ORDER SIBLINGS BY", nodes[i].token.position);
    if (isWord(nodes[i], "FOR") && next("UPDATE"))
        unsupported("FOR UPDATE", nodes[i].token.position);
    return nullptr;
}

// Expects SELECT at nodes[0], which translateSelect() has checked. Only the top level is searched
// for clauses: the FROM in EXTRACT(YEAR FROM d) lies inside a group node and stays with its
// expression.
Select parseSelect(const Nodes& nodes)
{
    // Clauses of Oracle's own (MODEL ...) would be read as names.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (auto phrase = phraseAt(nodes, i, dialect::unsupportedPhrases()))
            unsupported(std::string(*phrase), position(nodes[i]));
    Select select;
    select.head.push_back(nodes[0]);
    std::size_t i = 1;
    if (i < nodes.size() && (isWord(nodes[i], "DISTINCT") || isWord(nodes[i], "UNIQUE") || isWord(nodes[i], "ALL"))) {
        Node modifier = nodes[i++];
        // UNIQUE is Oracle's synonym for DISTINCT. Only the text changes, so comments before the
        // word survive.
        if (isWord(modifier, "UNIQUE"))
            modifier.token.text = "DISTINCT";
        select.head.push_back(modifier);
    }
    // Nodes go to the select list until a clause keyword redirects target to that clause's body.
    Nodes* target = &select.list;
    while (i < nodes.size()) {
        std::size_t width = 0;
        if (auto clause = clauseAt(nodes, i, width)) {
            Clause& c = select.*clause;
            if (c.present)
                throw TranslationError("clause " + nodes[i].token.text + " given twice", nodes[i].token.position);
            c.present = true;
            // Copied as nodes so that the output keeps the spelling and the comments of the
            // original keyword.
            c.keyword.assign(nodes.begin() + static_cast<long>(i), nodes.begin() + static_cast<long>(i + width));
            target = &c.body;
            i += width;
            continue;
        }
        target->push_back(nodes[i++]);
    }
    if (select.list.empty())
        throw TranslationError("SELECT without a select list", position(nodes[0]));
    for (Clause* c : {&select.from, &select.where, &select.startWith, &select.connectBy, &select.groupBy, &select.having, &select.orderBy})
        if (c->present && c->body.empty())
            throw TranslationError("clause " + c->keyword.front().token.text + " without a body", position(c->keyword.front()));
    return select;
}

// A quoted name passes even if it spells a keyword; an unquoted word passes only if it is not on
// the dialect's keyword list.
bool isAlias(const Node& node)
{
    if (node.kind != Node::Kind::Token)
        return false;
    if (node.token.kind == Token::Kind::QuotedName)
        return true;
    return node.token.kind == Token::Kind::Word && !dialect::isKeyword(upper(node.token.text));
}

std::string generatedAlias(Context& context)
{
    // The counter lives in the context, so the aliases stay distinct across nested queries
    // translated with the same one.
    return "\"subquery" + std::to_string(++context.derivedTables) + "\"";
}

// Reads one comma-separated entry of FROM. Besides the nodes to write it yields two names: match,
// compared with the qualifiers in conditions, and reference, the spelling for the output. at
// serves only the error for an empty entry, which has no node to take a position from.
FromItem fromItem(const Nodes& nodes, Context& context, std::size_t at)
{
    if (nodes.empty())
        throw TranslationError("empty entry in FROM", at);
    FromItem item;
    std::size_t i = 0;
    if (nodes[0].kind == Node::Kind::Group) {
        if (!isQuery(nodes[0].items))
            unsupported("parenthesised join in FROM", position(nodes[0]));
        item.nodes.push_back(withItems(nodes[0], translateQuery(nodes[0].items, context)));
        i = 1;
    } else {
        auto chain = nameChain(nodes, 0);
        if (!chain)
            throw TranslationError("expected a table name in FROM, found " + describe(nodes[0]), position(nodes[0]));
        // The whole dotted name becomes one raw node, led by the blanks and comments of its first
        // part.
        item.nodes.push_back(raw(qualifiedIdentifier(chain->parts), chain->parts.front().lead));
        // Without an alias, columns are qualified by the table's own name, the last part: hr.emp
        // matches as EMP.
        item.match = matchName(chain->parts.back());
        item.reference = identifier(chain->parts.back());
        i = chain->end;
        if (i < nodes.size() && isSymbol(nodes[i], "@"))
            unsupported("database link", position(nodes[i]));
    }
    if (i + 1 < nodes.size() && isWord(nodes[i], "AS") && isAlias(nodes[i + 1]))
        ++i; // PostgreSQL's spelling, accepted as well
    // An alias replaces the table name for both purposes: after FROM emp e, conditions say e.id.
    if (i < nodes.size() && isAlias(nodes[i])) {
        item.match = matchName(nodes[i].token);
        item.reference = identifier(nodes[i].token);
        item.nodes.push_back(raw(item.reference, nodes[i].token.lead));
        ++i;
    } else if (nodes[0].kind == Node::Kind::Group) {
        // match is not set here, as the statement itself has no name for this sub-select.
        item.reference = generatedAlias(context); // PostgreSQL 15 wants one
        item.nodes.push_back(raw(item.reference));
    }
    // Leftover nodes are refused, since dropping them could change which rows are read.
    if (i < nodes.size())
        throw TranslationError("unexpected " + describe(nodes[i]) + " in FROM", position(nodes[i]));
    return item;
}

// FROM written with JOIN: sub-selects get aliases, the rest is rewritten as is.
Nodes ansiFrom(const Nodes& nodes, Context& context)
{
    if (auto partition = find(nodes, [](const Node& n) { return isWord(n, "PARTITION"); }))
        unsupported("partitioned outer join (PARTITION BY in FROM)", position(nodes[*partition]));
    Nodes prepared;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        if (node.kind == Node::Kind::Group && isQuery(node.items)) {
            Nodes entry{withItems(node, translateQuery(node.items, context))};
            if (i + 1 >= nodes.size() || !isAlias(nodes[i + 1]))
                entry.push_back(raw(generatedAlias(context)));
            prepared.push_back(sequence(std::move(entry)));
        } else {
            prepared.push_back(node);
        }
    }
    // Done on the whole FROM at once, so the ON conditions are translated along with the tables
    // around them.
    return rewriteExpression(prepared, context);
}

bool hasJoinKeyword(const Nodes& nodes)
{
    // This one word is enough to tell the two forms apart, as INNER, LEFT and CROSS joins all
    // contain it.
    return find(nodes, [](const Node& n) { return isWord(n, "JOIN"); }).has_value();
}

// ROWNUM <= 1, ROWNUM = 1 or ROWNUM < 2: the first row only.
bool isFirstRowCondition(const Nodes& condition)
{
    if (condition.size() != 3 || !isWord(condition[0], "ROWNUM") || condition[2].kind != Node::Kind::Token
        || condition[2].token.kind != Token::Kind::Number)
        return false;
    // The number is compared as text, so ROWNUM <= 1.0 is not recognised, nor is the reversed 1 >=
    // ROWNUM; such conditions stay in the list.
    const std::string& n = condition[2].token.text;
    return (isSymbol(condition[1], "<=") && n == "1") || (isSymbol(condition[1], "=") && n == "1")
        || (isSymbol(condition[1], "<") && n == "2");
}

// Oracle labels these select items by their own name; PostgreSQL would not.
std::optional<std::string> impliedLabel(const Nodes& item)
{
    auto chain = nameChain(item, 0);
    // The name must make up the whole item. SYSDATE d has a node left over after the chain, so it
    // gets no label beside its alias; a quoted last part is an ordinary column.
    if (!chain || chain->end != item.size() || chain->parts.back().kind != Token::Kind::Word)
        return std::nullopt;
    std::string last = upper(chain->parts.back().text);
    if (last == "ROWID")
        return "\"ROWID\"";
    // Only when unqualified: t.LEVEL is a column of t.
    if (chain->parts.size() == 1 && (last == "SYSDATE" || last == "USER" || last == "LEVEL"))
        return "\"" + lower(last) + "\"";
    // Here a qualifier is required, the sequence as in seq.NEXTVAL.
    if (chain->parts.size() > 1 && last == "NEXTVAL")
        return "\"nextval\"";
    return std::nullopt;
}

Nodes selectList(const Nodes& list, Context& context)
{
    Nodes out;
    bool first = true;
    for (Nodes& item : splitCommas(list)) {
        if (item.empty())
            throw TranslationError("empty select item", position(list));
        if (!first)
            out.push_back(raw(",", ""));
        first = false;
        // Taken from the Oracle form of the item, because rewriting may replace the name it is
        // read from.
        auto label = impliedLabel(item);
        append(out, rewriteExpression(item, context));
        if (label)
            out.push_back(raw("AS " + *label));
    }
    return out;
}

// Only ever sets firstRowOnly to true, so the caller must start it at false. Several such
// conditions amount to one.
std::vector<Nodes> withoutFirstRowCondition(const std::vector<Nodes>& conditions, bool& firstRowOnly)
{
    std::vector<Nodes> out;
    for (const Nodes& condition : conditions) {
        if (isFirstRowCondition(condition))
            firstRowOnly = true;
        else
            out.push_back(condition);
    }
    return out;
}

// Translates one SELECT without set operators. The order of steps counts: conditions are split
// before FROM is built, and context.level is set before the select list and the remaining
// conditions are rewritten.
Nodes translateSelect(const Nodes& nodes, Context& context, bool inSetOperation)
{
    if (!isWord(nodes[0], "SELECT"))
        unsupported(isWord(nodes[0], "WITH") ? std::string("WITH clause") : "query starting with " + describe(nodes[0]), position(nodes[0]));
    Select select = parseSelect(nodes);
    std::size_t at = position(nodes[0]);
    bool hierarchical = select.connectBy.present || select.startWith.present;

    // For a hierarchical query parenthesised ANDs are always opened, as each condition must be
    // sorted on its own into joins and filters below.
    std::vector<Nodes> conditions = select.where.present ? conjuncts(select.where.body, hierarchical) : std::vector<Nodes>{};
    bool firstRowOnly = false;
    conditions = withoutFirstRowCondition(conditions, firstRowOnly);
    // Oracle numbers rows before it sorts or groups them, while LIMIT cuts afterwards: with ORDER
    // BY the two could pick different rows. In a set operation a LIMIT at the end would cut the
    // combined result.
    if (firstRowOnly && (inSetOperation || select.orderBy.present || hierarchical || select.groupBy.present))
        unsupported("ROWNUM together with ORDER BY, GROUP BY, CONNECT BY or a set operation", at);

    std::vector<FromItem> items;
    Nodes from;
    if (select.from.present) {
        bool outer = false;
        for (const Nodes& condition : conditions)
            outer = outer || hasOuterJoinMark(condition);
        if (hasJoinKeyword(select.from.body)) {
            if (outer)
                unsupported("(+) together with JOIN syntax", at);
            from = ansiFrom(select.from.body, context);
        } else {
            for (const Nodes& entry : splitCommas(select.from.body))
                items.push_back(fromItem(entry, context, position(select.from.keyword.front())));
            if (outer) {
                // The marked conditions have moved into ON; only the remaining ones may reach
                // WHERE, or they would be applied twice.
                JoinedFrom joined = outerJoins(items, conditions, context);
                from = std::move(joined.from);
                conditions = std::move(joined.remaining);
            } else {
                for (std::size_t k = 0; k < items.size(); ++k) {
                    if (k > 0)
                        from.push_back(raw(",", ""));
                    append(from, items[k].nodes);
                }
            }
        }
    }

    Nodes out;
    // Kept so that the surrounding query finds its own level again after this one.
    std::optional<std::string> outerLevel = context.level;
    if (hierarchical) {
        if (inSetOperation)
            unsupported("CONNECT BY in a set operation", at);
        // The recursion's own columns would show among the table's.
        if (select.list.size() == 1 && isSymbol(select.list.front(), "*"))
            unsupported("SELECT * in a CONNECT BY query (name the columns)", position(select.list.front()));
        HierarchySource source;
        source.from = from;
        source.items = items;
        source.startWith = select.startWith.body;
        source.connectBy = select.connectBy.body;
        source.position = at;
        source.ordered = select.orderBy.present;
        std::vector<Nodes> filters;
        for (Nodes& condition : conditions) {
            // Oracle applies join conditions before the hierarchy, the rest after.
            std::vector<std::string> names = qualifiers(condition);
            // std::unique removes only neighbours, hence the sort. a.id = b.id leaves A and B, two
            // names, so it is a join; a.low < a.high leaves A alone and is a filter.
            std::sort(names.begin(), names.end());
            names.erase(std::unique(names.begin(), names.end()), names.end());
            (names.size() >= 2 ? source.joins : filters).push_back(std::move(condition));
        }
        HierarchyPlan plan = hierarchy(source, context);
        out = std::move(plan.with);
        from = std::move(plan.from);
        // Placed ahead of the statement's own filters; it also means conditions can exist where
        // the statement had no WHERE.
        if (!plan.filter.empty())
            filters.insert(filters.begin(), plan.filter);
        conditions = std::move(filters);
        // Must come after hierarchy() and before the rewriting below, which shares this context.
        context.level = plan.level;
    } else {
        // A query without a hierarchy has no level of its own and must not inherit that of the
        // query around it.
        context.level.reset();
    }

    // Something stands before SELECT now, the WITH part, so a SELECT without blanks of its own
    // needs a break in front.
    if (!out.empty() && lead(select.head.front()).empty())
        setLead(select.head.front(), "\n");
    append(out, select.head);
    append(out, selectList(select.list, context));
    if (select.from.present) {
        append(out, select.from.keyword);
        append(out, std::move(from));
    }
    if (!conditions.empty()) {
        // Reuses the original keyword with its comments. The generated WHERE serves a CONNECT BY
        // query that had none but got a filter from the plan.
        out.push_back(select.where.present ? select.where.keyword.front() : raw("WHERE", "\n"));
        append(out, joinConjuncts(conditions, context));
    }
    for (Clause* clause : {&select.groupBy, &select.having, &select.orderBy}) {
        if (!clause->present)
            continue;
        append(out, clause->keyword);
        append(out, rewriteExpression(clause->body, context));
    }
    // Last, where PostgreSQL expects it; an ORDER BY cannot precede it, as that combination was
    // refused above.
    if (firstRowOnly)
        out.push_back(raw("LIMIT 1"));
    context.level = outerLevel;
    return out;
}

} // namespace

bool isQuery(const Nodes& nodes)
{
    if (nodes.empty())
        return false;
    if (isWord(nodes[0], "SELECT") || isWord(nodes[0], "WITH"))
        return true;
    // Parentheses alone do not make a query: ((SELECT ...)) and (SELECT ...) UNION ... are ones,
    // but (SELECT ...) + 1 is an expression, since + is no set operator.
    return nodes[0].kind == Node::Kind::Group && isQuery(nodes[0].items)
        && (nodes.size() == 1 || isSetOperator(nodes[1]));
}

Nodes translateQuery(const Nodes& nodes, Context& context)
{
    // There is always one branch more than there are operators, so operators[k - 1] stands before
    // branch k.
    std::vector<Nodes> branches(1);
    Nodes operators;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!isSetOperator(nodes[i])) {
            branches.back().push_back(nodes[i]);
            continue;
        }
        Node op = nodes[i];
        // PostgreSQL has no MINUS; EXCEPT does the same and takes over its lead.
        if (isWord(op, "MINUS"))
            op = raw("EXCEPT", op.token.lead);
        // ALL must stay with its operator, or it would become the first node of the next branch
        // and be refused as a query.
        if (i + 1 < nodes.size() && isWord(nodes[i + 1], "ALL"))
            op = sequence({op, nodes[++i]});
        operators.push_back(std::move(op));
        branches.emplace_back();
    }
    // Also guarantees that branch[0] exists in the loop below.
    for (const Nodes& branch : branches)
        if (branch.empty())
            throw TranslationError("set operation without a query on each side", position(nodes, 0));
    bool inSetOperation = branches.size() > 1;
    Nodes out;
    for (std::size_t k = 0; k < branches.size(); ++k) {
        if (k > 0)
            out.push_back(operators[k - 1]);
        const Nodes& branch = branches[k];
        if (branch[0].kind == Node::Kind::Group) {
            out.push_back(withItems(branch[0], translateQuery(branch[0].items, context)));
            // (query) ORDER BY ...: the tail applies to the whole set operation
            append(out, rewriteExpression(Nodes(branch.begin() + 1, branch.end()), context));
        } else {
            // An ORDER BY at the end of a set operation is parsed as part of its last branch. It
            // is written at the very end again, so it still sorts the combined result.
            append(out, translateSelect(branch, context, inSetOperation));
        }
    }
    return out;
}

// Splits a WHERE body into the conditions joined by its top-level ANDs. joinConjuncts() is the way
// back.
std::vector<Nodes> conjuncts(const Nodes& where, bool hierarchical)
{
    // AND binds tighter than OR, so no part of a OR b AND c can be taken out on its own; the body
    // stays one condition.
    if (hasTopLevelOr(where))
        return {where};
    std::vector<Nodes> out(1);
    // Set while the next AND belongs to a BETWEEN. In x BETWEEN 1 AND 5 AND y = 2 the first AND
    // clears it and stays in the condition; the second one splits, which gives two conditions.
    bool between = false;
    for (const Node& node : where) {
        if (isWord(node, "BETWEEN"))
            between = true;
        if (isWord(node, "AND")) {
            if (!between) {
                if (out.back().empty())
                    throw TranslationError("AND without a condition before it", node.token.position);
                out.emplace_back();
                continue;
            }
            between = false;
        }
        out.back().push_back(node);
    }
    if (out.back().empty())
        throw TranslationError("AND without a condition after it", position(where));
    std::vector<Nodes> flat;
    for (Nodes& condition : out) {
        // Parentheses are opened only where the parts are needed singly; other groups are written
        // back as they were.
        if (!isAndGroup(condition) || !(hierarchical || holdsJoinOrLimit(condition))) {
            flat.push_back(std::move(condition));
            continue;
        }
        // Recursive, so ((a AND b) AND c) comes apart as well, each inner group by the same test.
        std::vector<Nodes> inner = conjuncts(condition.front().items, hierarchical);
        const std::string& leadText = lead(condition.front());
        // The parenthesis disappears, so its blanks and comments pass to the first part. The space
        // is for WHERE(a AND b), where the keyword and the name would otherwise run together.
        setLead(inner.front().front(), leadText.empty() ? " " : leadText);
        for (Nodes& part : inner)
            flat.push_back(std::move(part));
    }
    return flat;
}

// Rewrites the conditions and joins them with AND, for WHERE as well as for the ON of an outer
// join. An empty list gives no nodes.
Nodes joinConjuncts(const std::vector<Nodes>& conditions, Context& context)
{
    Nodes out;
    for (std::size_t k = 0; k < conditions.size(); ++k) {
        if (k > 0)
            out.push_back(raw("AND"));
        Nodes rewritten = rewriteExpression(conditions[k], context);
        // The parentheses keep the grouping: a = 1 OR b = 2 followed by c = 3 becomes (a = 1 OR b
        // = 2) AND c = 3.
        if (hasTopLevelOr(conditions[k])) {
            // Has to be a copy, since the next line clears the original. The blanks and comments
            // move in front of the new parenthesis.
            std::string leadText = lead(rewritten.front());
            setLead(rewritten.front(), "");
            out.push_back(group(std::move(rewritten), leadText.empty() ? " " : leadText));
        } else {
            append(out, std::move(rewritten));
        }
    }
    return out;
}

// Gives the form in which names are compared. Oracle folds unquoted names to upper case, so emp
// equals "EMP" but not "emp"; a quoted name only loses its quotes.
std::string matchName(const Token& name)
{
    if (name.kind == Token::Kind::QuotedName)
        return name.text.substr(1, name.text.size() - 2);
    return upper(name.text);
}

// Lists the table names in front of columns, in order of appearance and with duplicates, which
// callers remove if they must count tables.
std::vector<std::string> qualifiers(const Nodes& condition)
{
    std::vector<std::string> out;
    walk(condition, [&](const Nodes& nodes, std::size_t i) {
        // Only the part directly before the column counts: in hr.emp.id, hr is skipped because
        // another point follows emp, and emp is taken.
        if (isName(nodes[i]) && i + 2 < nodes.size() && isSymbol(nodes[i + 1], ".") && isName(nodes[i + 2])
            && !(i + 3 < nodes.size() && isSymbol(nodes[i + 3], ".")))
            out.push_back(matchName(nodes[i].token));
    });
    return out;
}

} // namespace orbelan::db::oracle
