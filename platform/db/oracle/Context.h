#pragma once

#include "platform/db/oracle/Syntax.h"

#include <optional>
#include <string>

namespace orbelan::db::oracle {

// State shared by the passes over one statement.
struct Context {
    int derivedTables = 0; // aliases made up for unaliased sub-selects
    int hierarchies = 0;   // WITH RECURSIVE names made up for CONNECT BY
    int depth = 0;         // expressions and queries being rewritten, one inside the other
    // PostgreSQL text for LEVEL inside a CONNECT BY query, unset elsewhere.
    std::optional<std::string> level;
};

// One level of nesting while alive: CASE nests without parentheses, so the
// rewrite counts its own depth besides the parser's.
class Nesting {
public:
    Nesting(Context& context, std::size_t at) : context_(context)
    {
        if (++context_.depth > maxNesting)
            nestingTooDeep(at);
    }
    ~Nesting() { --context_.depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    Context& context_;
};

} // namespace orbelan::db::oracle
