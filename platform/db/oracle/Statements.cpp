/*
 * Parses Oracle SQL into nested nodes, rewrites them by the kind of statement and renders the
 * result as PostgreSQL steps. A leading BEGIN goes to block(), which cuts the body at its
 * semicolons; outside a block one statement is taken. Both routes share statement(), which picks
 * the rewrite by the first word, and step(), which renders it with its parameters. COMMIT bypasses
 * them and becomes a step of its own kind. A TranslationError in one statement abandons the whole
 * text, so no partial list of steps is returned.
 */
#include "platform/db/oracle/Statements.h"

#include "platform/db/oracle/Context.h"
#include "platform/db/oracle/Dialect.h"
#include "platform/db/oracle/Expressions.h"
#include "platform/db/oracle/Generator.h"
#include "platform/db/oracle/Queries.h"

#include <array>

namespace orbelan::db::oracle {

namespace {

// SQL and parameters come from the same generate() call and must stay together in one step. The
// kind keeps its default here; commitStep() is what sets another.
TranslatedStep step(const Nodes& nodes)
{
    GeneratedSql generated = generate(nodes);
    TranslatedStep out;
    out.sql = std::move(generated.sql);
    out.parameters = std::move(generated.parameters);
    return out;
}

// A commit has its own kind, so that whoever runs the steps can tell it from other SQL without
// reading the text.
TranslatedStep commitStep()
{
    TranslatedStep out;
    out.kind = TranslatedStep::Kind::Commit;
    out.sql = "COMMIT";
    return out;
}

Nodes del(const Nodes& nodes, Context& context)
{
    Nodes out{nodes[0]};
    Nodes rest(nodes.begin() + 1, nodes.end());
    if (rest.empty() || !isWord(rest[0], "FROM"))
        out.push_back(raw("FROM")); // Oracle lets DELETE go without FROM
    append(out, rewriteExpression(rest, context));
    return out;
}

// For INSERT INTO s.t (a, b) VALUES (1, 2) the name takes nodes 2 to 4, the column list is node 5
// and the rest starts at VALUES, node 6.
Nodes insert(const Nodes& nodes, Context& context)
{
    if (nodes.size() < 3 || !isWord(nodes[1], "INTO"))
        throw TranslationError("INSERT without INTO", position(nodes[0]));
    auto table = nameChain(nodes, 2);
    if (!table)
        throw TranslationError("INSERT INTO without a table name", position(nodes[2]));
    // The name becomes raw text with the lead of its first part, so the spacing or comment before
    // it is kept.
    Nodes out{nodes[0], nodes[1], raw(qualifiedIdentifier(table->parts), table->parts.front().lead)};
    std::size_t i = table->end;
    // A group here is a column list unless it holds a query: in INSERT INTO t (SELECT ...) it is
    // the source of the rows and must stay in the rest.
    if (i < nodes.size() && nodes[i].kind == Node::Kind::Group && !isQuery(nodes[i].items)) {
        out.push_back(withItems(nodes[i], rewriteExpression(nodes[i].items, context)));
        ++i;
    }
    Nodes rest(nodes.begin() + static_cast<long>(i), nodes.end());
    if (rest.empty())
        throw TranslationError("INSERT without VALUES or a query", position(nodes[0]));
    append(out, isQuery(rest) ? translateQuery(rest, context) : rewriteExpression(rest, context));
    return out;
}

// A SET target written with its table's name or alias (c.col): PostgreSQL
// takes the column alone.
Node unqualifiedTarget(const Nodes& nodes, std::size_t& i)
{
    // For c.col the last part is kept and i moves past all three nodes; s.t.col likewise gives
    // col. A plain name or another kind of node is passed on unchanged, one node at a time.
    auto chain = nameChain(nodes, i);
    if (!chain || chain->parts.size() < 2)
        return nodes[i++];
    Node column;
    column.token = chain->parts.back();
    // The column takes over the lead of the dropped qualifier, which is where the blank before the
    // whole name is held.
    column.token.lead = chain->parts.front().lead;
    i = chain->end;
    return column;
}

// Walks a SET list with one flag: a target is expected at the start and after each top-level
// comma, and what follows up to the next comma is copied as it stands. In c.a = c.b + 1, c.d = 2
// this gives a = c.b + 1, d = 2: values keep their qualifiers. Commas inside parentheses belong to
// a group's items and do not end a value.
Nodes unqualifiedTargets(const Nodes& nodes)
{
    Nodes out;
    bool target = true;
    for (std::size_t i = 0; i < nodes.size();) {
        // A list of targets, as in (c.a, c.b) = (SELECT ...), is stripped inside its parentheses
        // by the same rules.
        if (target && nodes[i].kind == Node::Kind::Group && !isQuery(nodes[i].items)) {
            out.push_back(withItems(nodes[i], unqualifiedTargets(nodes[i].items)));
            ++i;
        } else if (target) {
            out.push_back(unqualifiedTarget(nodes, i));
        } else {
            out.push_back(nodes[i++]);
        }
        target = isSymbol(out.back(), ",");
    }
    return out;
}

// UPDATE table [alias] SET target = value, ... [WHERE ...]
Nodes update(const Nodes& nodes, Context& context)
{
    auto set = find(nodes, [](const Node& n) { return isWord(n, "SET"); });
    if (!set)
        throw TranslationError("UPDATE without SET", position(nodes[0]));
    // The search starts at SET and sees only the top level, so the WHERE of a sub-select used as a
    // value does not end the list. Without a WHERE the list runs to the end.
    std::size_t end = find(nodes, [](const Node& n) { return isWord(n, "WHERE"); }, *set).value_or(nodes.size());
    Nodes out(nodes.begin(), nodes.begin() + static_cast<long>(*set) + 1);
    append(out, unqualifiedTargets(Nodes(nodes.begin() + static_cast<long>(*set) + 1, nodes.begin() + static_cast<long>(end))));
    out.insert(out.end(), nodes.begin() + static_cast<long>(end), nodes.end());
    // One rewrite covers the table, the stripped SET list and the WHERE, so all three share the
    // same context.
    return rewriteExpression(out, context);
}

// LOCK TABLE name IN ... MODE [NOWAIT]: the same in PostgreSQL.
Nodes lock(const Nodes& nodes)
{
    static constexpr std::array<std::string_view, 7> modeWords{"IN", "ROW", "SHARE", "EXCLUSIVE", "UPDATE", "MODE", "NOWAIT"};
    if (nodes.size() < 3 || !isWord(nodes[1], "TABLE"))
        throw TranslationError("LOCK without TABLE", position(nodes[0]));
    auto table = nameChain(nodes, 2);
    if (!table)
        throw TranslationError("LOCK TABLE without a table name", position(nodes[2]));
    Nodes out{nodes[0], nodes[1], raw(qualifiedIdentifier(table->parts), table->parts.front().lead)};
    // Only the listed words may follow the name, and they are written in upper case. Anything else
    // is refused, so a comma with a second table ends in an error.
    for (std::size_t i = table->end; i < nodes.size(); ++i) {
        bool known = nodes[i].kind == Node::Kind::Token && nodes[i].token.kind == Token::Kind::Word
            && std::find(modeWords.begin(), modeWords.end(), upper(nodes[i].token.text)) != modeWords.end();
        if (!known)
            unsupported("LOCK TABLE option " + describe(nodes[i]), position(nodes[i]));
        out.push_back(raw(upper(nodes[i].token.text), nodes[i].token.lead));
    }
    return out;
}

// SET ROLE r IDENTIFIED BY password: PostgreSQL enables a granted role
// without one, and the password must go nowhere, error texts included.
Nodes setRole(const Nodes& nodes)
{
    // Three nodes is the plain form and six the form with a password, which must then be a single
    // node. The error text is fixed and quotes nothing from the statement, unlike the errors that
    // use describe().
    bool valid = nodes.size() >= 3 && isWord(nodes[1], "ROLE") && isName(nodes[2]);
    if (valid && nodes.size() > 3)
        valid = nodes.size() == 6 && isWord(nodes[3], "IDENTIFIED") && isWord(nodes[4], "BY");
    if (!valid)
        throw TranslationError("SET ROLE must read SET ROLE name [IDENTIFIED BY password]", position(nodes[0]));
    return {raw("SET ROLE " + identifier(nodes[2].token), "")};
}

Nodes statement(const Nodes& nodes, Context& context);

// Empty parts are dropped, so a trailing or doubled semicolon adds no statement and each part
// returned has a first node to look at.
std::vector<Nodes> splitStatements(const Nodes& nodes)
{
    std::vector<Nodes> out;
    for (Nodes& part : split(nodes, [](const Node& n) { return isSymbol(n, ";"); }))
        if (!part.empty())
            out.push_back(std::move(part));
    return out;
}

// A call of a routine as a statement of a block becomes SELECT routine(args).
Nodes call(const Nodes& nodes, Context& context)
{
    // The name is there because block() calls this only when the first node is a name. A call
    // without parentheses leaves the arguments null. For pkg.p(1) the name ends at 3, the group
    // moves the end to 4, and any node after that is an error.
    auto name = nameChain(nodes, 0);
    std::size_t end = name->end;
    const Node* arguments = nullptr;
    if (end < nodes.size() && nodes[end].kind == Node::Kind::Group)
        arguments = &nodes[end++];
    if (end != nodes.size())
        throw TranslationError("unexpected " + describe(nodes[end]) + " after a routine call", position(nodes[end]));
    return procedureCall(*name, arguments, context);
}

// Expects BEGIN as the first node. In BEGIN COMMIT; END; there are five nodes: the last semicolon
// is left out, END is found at index 3 and the body is nodes 1 and 2.
Translation block(const Nodes& nodes)
{
    std::size_t end = nodes.size();
    if (end > 0 && isSymbol(nodes[end - 1], ";"))
        --end;
    // With fewer than two nodes there is only BEGIN itself, so the size is tested before the body
    // is cut out.
    if (end < 2 || !isWord(nodes[end - 1], "END"))
        throw TranslationError("BEGIN without END", position(nodes[0]));
    Nodes body(nodes.begin() + 1, nodes.begin() + static_cast<long>(end) - 1);
    Translation translation;
    translation.block = true;
    for (const Nodes& part : splitStatements(body)) {
        // Each statement gets a fresh context, so nothing gathered while translating one reaches
        // the next.
        Context context;
        const Node& first = part[0];
        // Only an unquoted word is compared with the statement names; a quoted name stays a
        // possible routine.
        std::string word = first.kind == Node::Kind::Token && first.token.kind == Token::Kind::Word ? upper(first.token.text) : "";
        if (word == "COMMIT") {
            translation.steps.push_back(commitStep());
        } else if (word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "LOCK") {
            translation.steps.push_back(step(statement(part, context)));
        } else if (word == "SELECT") {
            unsupported("SELECT in a block", first.token.position);
        } else if (word == "BEGIN") {
            unsupported("nested block", first.token.position);
        } else if (dialect::isUnsupportedBlockStatement(word) || dialect::isKeyword(word)) {
            unsupported(first.token.text + " in a block", first.token.position);
        } else if (isName(first)) {
            translation.steps.push_back(step(call(part, context)));
        } else {
            throw TranslationError("unexpected " + describe(first) + " in a block", position(first));
        }
    }
    return translation;
}

// Needs at least one node. Queries are tested first because isQuery() looks at the whole list,
// while the other cases go by the first word.
Nodes statement(const Nodes& nodes, Context& context)
{
    const Node& first = nodes[0];
    if (isQuery(nodes))
        return translateQuery(nodes, context);
    if (isWord(first, "INSERT"))
        return insert(nodes, context);
    if (isWord(first, "DELETE"))
        return del(nodes, context);
    if (isWord(first, "UPDATE"))
        return update(nodes, context);
    if (isWord(first, "LOCK"))
        return lock(nodes);
    if (isWord(first, "SET"))
        return setRole(nodes);
    unsupported("statement " + describe(first), position(first));
}

Nodes parsed(std::string_view sql)
{
    return parse(tokenize(sql));
}

} // namespace

Translation translateStatement(std::string_view sql)
{
    Nodes nodes = parsed(sql);
    if (nodes.empty())
        return {};
    // Blocks are taken before the split below, which would otherwise cut them at their inner
    // semicolons.
    if (isWord(nodes[0], "BEGIN"))
        return block(nodes);
    if (isWord(nodes[0], "DECLARE"))
        unsupported("DECLARE block", position(nodes[0]));
    std::vector<Nodes> statements = splitStatements(nodes);
    if (statements.empty())
        return {}; // only semicolons: nothing to run, as a text of comments
    if (statements.size() > 1)
        unsupported("several statements outside BEGIN ... END", position(statements[1]));
    Translation translation;
    // COMMIT WORK has two nodes and gives the same step as COMMIT alone; longer forms go on to
    // statement().
    if (isWord(statements[0][0], "COMMIT") && statements[0].size() <= 2) {
        translation.steps.push_back(commitStep());
        return translation;
    }
    Context context;
    translation.steps.push_back(step(statement(statements[0], context)));
    return translation;
}

// Looks at the first two tokens only, without parsing, so it also answers true for a SET ROLE that
// has no password or that setRole() would refuse.
bool isSetRole(std::string_view sql)
{
    try {
        std::vector<Token> tokens = tokenize(sql);
        return tokens.size() >= 2 && upper(tokens[0].text) == "SET" && upper(tokens[1].text) == "ROLE";
    } catch (const TranslationError&) {
        return false;
    }
}

} // namespace orbelan::db::oracle
