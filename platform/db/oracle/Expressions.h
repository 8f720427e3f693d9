#pragma once

#include "platform/db/oracle/Context.h"
#include "platform/db/oracle/Syntax.h"

namespace orbelan::db::oracle {

// Rewrites an expression list (select items, conditions, arguments): names,
// functions, pseudo-columns, literals, concatenation, sub-selects.
Nodes rewriteExpression(const Nodes& nodes, Context& context);

// A name as PostgreSQL must see it: names Oracle treats case-insensitively
// become quoted lower case; quoted names with lower-case letters stay exact.
std::string identifier(const Token& name);
std::string qualifiedIdentifier(const std::vector<Token>& parts);

// A routine called as a statement of a block, with or without arguments.
Nodes procedureCall(const NameChain& name, const Node* arguments, Context& context);

// A condition holding OR at its top level, which needs parentheses when
// joined to others with AND.
bool hasTopLevelOr(const Nodes& nodes);

} // namespace orbelan::db::oracle
